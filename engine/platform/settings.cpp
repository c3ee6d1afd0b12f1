/*
 * Holds one JSON document and a list of number ranges in function-local statics, and reads members
 * by walking a dotted path. LoadDefaults replaces both. MergeText puts a text through depth,
 * duplicate, type and range checks on a copy of the document, and installs the copy once all have
 * passed. Defaults have to be loaded first, because files are checked against them: merged into
 * the empty starting document, each top-level member would count as unknown. No lock guards this
 * state.
 */
#include "engine/platform/settings.h"

#include <cmath>
#include <set>
#include <vector>

#include "engine/platform/atomic_file.h"
#include "engine/runtime/log.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// A settings file is a few kilobytes; nothing legitimate comes near these.
constexpr size_t kMaxFileBytes = size_t(1) << 20;
constexpr int kMaxDepth = 32;

// Whether the JSON text nests arrays and objects deeper than `limit`; brackets inside strings do not
// count. Checked before parsing, because copying and merging a parsed tree recurse once per level.
bool NestsDeeperThan(std::string_view text, int limit) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Skips the escaped character, so \" does not end the string. A backslash at the very end
      // moves `i` past the text and the loop stops.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      // With a limit of 2, "[[1]]" passes and "[[[1]]]" is refused at its third bracket.
      if (++depth > limit) return true;
    } else if (c == '}' || c == ']') {
      // Stray closing brackets can take the depth below zero; the parser rejects such text
      // afterwards.
      --depth;
    }
  }
  return false;
}

Json& Doc() {
  static Json doc = Json::object();
  return doc;
}

// A SettingsRange whose path is owned, because the caller's string_view may not outlive
// LoadDefaults.
struct OwnedRange {
  std::string path;
  double min;
  double max;
};

std::vector<OwnedRange>& Ranges() {
  static std::vector<OwnedRange> ranges;
  return ranges;
}

// Parses `text`, refusing a member named twice in one object: the parser would keep the last one
// silently, and a file that says two things is more likely a mistake than a choice. `duplicate` gets
// the dotted path of the first such member. Throws what the parser throws on a syntax error.
Json ParseRefusingDuplicates(std::string_view text, std::string* duplicate) {
  // One open object or array. Arrays get a level as well, although they have no keys, so that
  // every end event pops exactly the level its start event pushed.
  struct Level {
    bool object;
    std::set<std::string> keys;
    std::string key;  // the member being read
  };
  std::vector<Level> levels;
  // Joins the current keys of the enclosing objects and passes over arrays: in
  // {"a":{"b":[{"c":1,"c":2}]}} the repeated member is reported as "a.b.c", without an index.
  auto path = [&levels](const std::string& last) {
    std::string out;
    for (size_t i = 0; i + 1 < levels.size(); ++i)
      if (levels[i].object) out += levels[i].key + ".";
    return out + last;
  };
  Json::parser_callback_t check = [&](int, Json::parse_event_t event, Json& parsed) {
    switch (event) {
      case Json::parse_event_t::object_start: levels.push_back({true, {}, {}}); break;
      case Json::parse_event_t::array_start: levels.push_back({false, {}, {}}); break;
      case Json::parse_event_t::object_end:
      case Json::parse_event_t::array_end:
        if (!levels.empty()) levels.pop_back();
        break;
      case Json::parse_event_t::key:
        if (!levels.empty() && parsed.is_string()) {
          Level& level = levels.back();
          level.key = parsed.get<std::string>();
          // insert() reports false for a key this object already has. Later duplicates do not
          // overwrite the first one found.
          if (!level.keys.insert(level.key).second && duplicate->empty()) *duplicate = path(level.key);
        }
        break;
      case Json::parse_event_t::value: break;
    }
    // Returning true keeps the value in the result; the callback watches the parse and filters
    // nothing.
    return true;
  };
  return Json::parse(text, check);
}

// Prints whole values without a fraction, so that a limit of 5.0 reads "5" in messages where
// dump() would give "5.0"; 0.5 stays "0.5".
std::string Number(double v) {
  if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<int64_t>(v));
  return Json(v).dump();
}

