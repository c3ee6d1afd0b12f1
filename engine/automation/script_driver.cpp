/*
 * Plays a list of parsed steps against the running scene: Tick, called once per frame, either
 * continues the wait of the current step or takes the next one and hands it to RunStep. Step
 * methods feed synthetic input, check the scene or write a file, and either finish at once or set
 * m_wait and return false so that frames can pass. Steps come whole from a file through FromFile,
 * or line by line from a descriptor through PullSteps, which blocks the frame loop while it waits.
 * Fail, RefuseLine and Finish end the run by setting m_finished, which stops the loop in Tick.
 */
#include "engine/automation/script_driver.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

#include "engine/platform/application.h"
#include "engine/platform/input.h"
#include "engine/render/input_feed.h"
#include "engine/render/offscreen_backend.h"
#include "engine/render/picture_tools.h"
#include "engine/render/screen.h"
#include "engine/runtime/time.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

// Keeps empty parts, since Resolve reads them as the "//" search: "A//B" gives "A", "", "B" and
// "//A" gives "", "", "A". A trailing slash leaves an empty last part, and an empty path still
// gives one empty part, so parts[0] exists for any input.
std::vector<std::string> Split(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    parts.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  return parts;
}

// The input field comes first, so an object that carries several of these components reports what
// was typed. No value means no text element at all, which callers keep apart from an element whose
// text is empty.
std::optional<std::string> ShownText(const Object& o) {
  if (auto* f = o.GetComponent<InputField>()) return f->text();
  if (auto* t = o.GetComponent<Text>()) return t->text;
  if (auto* m = o.GetComponent<TextMesh>()) return m->text;
  return std::nullopt;
}

// Recurses through the whole subtree, inactive objects included. The keys text, selected, rect,
// lines and textRect appear only where they apply, so a reader of the JSON must allow for their
// absence.
nlohmann::json DumpObject(const Object& o) {
  nlohmann::json j;
  j["name"] = o.name();
  j["activeSelf"] = o.activeSelf();
  j["activeInHierarchy"] = o.activeInHierarchy();
  if (auto text = ShownText(o)) j["text"] = *text;
  if (&o == EventSystem::currentSelectedGameObject()) j["selected"] = true;
  if (auto* rt = o.GetComponent<RectTransform>()) {
    Rect r = rt->worldRect();
    j["rect"] = {r.x, r.y, r.width, r.height};
    // What a text takes of its rectangle as drawn: its lines and the rectangle they cover.
    auto* t = o.GetComponent<Text>();
    if (t && !t->text.value().empty()) {
      const Canvas* canvas = o.GetComponentInParent<Canvas>();
      const float scale = canvas ? canvas->scaleFactor() : 1.f;
      const Rect drawn = t->DrawnRect(r, scale);
      j["lines"] = t->LayoutFor(scale, r.width).lines.size();
      j["textRect"] = {drawn.x, drawn.y, drawn.width, drawn.height};
    }
  }
  // Made an array explicitly, because a default json value is null: an object without children
  // then dumps as [] and not as null.
  nlohmann::json children = nlohmann::json::array();
  for (Object* c : o.children()) children.push_back(DumpObject(*c));
  j["children"] = std::move(children);
  return j;
}

// Accepts null so that the result of a hit test which found nothing can go straight into a failure
// message.
std::string Describe(const Object* o) { return o ? "'" + o->Path() + "'" : "nothing"; }

