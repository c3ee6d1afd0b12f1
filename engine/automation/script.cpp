#include "engine/automation/script.h"

#include <charconv>
#include <cstdlib>

namespace engine {
namespace {

std::string Trim(std::string_view s) {
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(" \t\r");
  return std::string(s.substr(b, e - b + 1));
}

// Splits into words, honouring double quotes. Returns false on an unterminated quote.
bool Words(std::string_view s, std::vector<std::string>& out, std::vector<bool>& quoted) {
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

bool IsNumber(const std::string& s, bool integer) {
  if (s.empty()) return false;
  char* end = nullptr;
  if (integer) {
    long v = std::strtol(s.c_str(), &end, 10);
    return *end == 0 && v >= 0;
  }
  double v = std::strtod(s.c_str(), &end);
  return *end == 0 && v >= 0;
}

enum class Shape { None, Rest, PathText, RestAndLast };

Shape ShapeOf(const std::string& verb) {
  if (verb == "tap" || verb == "press" || verb == "release" || verb == "type" || verb == "key" || verb == "dump" ||
      verb == "screenshot" || verb == "frames" || verb == "seconds")
    return Shape::Rest;
  if (verb == "expect-text") return Shape::PathText;
  if (verb == "expect-active" || verb == "wait-log" || verb == "drag") return Shape::RestAndLast;
  if (verb == "quit") return Shape::None;
  return Shape::PathText;  // unknown, reported by the caller
}

}  // namespace

std::optional<std::vector<ScriptStep>> ParseScript(std::string_view source, std::string* error) {
  std::vector<ScriptStep> steps;
  int lineNo = 0;
  size_t pos = 0;
  auto fail = [&](const std::string& what) {
    if (error) *error = "line " + std::to_string(lineNo) + ": " + what;
    return std::nullopt;
  };
  while (pos <= source.size()) {
    size_t nl = source.find('\n', pos);
    std::string_view raw = source.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    pos = nl == std::string_view::npos ? source.size() + 1 : nl + 1;
    ++lineNo;
    std::string line = Trim(raw);
    if (line.empty() || line[0] == '#') continue;
    ScriptStep step;
    step.line = lineNo;
    step.text = line;
    size_t sp = line.find_first_of(" \t");
    step.verb = line.substr(0, sp);
    std::string rest = sp == std::string::npos ? std::string() : Trim(std::string_view(line).substr(sp));
    std::vector<std::string> words;
    std::vector<bool> quoted;
    if (!Words(rest, words, quoted)) return fail("unterminated quote");
    static const char* kVerbs[] = {"tap", "press", "release", "type", "key", "frames", "seconds", "expect-text",
                                   "expect-active", "wait-log", "dump", "screenshot", "quit", "drag"};
    bool known = false;
    for (const char* v : kVerbs) known = known || step.verb == v;
    if (!known) return fail("unknown step '" + step.verb + "'");
    switch (ShapeOf(step.verb)) {
      case Shape::None:
        if (!words.empty()) return fail(step.verb + " takes no arguments");
        break;
      case Shape::Rest:
        if (words.empty()) return fail(step.verb + " needs an argument");
        if (words.size() == 1 || !quoted[0]) step.args = {words.size() == 1 ? words[0] : rest};
        else return fail(step.verb + " takes one argument");
        break;
      case Shape::PathText:
        if (words.size() < 2) return fail(step.verb + " needs a path and a text");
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
        if (words.size() < 2) return fail(step.verb + " needs two arguments");
        std::string last = words.back();
        std::string first;
        if (words.size() == 2) {
          first = words[0];
        } else if (quoted[0]) {
          return fail("too many arguments");
        } else {
          size_t cut = rest.find_last_of(" \t");
          first = Trim(std::string_view(rest).substr(0, cut));
        }
        step.args = {first, last};
        break;
      }
    }
    if (step.verb == "frames" && !IsNumber(step.args[0], true)) return fail("frames needs a whole number");
    if (step.verb == "seconds" && !IsNumber(step.args[0], false)) return fail("seconds needs a number");
    if (step.verb == "wait-log" && !IsNumber(step.args[1], false)) return fail("wait-log needs seconds last");
    if (step.verb == "drag") {
      const std::string& d = step.args[1];
      if (!IsNumber(d[0] == '-' ? d.substr(1) : d, false)) return fail("drag needs a distance last");
    }
    if (step.verb == "expect-active" && step.args[1] != "true" && step.args[1] != "false")
      return fail("expect-active needs true or false last");
    steps.push_back(std::move(step));
  }
  return steps;
}

}  // namespace engine
