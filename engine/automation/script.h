// The automation script format: one step per line, blank lines and lines starting with "#" ignored.
// Arguments are separated by spaces; an argument may be double-quoted (with \" and \\ inside) to hold
// spaces. Steps with one argument (tap, press, release, type, key, dump, screenshot) take the rest of the
// line when it is not quoted, so names with spaces need no quotes there. expect-active and wait-log take
// their last word as the flag or the seconds and the rest as the path or text. expect-text without
// quotes takes the longest leading part of the line that names an object as the path, the rest as the
// text (so "expect-text Canvas/Name Field Ada" works when "Canvas/Name Field" exists).
// A step's number is parsed here, once, and refused when it is out of its range (kLimits), so that the
// driver never meets a number it cannot wait for. A line holding a NUL byte, or longer than
// kMaxScriptLine bytes, is refused.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class Verb {
  Tap,
  Press,
  Release,
  Drag,
  Wheel,
  Type,
  Key,
  Frames,
  Seconds,
  ExpectText,
  ExpectActive,
  WaitLog,
  Dump,
  Screenshot,
  Quit
};
inline constexpr size_t kVerbCount = static_cast<size_t>(Verb::Quit) + 1;
// The step's name as written in a script ("expect-text").
std::string_view VerbName(Verb verb);

// The ranges of the steps' numbers. A frame of a headless run is 1/60 s, so the longest wait is an hour
// of frame time either way; a drag never goes further than a few screens.
struct ScriptLimits {
  static constexpr long long kMaxFrames = 216000;
  static constexpr double kMaxSeconds = 3600;  // seconds, and wait-log's seconds of real time
  static constexpr double kMaxDragDistance = 10000;
};

inline constexpr size_t kMaxScriptLine = 64 * 1024;

struct ScriptStep {
  int line = 0;
  Verb verb = Verb::Quit;
  std::vector<std::string> args;
  // The step's number, checked against its range: frames' count, seconds', wait-log's seconds, drag's
  // and wheel's distance; 0 for the other steps.
  double number = 0;
  std::string text;  // the line as written, for messages
};

// Parses one line (without its line end) numbered `lineNo`, appending its step to `steps`; a blank line
// or a comment adds none. False, with "line N: why" in `error`, when the line does not parse.
bool ParseScriptLine(std::string_view line, int lineNo, std::vector<ScriptStep>& steps, std::string* error);

// Parses and checks a whole script. On failure returns nothing and sets `error` to "line N: ...".
std::optional<std::vector<ScriptStep>> ParseScript(std::string_view source, std::string* error);

// Cuts a script into lines as its bytes arrive. A line that grows past `maxLine` bytes is refused as
// soon as it does, and its bytes are dropped, so that a line without an end is never held in memory:
// the lines before it are still handed out, then nothing more, and failed() says why.
class ScriptLines {
 public:
  explicit ScriptLines(size_t maxLine = kMaxScriptLine) : m_maxLine(maxLine) {}
  void Append(std::string_view bytes);
  // The next complete line without its "\n"; once `inputEnded`, also the unfinished last one. Nothing
  // when no line is ready.
  std::optional<std::string> Next(bool inputEnded);
  // The number of the line Next returned last (from 1).
  int lineNumber() const { return m_lineNumber; }
  bool failed() const { return !m_error.empty(); }
  // "line N: the line is longer than ... bytes" once failed.
  const std::string& error() const { return m_error; }

 private:
  size_t m_maxLine;
  std::string m_buffer;  // bytes not yet handed out, from m_start
  size_t m_start = 0;
  size_t m_pending = 0;     // bytes of the unfinished last line in m_buffer
  int m_linesAppended = 0;  // complete lines in everything appended
  int m_lineNumber = 0;
  std::string m_error;
};

}  // namespace engine