// The file to write for `path`: the path itself when nothing or a regular file is there, the file a
// symbolic link leads to when that is a regular file. Nothing, with the reason, for a directory, a
// device, a FIFO or a socket (a write would block, land in the device or replace the node), or a link
// to one of them or to nothing.
std::optional<std::string> WritableFile(const std::string& path, std::string* why) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_type self = fs::symlink_status(path, ec).type();
  // Tested before ec, because a missing file can be reported with ec set as well. A missing parent
  // directory also counts as not found and passes here; the write that follows then fails.
  if (self == fs::file_type::not_found) return path;
  if (self == fs::file_type::regular) return path;
  if (ec) {
    *why = "cannot look at " + path + ": " + ec.message();
    return std::nullopt;
  }
  // Unlike symlink_status above, status follows links, so for a link this is the type of what it
  // leads to.
  const fs::file_type target = fs::status(path, ec).type();
  if (self == fs::file_type::symlink && target == fs::file_type::regular) {
    // Handing back the resolved path means the file behind the link is the one written, and the
    // link itself stays in place.
    fs::path resolved = fs::canonical(path, ec);
    if (!ec) return resolved.string();
  }
  const char* what = "something other than a regular file";
  switch (target) {
    case fs::file_type::directory: what = "a directory"; break;
    case fs::file_type::fifo: what = "a FIFO"; break;
    case fs::file_type::character:
    case fs::file_type::block: what = "a device"; break;
    case fs::file_type::socket: what = "a socket"; break;
    // Reached for a dangling link; a path with nothing at all there has already returned above.
    case fs::file_type::not_found: what = "nothing"; break;
    default: break;
  }
  *why = path + (self == fs::file_type::symlink ? " is a symbolic link to " : " is ") + what + ", not a regular file";
  return std::nullopt;
}

}  // namespace

ScriptDriver::ScriptDriver(std::vector<ScriptStep> steps, std::string name)
    : m_steps(std::move(steps)), m_name(std::move(name)) {}

std::unique_ptr<ScriptDriver> ScriptDriver::FromFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "%s: cannot read script %s\n", Application::identity().messagePrefix.c_str(), path.c_str());
    return nullptr;
  }
  // Line by line as the file is read, so that a line too long is refused before it is held whole.
  ScriptLines lines;
  std::vector<ScriptStep> steps;
  std::string error;
  char buf[16384];
  bool ended = false;
  while (!ended) {
    in.read(buf, sizeof buf);
    lines.Append(std::string_view(buf, static_cast<size_t>(in.gcount())));
    // Set only after the partial last block was appended. From then on Next is told the input has
    // ended, so that a last line without a newline can still come out. A file of exactly 16384
    // bytes fills the buffer once and ends on a second read of 0 bytes.
    ended = !in;
    while (error.empty()) {
      std::optional<std::string> line = lines.Next(ended);
      if (!line) break;
      ParseScriptLine(*line, lines.lineNumber(), steps, &error);
    }
    // Checked once the complete lines are used up, so a parse error in an earlier line is the one
    // reported.
    if (error.empty() && lines.failed()) error = lines.error();
    if (!error.empty()) break;
  }
  // Reaching the end of the file also puts the stream in a failed state; only bad() tells a real
  // read error from that.
  if (error.empty() && in.bad()) error = "cannot be read to its end";
  if (!error.empty()) {
    std::fprintf(stderr, "%s: script %s: %s\n", Application::identity().messagePrefix.c_str(), path.c_str(),
                 error.c_str());
    return nullptr;
  }
  return std::make_unique<ScriptDriver>(std::move(steps), path);
}

namespace {
// The first object named `name` in the subtree of `from` (its children and below, depth-first in
// hierarchy order; every root when `from` is null), preferring one that is active in the hierarchy:
// pages keep inactive copies and hidden dialogs that carry the same names.
Object* FindBelow(Scene& scene, Object* from, const std::string& name) {
  Object* firstInactive = nullptr;
  Object* found = nullptr;
  // Takes itself as its first argument because a lambda cannot name itself to recurse. True means
  // an active match was found and ends the walk at every level.
  auto visit = [&](auto& self, Object* o) -> bool {
    if (o->name() == name && !o->isDestroying()) {
      if (o->activeInHierarchy()) {
        found = o;
        return true;
      }
      // The walk goes on after an inactive match, into its children too, since an active one may
      // still follow.
      if (!firstInactive) firstInactive = o;
    }
    for (Object* c : o->children())
      if (self(self, c)) return true;
    return false;
  };
  // The object itself is not a candidate: in "A//A" the second A must lie below the first.
  if (from) {
    for (Object* c : from->children())
      if (visit(visit, c)) break;
  } else {
    for (const auto& r : scene.roots())
      if (visit(visit, r.get())) break;
  }
  return found ? found : firstInactive;
}
}  // namespace

