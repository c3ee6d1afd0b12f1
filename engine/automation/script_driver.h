// ScriptDriver: runs an automation script against the live scene, one step after another, between
// frames (call Tick at the start of every frame, before input is read). Steps:
//   tap PATH / press PATH / release PATH   pointer down+up / down / up at the centre of the object's
//                                          rectangle, through the real input path (the centre must be on
//                                          the screen, and the object, or one of its children, the
//                                          top-most thing hit there)
//   drag PATH DY       presses at the object's centre, moves DY screen pixels up (down when negative)
//                      over ten frames and lifts (scrolls a list; the start must be on top as for tap)
//   wheel PATH DY      turns the mouse wheel with the pointer over the object's centre: the list under
//                      it scrolls DY screen pixels (positive: further down the list)
//   type TEXT          types the text into the field being edited
//   key NAME           presses and releases a key (names as engine::KeyCodeName: Escape, Return, A, ...)
//   frames N           lets N frames run
//   seconds S          lets frames run until S seconds of frame time have passed
//   expect-text PATH TEXT          the object's Text (or InputField, or TextMesh) shows exactly TEXT
//   expect-active PATH true|false  the object is (not) active in the hierarchy
//   wait-log TEXT SECONDS          runs frames until a log line containing TEXT appears (lines since the
//                                  previous wait-log's match count, the newest 2000 at least); fails after
//                                  SECONDS of real time
//   dump FILE          writes the scene tree as JSON (names, active flags, texts, world rectangles)
//   screenshot FILE    draws the current frame offscreen and writes it as PNG
//   quit               ends the run with status 0 (so does the end of the script)
// dump and screenshot write only to a regular file (through a symbolic link too) or a new one, never
// over a device, a FIFO or a directory.
// A PATH is object names joined by "/" from a root; "//" searches the whole subtree below instead of
// the children: "//NAME" is NAME anywhere, "A//B" is B anywhere below A ("//switchUserPrompt//YesBtn").
// A search prefers the first object active in the hierarchy and falls back to the first inactive one.
// "dump -" writes the tree to standard output as one line of JSON. A failed step prints the step, what was expected and what
// was found, and ends the run with status 1.
#pragma once
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/automation/script.h"
#include "engine/render/geometry.h"
#include "engine/runtime/log.h"

namespace engine {

class Scene;
class Object;

class ScriptDriver {
 public:
  ScriptDriver(std::vector<ScriptStep> steps, std::string name);
  // Reads and parses a script file; nothing (with the reason printed) when it cannot.
  static std::unique_ptr<ScriptDriver> FromFile(const std::string& path);
  // Takes the steps from `fd` (standard input for "--script -") as their lines arrive; each finished
  // step is answered on standard output with "ok LINE", a failure with the failure text. Between two
  // steps Tick waits for the next line, so no frame runs while the sender is busy: frames and seconds
  // are the only steps that let time pass. The end of the input ends the script; a line that does not
  // parse ends it with status 2.
  static std::unique_ptr<ScriptDriver> FromStream(int fd);

  // Runs the steps due in this frame. When the script is over, asks the application to quit.
  void Tick(Scene& scene);
  // Real time that Tick spent waiting for steps from the stream since the last call: the frame loop
  // leaves it out of the next frame's time.
  double TakeSecondsWaited();
  bool finished() const { return m_finished; }
  int exitStatus() const { return m_status; }
  // The failure message, if a step failed.
  const std::string& failure() const { return m_failure; }

  static Object* Resolve(Scene& scene, const std::string& path);
  // The scene tree as JSON text (on one line, or indented).
  static std::string DumpScene(Scene& scene, bool oneLine = false);

 private:
  enum class Wait { None, Frames, Seconds, Log, KeyRelease, Drag };
  static constexpr int kDragSteps = 10;
  static constexpr size_t kKeptLogLines = 2000;
  // Runs the current step; returns false when it must wait for later frames.
  bool RunStep(Scene& scene, const ScriptStep& step);
  // The steps, one per verb (see RunStep's table). Each returns as RunStep does.
  bool Pointer(Scene& scene, const ScriptStep& step);
  bool Drag(Scene& scene, const ScriptStep& step);
  bool Wheel(Scene& scene, const ScriptStep& step);
  bool Type(Scene& scene, const ScriptStep& step);
  bool Key(Scene& scene, const ScriptStep& step);
  bool Frames(Scene& scene, const ScriptStep& step);
  bool Seconds(Scene& scene, const ScriptStep& step);
  bool ExpectText(Scene& scene, const ScriptStep& step);
  bool ExpectActive(Scene& scene, const ScriptStep& step);
  bool WaitLog(Scene& scene, const ScriptStep& step);
  bool Dump(Scene& scene, const ScriptStep& step);
  bool Screenshot(Scene& scene, const ScriptStep& step);
  bool Quit(Scene& scene, const ScriptStep& step);

  void Fail(const ScriptStep& step, const std::string& expected, const std::string& found);
  void Finish(int status);
  // Checks that a finger could touch the object's centre and feeds the press and/or release there.
  // `where` gets the point.
  bool PointerAt(Scene& scene, const ScriptStep& step, bool down, bool up, Vector2* where = nullptr);
  void Answer(const ScriptStep& step);
  // Reads the stream and parses its complete lines until a step arrives, the input ends, a line does
  // not parse or the application is asked to quit; the time it waits adds to m_secondsWaited.
  void PullSteps();
  // Ends the run with status 2 for a line of the stream that does not parse (`error`: "line N: why").
  void RefuseLine(const std::string& error);

  std::vector<ScriptStep> m_steps;
  std::string m_name;
  size_t m_next = 0;
  bool m_finished = false;
  int m_status = 0;
  std::string m_failure;
  LogCapture m_log;  // the lines since the last wait-log match, at most 2 * kKeptLogLines

  Wait m_wait = Wait::None;
  long long m_framesLeft = 0;
  double m_until = 0;
  std::chrono::steady_clock::time_point m_deadline;
  int m_pendingKey = -1;
  Vector2 m_dragFrom;
  float m_dragDistance = 0;
  int m_dragStep = 0;

  int m_streamFd = -1;  // -1: the steps came from a file
  bool m_streamEnded = false;
  ScriptLines m_streamLines;
  double m_secondsWaited = 0;
};

}  // namespace engine
