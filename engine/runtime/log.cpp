/*
 * Delivers each logged line to the live captures and, if echo is on and the level is high enough,
 * to standard error. The four named log functions go through Write, which walks the capture list
 * under the global mutex. Locks are taken in one order, the global mutex and then a capture's own;
 * the methods that read or trim a capture take only its own.
 */
#include "engine/runtime/log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace engine {
namespace {
std::mutex g_mutex;
std::vector<LogCapture*> g_captures;
std::atomic<bool> g_echo{true};
std::atomic<int> g_echoLevel{static_cast<int>(LogLevel::Info)};

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}
}  // namespace

std::optional<LogLevel> LogLevelFromName(std::string_view name) {
  for (LogLevel level : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error}) {
    // The match is exact and case-sensitive: "Warning" gives nothing.
    if (name == LevelName(level)) return level;
  }
  return std::nullopt;
}

namespace Debug {
void Write(LogLevel level, std::string_view text) {
  // Held to the end, so captures and standard error get lines in the same order, and a capture's
  // destructor waits until the line is delivered.
  std::lock_guard lock(g_mutex);
  for (LogCapture* c : g_captures) {
    std::lock_guard l2(c->m_mutex);
    c->m_lines.push_back({level, std::string(text)});
  }
  // Levels compare by their order in the enum: with the echo level at Warning (2), an Info line
  // (1) is captured but not printed.
  if (g_echo.load(std::memory_order_relaxed) && static_cast<int>(level) >= g_echoLevel.load(std::memory_order_relaxed)) {
    // The precision bounds the read, as a string_view need not end in a null character.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
  }
}
void LogDebug(std::string_view text) { Write(LogLevel::Debug, text); }
void Log(std::string_view text) { Write(LogLevel::Info, text); }
void LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
void LogError(std::string_view text) { Write(LogLevel::Error, text); }
void SetEcho(bool echo) { g_echo.store(echo, std::memory_order_relaxed); }
void SetEchoLevel(LogLevel level) { g_echoLevel.store(static_cast<int>(level), std::memory_order_relaxed); }
}  // namespace Debug

LogCapture::LogCapture() {
  std::lock_guard lock(g_mutex);
  g_captures.push_back(this);
}

LogCapture::~LogCapture() {
  std::lock_guard lock(g_mutex);
  g_captures.erase(std::remove(g_captures.begin(), g_captures.end(), this), g_captures.end());
}

std::vector<LogLine> LogCapture::Lines() const {
  std::lock_guard l(m_mutex);
  return m_lines;
}

std::vector<std::string> LogCapture::Texts() const {
  std::lock_guard l(m_mutex);
  std::vector<std::string> out;
  out.reserve(m_lines.size());
  for (const auto& line : m_lines) out.push_back(line.text);
  return out;
}

bool LogCapture::Contains(std::string_view fragment) const {
  std::lock_guard l(m_mutex);
  // An empty fragment is found in any text, so it gives true as soon as one line exists.
  return std::any_of(m_lines.begin(), m_lines.end(),
                     [&](const LogLine& line) { return line.text.find(fragment) != std::string::npos; });
}

size_t LogCapture::Count(std::string_view exact) const {
  std::lock_guard l(m_mutex);
  return static_cast<size_t>(
      std::count_if(m_lines.begin(), m_lines.end(), [&](const LogLine& line) { return line.text == exact; }));
}

size_t LogCapture::Size() const {
  std::lock_guard l(m_mutex);
  return m_lines.size();
}

void LogCapture::Clear() {
  std::lock_guard l(m_mutex);
  m_lines.clear();
}

void LogCapture::DropFirst(size_t n) {
  std::lock_guard l(m_mutex);
  // Clamped because an iterator past the end would be invalid: with 5 lines, dropping 8 removes 5.
  m_lines.erase(m_lines.begin(), m_lines.begin() + static_cast<std::ptrdiff_t>(std::min(n, m_lines.size())));
}

}  // namespace engine