Object* ScriptDriver::Resolve(Scene& scene, const std::string& path) {
  if (path.empty()) return nullptr;
  std::vector<std::string> parts = Split(path);
  Object* o = nullptr;
  size_t i = 0;
  if (parts[0].empty()) {
    // "//NAME...": NAME anywhere. A single leading "/" is not a path.
    if (parts.size() < 3 || !parts[1].empty() || parts[2].empty()) return nullptr;
    o = FindBelow(scene, nullptr, parts[2]);
    // For "//switchUserPrompt//YesBtn" the parts are "", "", "switchUserPrompt", "", "YesBtn". The
    // loop below then starts at the empty part 3 and searches for part 4 below the object found
    // here.
    i = 3;
  } else {
    // The first root of that name is taken, active or not; the preference for active objects
    // belongs to the "//" search alone.
    for (const auto& r : scene.roots()) {
      if (r->name() == parts[0]) {
        o = r.get();
        break;
      }
    }
    i = 1;
  }
  // A part that is not found leaves o null, which ends the loop and becomes the result. Malformed
  // paths such as "A/" or "A///B" also give null.
  for (; o && i < parts.size(); ++i) {
    if (parts[i].empty()) {
      // "A//B": B anywhere below A.
      if (i + 1 >= parts.size() || parts[i + 1].empty()) return nullptr;
      o = FindBelow(scene, o, parts[++i]);
    } else {
      o = o->FindChild(parts[i]);
    }
  }
  return o;
}

std::string ScriptDriver::DumpScene(Scene& scene, bool oneLine) {
  nlohmann::json roots = nlohmann::json::array();
  for (const auto& r : scene.roots()) roots.push_back(DumpObject(*r));
  nlohmann::json doc;
  doc["screen"] = {Screen::width(), Screen::height()};
  doc["roots"] = std::move(roots);
  return oneLine ? doc.dump() : doc.dump(1);
}

// Records and prints the failure and ends the run, but does not leave the calling step: callers
// must return by themselves. With a stream the message also goes to standard output, where the
// sender reads its answers.
void ScriptDriver::Fail(const ScriptStep& step, const std::string& expected, const std::string& found) {
  m_failure = m_name + ":" + std::to_string(step.line) + ": " + step.text + "\n  expected: " + expected +
              "\n  found:    " + found;
  std::fprintf(stderr, "script failed: %s\n", m_failure.c_str());
  if (m_streamFd >= 0) {
    std::fprintf(stdout, "script failed: %s\n", m_failure.c_str());
    std::fflush(stdout);
  }
  Finish(1);
}

// The first status stays: a later call changes nothing, so a failure cannot be overwritten by a
// normal end.
void ScriptDriver::Finish(int status) {
  if (m_finished) return;
  m_finished = true;
  m_status = status;
  Application::Quit();
}

// On false the failure is already reported and no input was fed. With both down and up false it
// only checks the object and gives the point, as Wheel uses it.
bool ScriptDriver::PointerAt(Scene& scene, const ScriptStep& step, bool down, bool up, Vector2* where) {
  Object* target = Resolve(scene, step.args[0]);
  if (!target) {
    Fail(step, "an object at " + step.args[0], "no such object");
    return false;
  }
  if (!target->activeInHierarchy()) {
    Fail(step, "an active object", Describe(target) + " is inactive");
    return false;
  }
  auto* rt = target->GetComponent<RectTransform>();
  if (!rt) {
    Fail(step, "an object with a rectangle", Describe(target) + " has none");
    return false;
  }
  UiSystem& ui = UiSystem::Instance();
  ui.Prepare(scene, Screen::width(), Screen::height());  // the rectangles as laid out for this frame
  const Vector2 at = rt->worldRect().center();
  // Hit testing does not stop at the screen's edges: the incoming copy of a sliding page, off to the
  // side, would take the touch that no finger could give it.
  if (!(at.x >= 0 && at.x < Screen::width() && at.y >= 0 && at.y < Screen::height())) {
    char outside[96];
    std::snprintf(outside, sizeof outside, "its centre (%.0f, %.0f) is outside the screen (%d x %d)", at.x, at.y,
                  Screen::width(), Screen::height());
    Fail(step, Describe(target) + " on the screen", outside);
    return false;
  }
  // The top-most hit may be a child, such as a label on a button, and still counts. Anything else
  // on top, such as a dialog covering the target, fails the step.
  Object* hit = EventSystem::RaycastTop(ui.hitTargets(), at);
  if (!hit || !hit->IsChildOf(*target)) {
    Fail(step, Describe(target) + " on top at its centre", Describe(hit));
    return false;
  }
  if (down) InputFeed::PointerButton(at, true);
  if (up) InputFeed::PointerButton(at, false);
  if (where) *where = at;
  return true;
}

