// The automation script format: one step per line, blank lines and lines starting with "#" ignored.
// Arguments are separated by spaces; an argument may be double-quoted (with \" and \\ inside) to hold
// spaces. Steps with one argument (tap, press, release, type, key, dump, screenshot) take the rest of the
// line when it is not quoted, so names with spaces need no quotes there. expect-active and wait-log take
// their last word as the flag or the seconds and the rest as the path or text. expect-text without
// quotes takes the longest leading part of the line that names an object as the path, the rest as the
// text (so "expect-text Canvas/Name Field Ada" works when "Canvas/Name Field" exists).
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ScriptStep {
  int line = 0;
  std::string verb;
  std::vector<std::string> args;
  std::string text;  // the line as written, for messages
};

// Parses and checks a script (verbs and argument counts, numbers). On failure returns nothing and sets
// `error` to "line N: ...".
std::optional<std::vector<ScriptStep>> ParseScript(std::string_view source, std::string* error);

}  // namespace engine