// The first member of `doc` outside its range, described; empty when there is none.
std::string OutOfRange(const Json& doc) {
  for (const OwnedRange& r : Ranges()) {
    const Json* node = &doc;
    std::string_view rest = r.path;
    // Takes one path part per round: "a.b" looks up "a", then "b", and ends with `rest` empty. A
    // missing member or a non-object on the way sets `node` to null, which ends the walk early.
    while (node && !rest.empty()) {
      const size_t dot = rest.find('.');
      auto it = node->is_object() ? node->find(std::string(rest.substr(0, dot))) : node->end();
      node = node->is_object() && it != node->end() ? &*it : nullptr;
      rest = dot == std::string_view::npos ? std::string_view() : rest.substr(dot + 1);
    }
    if (!node || !node->is_number()) continue;
    const double v = node->get<double>();
    // Negated rather than written as two "outside" tests, so that a NaN, which fails every
    // comparison, counts as out of range.
    if (!(v >= r.min && v <= r.max)) {
      return "member '" + r.path + "' is out of range: " + node->dump() + " (allowed: " + Number(r.min) + " to " +
             Number(r.max) + ")";
    }
  }
  return {};
}

// The integer test comes first because is_number() is true for integers too. type_name() calls
// both "number", which would give messages such as "must be a number, not a number".
const char* TypeName(const Json& v) {
  if (v.is_number_integer()) return "whole number";
  if (v.is_number()) return "number";
  return v.type_name();
}

std::string WithArticle(const char* noun) {
  return (std::string_view("aeiou").find(noun[0]) != std::string_view::npos ? "an " : "a ") + std::string(noun);
}

// Not symmetric: `a` is the value in place and `b` the new one. With 3 in place 2.5 is refused,
// with 2.5 in place 3 is accepted. Null on either side fits anything.
bool SameKind(const Json& a, const Json& b) {
  if (a.is_null() || b.is_null()) return true;
  // A member whose default is a whole number stays one; a fractional default takes any number.
  if (a.is_number_integer()) return b.is_number_integer();
  if (a.is_number() && b.is_number()) return true;
  // type() tells signed, unsigned and floating numbers apart, so pairs of numbers have to be
  // settled before this line.
  return a.type() == b.type();
}

// Merges `over` into `base`. Records unknown members in `unknown` and fails on a type conflict.
bool Merge(Json& base, const Json& over, const std::string& prefix, std::vector<std::string>* unknown,
           std::string* error) {
  for (const auto& [key, value] : over.items()) {
    const std::string path = prefix.empty() ? key : prefix + "." + key;
    auto it = base.find(key);
    if (it == base.end()) {
      // An unknown object is taken over whole and recorded once under its own path; the members
      // inside it are not listed.
      unknown->push_back(path);
      base[key] = value;
      continue;
    }
    if (!SameKind(*it, value)) {
      *error = "member '" + path + "' must be " + WithArticle(TypeName(*it)) + ", not " + WithArticle(TypeName(value));
      // Members handled before the conflict stay merged in `base`, so callers must pass a copy
      // they can throw away.
      return false;
    }
    if (it->is_object() && value.is_object()) {
      if (!Merge(*it, value, path, unknown, error)) return false;
    } else {
      *it = value;
    }
  }
  return true;
}

// An empty path gives the whole document. The pointer leads into Doc(), so it must not be kept
// across Set, MergeText or LoadDefaults. A key that contains a dot cannot be reached.
const Json* Find(std::string_view path) {
  const Json* node = &Doc();
  while (!path.empty()) {
    size_t dot = path.find('.');
    std::string_view part = path.substr(0, dot);
    if (!node->is_object()) return nullptr;
    auto it = node->find(std::string(part));
    if (it == node->end()) return nullptr;
    node = &*it;
    if (dot == std::string_view::npos) break;
    path.remove_prefix(dot + 1);
  }
  return node;
}

void LogBadRead(std::string_view path, const Json* v, const char* wanted) {
  if (!v) {
    Debug::LogError("Settings: no member '" + std::string(path) + "'");
  } else {
    Debug::LogError("Settings: member '" + std::string(path) + "' is " + WithArticle(TypeName(*v)) + ", not " + wanted);
  }
}

}  // namespace

// Nothing is replaced until the text has proved to be an object, so a failure keeps the previous
// document and ranges. The defaults are not compared with the ranges here, but each merge checks
// the whole merged document: a default outside its range makes merging fail unless the file
// overrides it.
bool Settings::LoadDefaults(std::string_view defaultsJson, std::string* error, std::span<const SettingsRange> ranges) {
  Json doc = Json::parse(defaultsJson, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) {
    if (error) *error = "the built-in settings are not a JSON object";
    return false;
  }
  std::vector<OwnedRange> owned;
  for (const SettingsRange& r : ranges) owned.push_back({std::string(r.path), r.min, r.max});
  Doc() = std::move(doc);
  Ranges() = std::move(owned);
  return true;
}