bool ScriptDriver::RunStep(Scene& scene, const ScriptStep& step) {
  using Run = bool (ScriptDriver::*)(Scene&, const ScriptStep&);
  // In the order of Verb.
  static constexpr std::pair<Verb, Run> kRun[] = {
      {Verb::Tap, &ScriptDriver::Pointer},
      {Verb::Press, &ScriptDriver::Pointer},
      {Verb::Release, &ScriptDriver::Pointer},
      {Verb::Drag, &ScriptDriver::Drag},
      {Verb::Wheel, &ScriptDriver::Wheel},
      {Verb::Type, &ScriptDriver::Type},
      {Verb::Key, &ScriptDriver::Key},
      {Verb::Frames, &ScriptDriver::Frames},
      {Verb::Seconds, &ScriptDriver::Seconds},
      {Verb::ExpectText, &ScriptDriver::ExpectText},
      {Verb::ExpectActive, &ScriptDriver::ExpectActive},
      {Verb::WaitLog, &ScriptDriver::WaitLog},
      {Verb::Dump, &ScriptDriver::Dump},
      {Verb::Screenshot, &ScriptDriver::Screenshot},
      {Verb::Quit, &ScriptDriver::Quit},
  };
  // The verb's value is the index into the table, so a new Verb needs its row at the same
  // position. These two checks turn a missing or misplaced row into a compile error instead of a
  // call to the wrong step.
  static_assert(std::size(kRun) == kVerbCount);
  static_assert([] {
    for (size_t i = 0; i < std::size(kRun); ++i) {
      if (static_cast<size_t>(kRun[i].first) != i) return false;
    }
    return true;
  }());
  return (this->*kRun[static_cast<size_t>(step.verb)].second)(scene, step);
}

// Tap feeds both down and up, Press only down, Release only up. A failed check returns true, as
// there is nothing to wait for; m_finished then keeps Tick from going on.
bool ScriptDriver::Pointer(Scene& scene, const ScriptStep& step) {
  if (!PointerAt(scene, step, step.verb != Verb::Release, step.verb != Verb::Press)) return true;
  m_wait = Wait::Frames;  // let the frame deliver it before the next step
  // Zero still lets the current frame run, because Tick returns after this step and looks at the
  // counter on its next call.
  m_framesLeft = 0;
  return false;
}

// Only presses here; the moves and the lift come from the Wait::Drag case in Tick, measured from
// the point kept in m_dragFrom.
bool ScriptDriver::Drag(Scene& scene, const ScriptStep& step) {
  if (!PointerAt(scene, step, true, false, &m_dragFrom)) return true;
  m_dragDistance = static_cast<float>(step.number);
  m_dragStep = 0;
  m_wait = Wait::Drag;
  return false;
}

bool ScriptDriver::Wheel(Scene& scene, const ScriptStep& step) {
  Vector2 at;
  if (!PointerAt(scene, step, false, false, &at)) return true;
  InputFeed::Wheel(at, {0, static_cast<float>(step.number)});
  m_wait = Wait::Frames;
  m_framesLeft = 0;
  return false;
}

bool ScriptDriver::Type(Scene&, const ScriptStep& step) {
  InputFeed::Text(step.args[0]);
  m_wait = Wait::Frames;
  m_framesLeft = 0;
  return false;
}

