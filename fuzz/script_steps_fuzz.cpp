// libFuzzer target for the automation driver's step parser. Any bytes must parse into steps whose
// numbers are within their ranges, or be refused with "line N: why"; the lines must come out the same
// however the bytes are cut into the pieces a stream delivers, and a line is refused at the cap.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/automation/script.h"

namespace {

void Check(bool holds) {
  if (!holds) __builtin_trap();
}

bool NumberInRange(const engine::ScriptStep& s) {
  using engine::ScriptLimits;
  using engine::Verb;
  const double n = s.number;
  if (!std::isfinite(n)) return false;
  switch (s.verb) {
    case Verb::Frames: return n >= 0 && n <= ScriptLimits::kMaxFrames && n == std::floor(n);
    case Verb::Seconds:
    case Verb::WaitLog: return n >= 0 && n <= ScriptLimits::kMaxSeconds;
    case Verb::Drag: return std::fabs(n) <= ScriptLimits::kMaxDragDistance;
    default: return n == 0;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The input's length chooses the piece size of the streamed reading and a small line cap, so that
  // the cap is reached within the fuzzer's input length and the seeds stay plain scripts.
  const size_t piece = 1 + size % 61;
  const size_t cap = 16 + size * 7 % 1024;
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  std::string error;
  auto steps = engine::ParseScript(text, &error);
  if (steps) {
    for (const engine::ScriptStep& s : *steps) {
      Check(NumberInRange(s));
      Check(!s.args.empty() || s.verb == engine::Verb::Quit);
      Check(s.text.find('\0') == std::string::npos);
      Check(s.text.size() <= engine::kMaxScriptLine);
      Check(engine::VerbName(s.verb) == std::string_view(s.text).substr(0, engine::VerbName(s.verb).size()));
    }
  } else {
    Check(error.rfind("line ", 0) == 0);
  }

  // Whole and in pieces, the same lines, none longer than the cap.
  engine::ScriptLines whole(cap), pieces(cap);
  whole.Append(text);
  std::vector<std::string> a, b;
  while (auto line = whole.Next(true)) a.push_back(*line);
  for (size_t at = 0; at < text.size(); at += piece) {
    pieces.Append(text.substr(at, piece));
    while (auto line = pieces.Next(false)) b.push_back(*line);
  }
  while (auto line = pieces.Next(true)) b.push_back(*line);
  Check(a == b);
  Check(whole.failed() == pieces.failed() && whole.error() == pieces.error());
  for (const std::string& line : a) Check(line.size() <= cap && line.find('\n') == std::string::npos);
  return 0;
}
