/*
 * Turns script text into checked steps. ScriptLines buffers the bytes and hands out whole lines;
 * ParseScriptLine trims a line, splits it into words, finds the verb in kVerbs, and lets that
 * row's shape decide how the arguments are cut and its number kind how one of them is checked.
 * ParseScript joins the two for a complete source and stops at the first bad line, while
 * ScriptLines can also be fed piece by piece.
 */
#include "engine/automation/script.h"

#include <charconv>
#include <cmath>

namespace engine {
namespace {

// Strips "\r" too, so lines ending in "\r\n" parse like the others.
std::string Trim(std::string_view s) {
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(" \t\r");
  return std::string(s.substr(b, e - b + 1));
}

// Splits into words, honouring double quotes. Returns false on an unterminated quote.
bool Words(std::string_view s, std::vector<std::string>& out, std::vector<bool>& quoted) {
  // A quote opens a quoted word only at the word's start: ab"c stays one plain word. Inside quotes
  // a backslash takes the next character literally, so "\n" there gives n. `quoted` gets one entry
  // per word, in step with `out`, and "" yields an empty word.
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    if (i >= s.size()) break;
    std::string w;
    if (s[i] == '"') {
      ++i;
      bool closed = false;
      while (i < s.size()) {
        char c = s[i++];
        if (c == '\\' && i < s.size()) {
          w.push_back(s[i++]);
        } else if (c == '"') {
          closed = true;
          break;
        } else {
          w.push_back(c);
        }
      }
      if (!closed) return false;
      quoted.push_back(true);
    } else {
      while (i < s.size() && s[i] != ' ' && s[i] != '\t') w.push_back(s[i++]);
      quoted.push_back(false);
    }
    out.push_back(std::move(w));
  }
  return true;
}

// How a step's arguments are cut from its line.
enum class Shape { None, Rest, PathText, RestAndLast };

// Which argument is a number, and its kind.
enum class Number { None, Count, Seconds, Distance };

struct VerbSpec {
  std::string_view name;
  Verb verb;
  Shape shape;
  Number number;
  // Counts within step.args after the shape has cut them, not within the words of the line, so the
  // shape must produce an argument at this index.
  size_t numberArg;             // index of the number among the arguments
  std::string_view numberWhat;  // what the refusal says the step needs
};

// In the order of Verb.
constexpr VerbSpec kVerbs[] = {
    {"tap", Verb::Tap, Shape::Rest, Number::None, 0, ""},
    {"press", Verb::Press, Shape::Rest, Number::None, 0, ""},
    {"release", Verb::Release, Shape::Rest, Number::None, 0, ""},
    {"drag", Verb::Drag, Shape::RestAndLast, Number::Distance, 1, "drag needs a distance from -10000 to 10000 last"},
    {"wheel", Verb::Wheel, Shape::RestAndLast, Number::Distance, 1, "wheel needs a distance from -10000 to 10000 last"},
    {"type", Verb::Type, Shape::Rest, Number::None, 0, ""},
    {"key", Verb::Key, Shape::Rest, Number::None, 0, ""},
    {"frames", Verb::Frames, Shape::Rest, Number::Count, 0, "frames needs a whole number from 0 to 216000"},
    {"seconds", Verb::Seconds, Shape::Rest, Number::Seconds, 0, "seconds needs a number from 0 to 3600"},
    {"expect-text", Verb::ExpectText, Shape::PathText, Number::None, 0, ""},
    {"expect-active", Verb::ExpectActive, Shape::RestAndLast, Number::None, 0, ""},
    {"wait-log", Verb::WaitLog, Shape::RestAndLast, Number::Seconds, 1, "wait-log needs seconds from 0 to 3600 last"},
    {"dump", Verb::Dump, Shape::Rest, Number::None, 0, ""},
    {"screenshot", Verb::Screenshot, Shape::Rest, Number::None, 0, ""},
    {"quit", Verb::Quit, Shape::None, Number::None, 0, ""},
};
// VerbName indexes the table by the enum's value, so a verb added before Quit without a row here
// must stop the build, as must a row out of order.
static_assert(std::size(kVerbs) == kVerbCount);
constexpr bool InVerbOrder() {
  for (size_t i = 0; i < std::size(kVerbs); ++i) {
    if (static_cast<size_t>(kVerbs[i].verb) != i) return false;
  }
  return true;
}
static_assert(InVerbOrder());

const VerbSpec* FindVerb(std::string_view name) {
  for (const VerbSpec& v : kVerbs) {
    if (v.name == name) return &v;
  }
  return nullptr;
}

// The number in `s` when it is one of `kind` within its range. Plain decimal notation only (an exponent
// is allowed): no sign but a distance's minus, no "inf" or "nan", nothing too small to tell from 0.
std::optional<double> ParseNumber(const std::string& s, Number kind) {
  const char* begin = s.data();
  const char* end = s.data() + s.size();
  // from_chars itself accepts a leading minus, so it is refused here for counts and seconds. It
  // takes no leading plus or space.
  if (begin == end || (*begin == '-' && kind != Number::Distance)) return std::nullopt;
  if (kind == Number::Count) {
    long long v = 0;
    auto [ptr, ec] = std::from_chars(begin, end, v);
    // from_chars stops at the first character it can't use, so `ptr != end` refuses trailing text:
    // "12x" and "1e3" are not counts.
    if (ec != std::errc() || ptr != end || v < 0 || v > ScriptLimits::kMaxFrames) return std::nullopt;
    return static_cast<double>(v);
  }
  double v = 0;
  auto [ptr, ec] = std::from_chars(begin, end, v, std::chars_format::general);
  if (ec != std::errc() || ptr != end || !std::isfinite(v) || std::fpclassify(v) == FP_SUBNORMAL) return std::nullopt;
  const double limit = kind == Number::Distance ? ScriptLimits::kMaxDragDistance : ScriptLimits::kMaxSeconds;
  if (std::fabs(v) > limit || (kind == Number::Seconds && v < 0)) return std::nullopt;
  // A distance written "-0" parses as negative zero, which compares equal to 0 and is replaced by
  // plain 0.
  return v == 0 ? 0.0 : v;  // no -0
}

}  // namespace