bool ScriptDriver::Key(Scene&, const ScriptStep& step) {
  auto key = KeyCodeFromName(step.args[0]);
  if (!key) {
    Fail(step, "a key name", "'" + step.args[0] + "'");
    return true;
  }
  // The key goes down in this frame, up in the next, and the following step starts in the one
  // after, so each change has a frame of its own.
  InputFeed::Key(*key, true);
  m_pendingKey = static_cast<int>(*key);
  m_wait = Wait::KeyRelease;
  return false;
}

bool ScriptDriver::Frames(Scene&, const ScriptStep& step) {
  // One less than asked, because leaving Tick now already lets a frame run. For "frames 3" the
  // counter starts at 2: two later Ticks return on 2 and 1, and the third goes on. A count of 0
  // gives -1 and finishes at once.
  m_framesLeft = static_cast<long long>(step.number) - 1;
  if (m_framesLeft < 0) return true;
  m_wait = Wait::Frames;
  return false;
}

bool ScriptDriver::Seconds(Scene&, const ScriptStep& step) {
  // Counts frame time, not the real clock that wait-log uses. Even with 0 seconds one frame runs,
  // since the wait is first examined in the next Tick.
  m_until = Time::timeAsDouble() + step.number;
  m_wait = Wait::Seconds;
  return false;
}

bool ScriptDriver::ExpectText(Scene& scene, const ScriptStep& step) {
  std::string path = step.args[0], want = step.args.size() > 1 ? step.args[1] : std::string();
  Object* o = nullptr;
  if (step.args.size() == 1) {
    // Unquoted: the longest leading part that names an object is the path.
    const std::string& rest = step.args[0];
    // Tries the cuts from the last space backwards. With "Menu/Start Button New Game", "Menu/Start
    // Button New" names nothing, then "Menu/Start Button" resolves and the expected text is "New
    // Game". Object names and texts may thus both contain spaces.
    for (size_t cut = rest.rfind(' '); cut != std::string::npos && !o;
         cut = cut ? rest.rfind(' ', cut - 1) : std::string::npos) {
      if ((o = Resolve(scene, rest.substr(0, cut)))) {
        path = rest.substr(0, cut);
        want = rest.substr(cut + 1);
      }
      if (cut == 0) break;
    }
    // No cut named an object, so the split at the first space serves only to word the failure
    // message.
    if (!o) {
      path = rest.substr(0, rest.find(' '));
      want = rest.find(' ') == std::string::npos ? std::string() : rest.substr(rest.find(' ') + 1);
    }
  } else {
    o = Resolve(scene, path);
  }
  if (!o) {
    Fail(step, "text '" + want + "' at " + path, "no such object");
  } else if (auto text = ShownText(*o); !text) {
    Fail(step, "text '" + want + "'", Describe(o) + " has no text element");
  } else if (*text != want) {
    Fail(step, "text '" + want + "' in " + Describe(o), "text '" + *text + "'");
  }
  return true;
}

bool ScriptDriver::ExpectActive(Scene& scene, const ScriptStep& step) {
  bool want = step.args[1] == "true";
  // A missing object fails the step even when "false" is expected: absent does not count as
  // inactive.
  Object* o = Resolve(scene, step.args[0]);
  if (!o) Fail(step, std::string(want ? "an active" : "an inactive") + " object at " + step.args[0], "no such object");
  else if (o->activeInHierarchy() != want)
    Fail(step, Describe(o) + (want ? " active" : " inactive"), o->activeInHierarchy() ? "active" : "inactive");
  return true;
}

bool ScriptDriver::WaitLog(Scene&, const ScriptStep& step) {
  m_deadline = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                      std::chrono::duration<double>(step.number));
  m_wait = Wait::Log;
  return false;
}

bool ScriptDriver::Dump(Scene& scene, const ScriptStep& step) {
  if (step.args[0] == "-") {
    std::string line = DumpScene(scene, true) + "\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
    return true;
  }
  std::string why;
  std::optional<std::string> file = WritableFile(step.args[0], &why);
  if (!file) {
    Fail(step, "the dump written to " + step.args[0], why);
    return true;
  }
  std::ofstream out(*file, std::ios::binary | std::ios::trunc);
  out << DumpScene(scene) << "\n";
  // A failed open is caught here too, because the stream stays failed through the output above.
  if (!out) Fail(step, "the dump written to " + step.args[0], "the file cannot be written");
  return true;
}