bool Settings::MergeFile(const std::string& path, std::string* error) {
  std::string text, readError;
  if (!ReadFile(path, &text, &readError, kMaxFileBytes)) {
    if (error) *error = "settings file: " + readError;
    return false;
  }
  return MergeText(text, path, error);
}

bool Settings::MergeText(std::string_view json, std::string_view source, std::string* error) {
  const std::string src(source);
  if (NestsDeeperThan(json, kMaxDepth)) {
    if (error) *error = "settings file '" + src + "' nests deeper than " + std::to_string(kMaxDepth) + " levels";
    return false;
  }
  Json over;
  std::string duplicate;
  try {
    over = ParseRefusingDuplicates(json, &duplicate);
  } catch (const Json::exception& e) {
    // Syntax errors, and numbers too large for a double (5e555).
    if (error) *error = "settings file '" + src + "' is not valid JSON: " + e.what();
    return false;
  }
  if (!duplicate.empty()) {
    if (error) *error = "settings file '" + src + "' is malformed: member '" + duplicate + "' is given twice";
    return false;
  }
  if (!over.is_object()) {
    if (error) *error = "settings file '" + src + "' must hold a JSON object";
    return false;
  }
  // All merging happens on this copy, so each early return below leaves the live document as it
  // was.
  Json merged = Doc();
  std::vector<std::string> unknown;
  std::string mergeError;
  if (!Merge(merged, over, "", &unknown, &mergeError)) {
    if (error) *error = "settings file '" + src + "': " + mergeError;
    return false;
  }
  if (std::string range = OutOfRange(merged); !range.empty()) {
    if (error) *error = "settings file '" + src + "': " + range;
    return false;
  }
  // Logged after the last check, so a refused file gives its error without warnings about unknown
  // members.
  for (const auto& path : unknown) {
    Debug::LogWarning("Settings: unknown member '" + path + "' in '" + src + "'");
  }
  Doc() = std::move(merged);
  return true;
}

std::string Settings::GetString(std::string_view path, std::string_view fallback) {
  const Json* v = Find(path);
  if (v && v->is_string()) return v->get<std::string>();
  LogBadRead(path, v, "a string");
  return std::string(fallback);
}

int64_t Settings::GetInt(std::string_view path, int64_t fallback) {
  const Json* v = Find(path);
  if (v && v->is_number_integer()) {
    // The parser keeps numbers above INT64_MAX as unsigned, and get<int64_t>() would wrap them:
    // 9223372036854775808 would come back negative.
    if (v->is_number_unsigned() && v->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) {
      LogBadRead(path, v, "an integer in range");
      return fallback;
    }
    return v->get<int64_t>();
  }
  LogBadRead(path, v, "an integer");
  return fallback;
}

double Settings::GetDouble(std::string_view path, double fallback) {
  const Json* v = Find(path);
  if (v && v->is_number()) return v->get<double>();
  LogBadRead(path, v, "a number");
  return fallback;
}

bool Settings::GetBool(std::string_view path, bool fallback) {
  const Json* v = Find(path);
  if (v && v->is_boolean()) return v->get<bool>();
  LogBadRead(path, v, "a boolean");
  return fallback;
}

Json Settings::GetJson(std::string_view path) {
  const Json* v = Find(path);
  return v ? *v : Json();
}

bool Settings::Has(std::string_view path) { return Find(path) != nullptr; }

// Set("a.b", 1) on an empty document creates "a" as null, turns it into an object on the next
// round and stores "b" in it. A non-object on the way is overwritten, and neither type nor range
// is checked.
void Settings::Set(std::string_view path, Json value) {
  Json* node = &Doc();
  for (;;) {
    size_t dot = path.find('.');
    std::string part(path.substr(0, dot));
    if (!node->is_object()) *node = Json::object();
    if (dot == std::string_view::npos) {
      (*node)[part] = std::move(value);
      return;
    }
    node = &(*node)[part];
    path.remove_prefix(dot + 1);
  }
}

// A reference to the live document: later merges and Set calls show through it, whereas GetJson
// returns a copy.
const Json& Settings::Document() { return Doc(); }

}  // namespace engine