std::string_view VerbName(Verb verb) { return kVerbs[static_cast<size_t>(verb)].name; }

bool ParseScriptLine(std::string_view raw, int lineNo, std::vector<ScriptStep>& steps, std::string* error) {
  auto fail = [&](const std::string& what) {
    if (error) *error = "line " + std::to_string(lineNo) + ": " + what;
    return false;
  };
  // Measured before trimming, so surrounding blanks count towards the limit.
  if (raw.size() > kMaxScriptLine) return fail("the line is longer than " + std::to_string(kMaxScriptLine) + " bytes");
  // A NUL would cut the line wherever it is handed on as a C string: a path, a message, a file name.
  if (raw.find('\0') != std::string_view::npos) return fail("the line holds a NUL byte");
  std::string line = Trim(raw);
  if (line.empty() || line[0] == '#') return true;
  ScriptStep step;
  step.line = lineNo;
  step.text = line;
  const size_t sp = line.find_first_of(" \t");
  const std::string name = line.substr(0, sp);
  const std::string rest = sp == std::string::npos ? std::string() : Trim(std::string_view(line).substr(sp));
  std::vector<std::string> words;
  std::vector<bool> quoted;
  // Runs before the verb lookup and for unquoted arguments too: `type say "hi` is refused although
  // the rest of the line would be taken as it stands.
  if (!Words(rest, words, quoted)) return fail("unterminated quote");
  const VerbSpec* spec = FindVerb(name);
  if (!spec) return fail("unknown step '" + name + "'");
  step.verb = spec->verb;
  switch (spec->shape) {
    case Shape::None:
      if (!words.empty()) return fail(name + " takes no arguments");
      break;
    case Shape::Rest:
      if (words.empty()) return fail(name + " needs an argument");
      // One word is passed without its quotes. Several words starting with an unquoted one are
      // passed as the raw rest, with inner spacing and quotes kept: `tap Name Field` gives "Name
      // Field". `tap "A" B` is refused.
      if (words.size() == 1 || !quoted[0]) step.args = {words.size() == 1 ? words[0] : rest};
      else return fail(name + " takes one argument");
      break;
    case Shape::PathText:
      if (words.size() < 2) return fail(name + " needs a path and a text");
      if (quoted[0]) {
        if (words.size() != 2) return fail("quote the text too when it holds spaces");
        step.args = {words[0], words[1]};
      } else {
        // Unquoted: where the path ends is decided against the scene (the longest path that names an
        // object), so the driver gets the whole rest of the line.
        step.args = {rest};
      }
      break;
    case Shape::RestAndLast: {
      if (words.size() < 2) return fail(name + " needs two arguments");
      std::string first;
      if (words.size() == 2) {
        first = words[0];
      } else if (quoted[0]) {
        return fail("too many arguments");
      } else {
        // With `drag Main Panel -120` the cut at the last blank leaves "Main Panel" as the first
        // argument, and "-120" becomes the second.
        first = Trim(std::string_view(rest).substr(0, rest.find_last_of(" \t")));
      }
      step.args = {first, words.back()};
      break;
    }
  }
  if (spec->number != Number::None) {
    const std::string& written = step.args[spec->numberArg];
    std::optional<double> n = ParseNumber(written, spec->number);
    if (!n) return fail(std::string(spec->numberWhat) + ", not '" + written + "'");
    step.number = *n;
  }
  if (step.verb == Verb::ExpectActive && step.args[1] != "true" && step.args[1] != "false")
    return fail("expect-active needs true or false last");
  // Reached only after all checks, so a refused line leaves `steps` as it was.
  steps.push_back(std::move(step));
  return true;
}