bool ScriptDriver::Screenshot(Scene& scene, const ScriptStep& step) {
  std::string why;
  std::optional<std::string> file = WritableFile(step.args[0], &why);
  if (!file) {
    Fail(step, "a screenshot in " + step.args[0], why);
    return true;
  }
  auto picture = RenderOffscreen(UiSystem::Instance(), scene, Screen::width(), Screen::height());
  std::string error;
  // Without a picture SavePng is not called and error stays empty, hence the separate reason
  // below.
  if (!picture || !SavePng(*picture, *file, &error)) {
    Fail(step, "a screenshot in " + step.args[0], picture ? error : "nothing drawn");
  }
  return true;
}

// Finishes with steps possibly left over. Tick still answers this step, since the status is 0.
bool ScriptDriver::Quit(Scene&, const ScriptStep&) {
  Finish(0);
  return true;
}

std::unique_ptr<ScriptDriver> ScriptDriver::FromStream(int fd) {
  auto driver = std::make_unique<ScriptDriver>(std::vector<ScriptStep>{}, "-");
  // The descriptor is only read; the driver does not close it.
  driver->m_streamFd = fd;
  return driver;
}

void ScriptDriver::Answer(const ScriptStep& step) {
  if (m_streamFd < 0) return;
  std::fprintf(stdout, "ok %s\n", step.text.c_str());
  // Standard output to a pipe is buffered in blocks; without the flush the sender could wait for
  // an answer that has not left the process.
  std::fflush(stdout);
}

void ScriptDriver::RefuseLine(const std::string& error) {
  const std::string message = "script -: " + error;
  std::fprintf(stderr, "%s: %s\n", Application::identity().messagePrefix.c_str(), message.c_str());
  std::fprintf(stdout, "script failed: %s\n", message.c_str());
  std::fflush(stdout);
  m_failure = message;
  Finish(2);
}

// Resets the sum as it is read, so no waiting time is counted twice.
double ScriptDriver::TakeSecondsWaited() { return std::exchange(m_secondsWaited, 0.0); }

void ScriptDriver::PullSteps() {
  using clock = std::chrono::steady_clock;
  const auto start = clock::now();
  const size_t had = m_steps.size();
  for (;;) {
    std::string error;
    // Lines left from an earlier read are parsed before any poll, so the loop does not block while
    // a step is already at hand. One read can bring several steps; Tick runs them all before it
    // comes back here.
    while (std::optional<std::string> line = m_streamLines.Next(m_streamEnded)) {
      if (!ParseScriptLine(*line, m_streamLines.lineNumber(), m_steps, &error)) break;
    }
    if (error.empty() && m_streamLines.failed()) error = m_streamLines.error();
    if (!error.empty()) {
      // Steps parsed just before the bad line in this call are not run either, because Tick
      // returns once m_finished is set.
      RefuseLine(error);
      break;
    }
    if (m_steps.size() > had || m_streamEnded || Application::quitRequested()) break;
    // In slices, so that a stop signal (which only sets the quit flag) is seen soon.
    pollfd p{m_streamFd, POLLIN, 0};
    const int ready = ::poll(&p, 1, 250);
    if (ready < 0 && errno != EINTR) m_streamEnded = true;
    // Covers the timeout, a signal and a poll error alike: the next pass looks at the quit flag
    // and m_streamEnded before it would wait again.
    if (ready <= 0) continue;
    char buf[4096];
    const ssize_t n = ::read(m_streamFd, buf, sizeof buf);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) {
      // Goes round once more instead of leaving, so that Next, now told of the end, can give out a
      // last line without a newline.
      m_streamEnded = true;
      continue;
    }
    m_streamLines.Append(std::string_view(buf, static_cast<size_t>(n)));
  }
  m_secondsWaited += std::chrono::duration<double>(clock::now() - start).count();
}

