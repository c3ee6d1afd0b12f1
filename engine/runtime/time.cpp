#include "engine/runtime/time.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>

namespace engine {
namespace {
const auto g_start = std::chrono::steady_clock::now();
}

double Time::realtimeSinceStartup() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - g_start).count();
}

std::optional<uint64_t> Time::ParseStartTicks(std::string_view stat) {
  // "pid (comm) state ppid ...": the name may hold spaces and parentheses, so it ends at the last ')'.
  const size_t close = stat.rfind(')');
  if (close == std::string_view::npos) return std::nullopt;
  std::string_view rest = stat.substr(close + 1);
  // The start time is field 22; the fields after the name begin with field 3.
  for (int field = 3;; ++field) {
    const size_t begin = rest.find_first_not_of(' ');
    if (begin == std::string_view::npos) return std::nullopt;
    rest.remove_prefix(begin);
    const size_t end = std::min(rest.find(' '), rest.size());
    if (field == 22) {
      uint64_t ticks = 0;
      for (char c : rest.substr(0, end)) {
        if (c < '0' || c > '9') return std::nullopt;
        ticks = ticks * 10 + static_cast<uint64_t>(c - '0');
      }
      if (end == 0 || end > 20) return std::nullopt;
      return ticks;
    }
    rest.remove_prefix(end);
  }
}

double Time::SecondsSinceExec(const std::string& statPath) {
  std::ifstream in(statPath);
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::optional<uint64_t> ticks = ParseStartTicks(stat);
  const long hz = ::sysconf(_SC_CLK_TCK);
  timespec now{};
  if (!ticks || hz <= 0 || ::clock_gettime(CLOCK_BOOTTIME, &now) != 0) return realtimeSinceStartup();
  // The kernel truncates the start to a whole tick: taking the middle of that tick halves the error.
  const double started = (static_cast<double>(*ticks) + 0.5) / static_cast<double>(hz);
  const double since = static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9 - started;
  // Never less than the time since static initialisation, which came after the start.
  return std::max(since, realtimeSinceStartup());
}

void Time::Advance(float dt) {
  s_deltaTime = dt;
  s_time += static_cast<double>(dt);
  ++s_frameCount;
}

void Time::Reset() {
  s_deltaTime = 0.0f;
  s_time = 0.0;
  s_frameCount = 0;
}

}  // namespace engine