std::optional<std::vector<ScriptStep>> ParseScript(std::string_view source, std::string* error) {
  ScriptLines lines;
  lines.Append(source);
  std::vector<ScriptStep> steps;
  // Passing true hands out a last line that has no "\n". A source without steps gives an empty
  // vector, not nullopt.
  while (std::optional<std::string> line = lines.Next(true)) {
    if (!ParseScriptLine(*line, lines.lineNumber(), steps, error)) return std::nullopt;
  }
  // Checked after the loop because the lines before the overlong one are still handed out, so a
  // mistake in one of them is reported first.
  if (lines.failed()) {
    if (error) *error = lines.error();
    return std::nullopt;
  }
  return steps;
}

void ScriptLines::Append(std::string_view bytes) {
  if (failed()) return;
  // Consumed bytes are erased only once they make up at least half of the buffer, so an erase
  // never moves more bytes than it frees. m_pending is a length counted from the end and needs no
  // change.
  if (m_start > 0 && m_start >= m_buffer.size() / 2) {
    m_buffer.erase(0, m_start);
    m_start = 0;
  }
  for (size_t at = 0; at < bytes.size();) {
    const size_t nl = bytes.find('\n', at);
    const size_t piece = (nl == std::string_view::npos ? bytes.size() : nl) - at;
    // The unfinished line may span several calls. With a limit of 8, 5 pending bytes and a piece
    // of 4 make 9 and fail, while a piece of 3 still fits.
    if (m_pending + piece > m_maxLine) {
      // Drop the unfinished line: what came before it is still handed out.
      m_buffer.resize(m_buffer.size() - m_pending);
      // Numbered by lines appended, not by lines handed out, because Next may lag behind.
      m_error = "line " + std::to_string(m_linesAppended + 1) + ": the line is longer than " +
                std::to_string(m_maxLine) + " bytes";
      return;
    }
    m_buffer.append(bytes.substr(at, piece));
    if (nl == std::string_view::npos) {
      m_pending += piece;
      break;
    }
    // The "\n" stays in the buffer as the mark by which Next finds the end of the line.
    m_buffer.push_back('\n');
    m_pending = 0;
    ++m_linesAppended;
    at = nl + 1;
  }
}

// Pass true only when no more bytes will come: the unfinished line is then handed out as a whole
// one, and bytes appended later would start a new line.
std::optional<std::string> ScriptLines::Next(bool inputEnded) {
  if (m_start >= m_buffer.size()) return std::nullopt;
  const size_t nl = m_buffer.find('\n', m_start);
  if (nl == std::string::npos) {
    // The unfinished last line: handed out at the end of the input unless it was dropped.
    if (!inputEnded || failed()) return std::nullopt;
    std::string line = m_buffer.substr(m_start);
    m_buffer.clear();
    m_start = 0;
    m_pending = 0;
    ++m_lineNumber;
    return line;
  }
  std::string line = m_buffer.substr(m_start, nl - m_start);
  m_start = nl + 1;
  // Blank and comment lines count as well, which keeps the numbers in messages equal to those in
  // the script.
  ++m_lineNumber;
  return line;
}

}  // namespace engine
