// The debug log: plain lines at debug, information, warning or error level, written to standard error
// from a chosen level up (information by default). Thread-safe. Tests can capture the lines with LogCapture to assert what was logged.
#pragma once
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

// "error", "warning", "info" or "debug"; nothing for any other text.
std::optional<LogLevel> LogLevelFromName(std::string_view name);

struct LogLine {
  LogLevel level;
  std::string text;
};

namespace Debug {
void LogDebug(std::string_view text);
void Log(std::string_view text);
void LogWarning(std::string_view text);
void LogError(std::string_view text);
void Write(LogLevel level, std::string_view text);
// When false, lines are still delivered to captures but not printed (used by quiet tests and tools).
void SetEcho(bool echo);
// Lines below this level are delivered to captures but not printed.
void SetEchoLevel(LogLevel level);
}  // namespace Debug

// Records every line logged while it lives (captures nest; each sees every line).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogLine> Lines() const;
  std::vector<std::string> Texts() const;
  bool Contains(std::string_view fragment) const;
  size_t Count(std::string_view exact) const;
  size_t Size() const;
  void Clear();
  // Forgets the `n` oldest lines (all of them when there are fewer), so that a capture kept for a
  // long run holds only what it still needs.
  void DropFirst(size_t n);

 private:
  friend void Debug::Write(LogLevel, std::string_view);
  mutable std::mutex m_mutex;
  std::vector<LogLine> m_lines;
};

}  // namespace engine