void ScriptDriver::Tick(Scene& scene) {
  // A long run keeps a bounded share of the log for wait-log: the newest lines since its last match.
  if (const size_t lines = m_log.Size(); lines > 2 * kKeptLogLines) m_log.DropFirst(lines - kKeptLogLines);
  // Steps that finish at once, such as the checks and dumps, run one after another within the same
  // frame; the loop leaves when a step needs a frame.
  while (!m_finished) {
    // Finish the wait of the step in progress first.
    switch (m_wait) {
      case Wait::None: break;
      case Wait::Frames:
        if (m_framesLeft-- > 0) return;
        break;
      case Wait::Seconds:
        // The tolerance absorbs rounding in summed frame times: ten frames of 0.1 s add up to
        // slightly less than 1, which would otherwise cost an extra frame.
        if (Time::timeAsDouble() + 1e-9 < m_until) return;
        break;
      case Wait::Drag:
        // The finger moves a tenth of the way each frame, then lifts.
        if (m_dragStep < kDragSteps) {
          // Counted up before use, so the first move is already one step away: a distance of 200
          // gives offsets 20, 40 and so on to 200. The lift follows at the same end point in the
          // next Tick.
          ++m_dragStep;
          InputFeed::PointerMove({m_dragFrom.x, m_dragFrom.y + m_dragDistance * m_dragStep / kDragSteps});
          return;
        }
        InputFeed::PointerButton({m_dragFrom.x, m_dragFrom.y + m_dragDistance}, false);
        m_wait = Wait::Frames;
        m_framesLeft = 0;
        return;
      case Wait::KeyRelease:
        InputFeed::Key(static_cast<KeyCode>(m_pendingKey), false);
        m_pendingKey = -1;
        m_wait = Wait::Frames;  // one more frame so the release is seen before the next step
        m_framesLeft = 0;
        return;
      case Wait::Log: {
        // m_next was advanced when the step was taken, so the step in progress is the one before
        // it. The list must not be cleared while a wait is pending.
        const ScriptStep& step = m_steps[m_next - 1];
        auto texts = m_log.Texts();
        bool found = false;
        for (size_t i = 0; i < texts.size(); ++i) {
          if (texts[i].find(step.args[0]) != std::string::npos) {
            m_log.DropFirst(i + 1);  // the next wait-log looks at the lines after this one
            found = true;
            break;
          }
        }
        if (!found) {
          // Checked after the search, so a line that is already there counts even when the
          // deadline has passed.
          if (std::chrono::steady_clock::now() < m_deadline) return;
          Fail(step, "a log line containing '" + step.args[0] + "' within " + step.args[1] + " s",
               "none (" + std::to_string(texts.size()) + " lines since)");
          return;
        }
        break;
      }
    }
    // Answers a step that had to wait, now that its wait is over; steps that finish at once are
    // answered at the end of the loop.
    if (m_wait != Wait::None) Answer(m_steps[m_next - 1]);
    m_wait = Wait::None;
    if (m_next >= m_steps.size() && m_streamFd >= 0 && !m_streamEnded) {
      // Every step so far is answered: a long run through the stream keeps none of them.
      m_steps.clear();
      m_next = 0;
      // The app stands still until the next step arrives.
      PullSteps();
      if (m_finished) return;
      if (m_next >= m_steps.size() && !m_streamEnded) return;  // asked to quit meanwhile
    }
    // The steps have run out and no more can come: they were from a file, or the stream has ended.
    if (m_next >= m_steps.size()) {
      Finish(0);
      return;
    }
    const ScriptStep& step = m_steps[m_next++];
    // A step that waits lets this frame run; only a log wait is checked at once (the line may be there).
    if (!RunStep(scene, step)) {
      // A log wait goes back to the switch above with m_wait set, which searches the lines
      // captured so far before letting a frame pass.
      if (m_wait != Wait::Log) return;
      continue;
    }
    // A failed step has printed its failure instead of an "ok"; a quit step has finished too, but
    // with status 0, and is still answered.
    if (!m_finished || m_status == 0) Answer(step);
  }
}

}  // namespace engine
