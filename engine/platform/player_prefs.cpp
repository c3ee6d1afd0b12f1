/*
 * Keeps typed values in an in-memory map behind a lock and mirrors them to a JSON file. Calls that
 * read or change values take the lock, let EnsureLoaded bring the map in line with the current
 * data directory, and then touch the map; a change just sets `dirty`. Save and FlushIfDirty send
 * the map through Serialise to disk, and a load comes back through Parse.
 */
#include "engine/platform/player_prefs.h"

#include <bit>
#include <cstdio>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <variant>

#include "engine/platform/application.h"
#include "engine/platform/atomic_file.h"
#include "engine/runtime/log.h"

namespace engine {
namespace {

using Value = std::variant<int32_t, float, std::string>;
using Json = nlohmann::json;

struct Store {
  std::mutex mutex;
  // The transparent comparator lets the getters look up a string_view without building a string.
  std::map<std::string, Value, std::less<>> values;
  bool loaded = false;
  unsigned generation = 0;  // Application::dataPathGeneration() the store was loaded for
  // Set by EnsureLoaded and kept until the next load, so after a directory change it still names
  // the old file that pending changes belong to.
  std::string path;
  bool dirty = false;
  // Keeps FlushIfDirty from retrying a failing write every frame. A change, a successful write or
  // a fresh load clears it.
  bool lastWriteFailed = false;
};

Store& S() {
  static Store store;
  return store;
}

std::string HexBits(float f) {
  // Ten characters and the terminator: 1.0f gives "0x3f800000".
  char buf[11];
  std::snprintf(buf, sizeof buf, "0x%08x", std::bit_cast<uint32_t>(f));
  return buf;
}

// Reads back what HexBits writes, also with upper-case digits. The fixed length of ten leaves
// eight digits of four bits, which fill the 32 bits exactly. `*bits` is untouched on failure.
bool ParseHexBits(const std::string& text, uint32_t* bits) {
  if (text.size() != 10 || text[0] != '0' || text[1] != 'x') return false;
  uint32_t v = 0;
  for (size_t i = 2; i < text.size(); ++i) {
    char c = text[i];
    uint32_t d;
    if (c >= '0' && c <= '9') d = static_cast<uint32_t>(c - '0');
    else if (c >= 'a' && c <= 'f') d = static_cast<uint32_t>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F') d = static_cast<uint32_t>(c - 'A' + 10);
    else return false;
    v = (v << 4) | d;
  }
  *bits = v;
  return true;
}

// dump() throws on invalid UTF-8, so keys and strings must be valid before they enter the map:
// SetValue and SetString pass them through ValidUtf8, and text from a file has been checked by the
// JSON parser.
std::string Serialise(const std::map<std::string, Value, std::less<>>& values) {
  Json entries = Json::object();
  for (const auto& [key, value] : values) {
    Json e;
    if (auto* i = std::get_if<int32_t>(&value)) {
      e = {{"type", "int"}, {"value", *i}};
    } else if (auto* f = std::get_if<float>(&value)) {
      // The bits are what is read back; the number is there for people reading the file (JSON has
      // no NaN or infinity, so those show as null).
      e = {{"type", "float"}, {"value", static_cast<double>(*f)}, {"bits", HexBits(*f)}};
    } else {
      e = {{"type", "string"}, {"value", std::get<std::string>(value)}};
    }
    entries[key] = std::move(e);
  }
  Json doc = {{"version", 1}, {"entries", std::move(entries)}};
  return doc.dump(2) + "\n";
}

// Parses the file's text; false with a reason when the document as a whole is unusable. Single bad
// entries are skipped with a warning.
bool Parse(const std::string& text, std::map<std::string, Value, std::less<>>* out, std::string* reason) {
  Json doc = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    *reason = "not valid JSON";
    return false;
  }
  if (!doc.is_object() || !doc.contains("entries") || !doc["entries"].is_object()) {
    *reason = "no \"entries\" object";
    return false;
  }
  for (const auto& [key, e] : doc["entries"].items()) {
    bool ok = false;
    if (e.is_object() && e.contains("type") && e["type"].is_string() && e.contains("value")) {
      const std::string type = e["type"].get<std::string>();
      const Json& v = e["value"];
      if (type == "int" && v.is_number_integer()) {
        int64_t n = v.get<int64_t>();
        if (n >= INT32_MIN && n <= INT32_MAX) {
          (*out)[key] = static_cast<int32_t>(n);
          ok = true;
        }
      } else if (type == "float") {
        uint32_t bits = 0;
        // Valid "bits" win over "value": an entry with value 2.5 and bits "0x3f800000" reads as
        // 1.0, so a hand edit must change or remove the bits. Trying them first also lets NaN
        // load, whose "value" is null.
        if (e.contains("bits") && e["bits"].is_string() && ParseHexBits(e["bits"].get<std::string>(), &bits)) {
          (*out)[key] = std::bit_cast<float>(bits);
          ok = true;
        } else if (v.is_number()) {
          (*out)[key] = v.get<float>();
          ok = true;
        }
      } else if (type == "string" && v.is_string()) {
        (*out)[key] = v.get<std::string>();
        ok = true;
      }
    }
    if (!ok) Debug::LogWarning("PlayerPrefs: skipping the unreadable entry \"" + key + "\"");
  }
  return true;
}

// The caller holds s.mutex. On failure `dirty` stays set, so the changes remain pending for Save()
// or for the flush after the next change.
bool WriteLocked(Store& s) {
  std::string error;
  if (!s.path.empty() && WriteFileAtomic(s.path, Serialise(s.values), &error)) {
    s.dirty = false;
    s.lastWriteFailed = false;
    return true;
  }
  Debug::LogError("PlayerPrefs: cannot save preferences: " + (s.path.empty() ? "no data directory" : error));
  s.lastWriteFailed = true;
  return false;
}

// Makes sure the store reflects the current data directory's file.
void EnsureLoaded(Store& s) {
  const unsigned generation = Application::dataPathGeneration();
  if (s.loaded && s.generation == generation) return;
  // Has to come before the reset below, while `path` and `values` still belong to the old
  // directory.
  if (s.loaded && s.dirty) WriteLocked(s);  // keep changes made under the old directory

  s.values.clear();
  s.dirty = false;
  s.lastWriteFailed = false;
  // Set before the file is read, so a missing or damaged file is not tried again on every call.
  // The store then stays empty but not dirty, and the frame loop's flush leaves the file on disk
  // alone until a value changes.
  s.loaded = true;
  s.generation = generation;
  std::string dirError;
  if (!Application::EnsurePersistentDataPath(&dirError)) Debug::LogError("PlayerPrefs: " + dirError);
  s.path = Application::persistentDataPath() + "/" + PlayerPrefs::kFileName;
  RemoveStaleTempFiles(s.path);

  std::error_code ec;
  if (!std::filesystem::exists(s.path, ec)) return;  // first start: nothing stored yet
  std::string text, error;
  // A handful of keys; a larger file is not the store's own.
  constexpr size_t kMaxFileBytes = size_t(1) << 20;
  if (!ReadFile(s.path, &text, &error, kMaxFileBytes)) {
    Debug::LogWarning("PlayerPrefs: the preference file cannot be read (" + error +
                      "); starting with empty preferences");
    return;
  }
  // Parsed into a local map, so that an exception halfway leaves the store empty rather than
  // partly filled.
  std::map<std::string, Value, std::less<>> values;
  std::string reason;
  try {
    if (!Parse(text, &values, &reason)) {
      Debug::LogWarning("PlayerPrefs: the preference file '" + s.path + "' is damaged (" + reason +
                        "); starting with empty preferences");
      return;
    }
  } catch (const std::exception& e) {
    Debug::LogWarning("PlayerPrefs: the preference file '" + s.path + "' is damaged (" + e.what() +
                      "); starting with empty preferences");
    return;
  }
  s.values = std::move(values);
}

// Uses a trial dump() as the UTF-8 check, since it throws type_error on a bad byte. Valid text
// comes back unchanged.
std::string ValidUtf8(std::string_view text) {
  try {
    (void)Json(std::string(text)).dump();
    return std::string(text);
  } catch (const nlohmann::json::type_error&) {
  }
  // The repaired text comes out as a quoted, escaped JSON string, so it is parsed once more to get
  // the plain text back.
  std::string dumped = Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
  Debug::LogWarning("PlayerPrefs: a string value is not valid UTF-8; bad bytes were replaced");
  return Json::parse(dumped).get<std::string>();
}

// Sets `dirty` just when the stored value really changes, so setting the same value every frame
// causes no writes. A value of another type under the same key is replaced, type included.
template <typename T>
void SetValue(std::string_view key, T value) {
  Store& s = S();
  std::lock_guard lock(s.mutex);
  EnsureLoaded(s);
  std::string k = ValidUtf8(key);
  auto it = s.values.find(k);
  if (it != s.values.end()) {
    // Compare floats by bits: 0.0 and -0.0 differ, and NaN equals itself.
    if (auto* old = std::get_if<T>(&it->second)) {
      bool same;
      if constexpr (std::is_same_v<T, float>) same = std::bit_cast<uint32_t>(*old) == std::bit_cast<uint32_t>(value);
      else same = *old == value;
      // Leaves lastWriteFailed alone too: repeating an unchanged value does not make the frame
      // loop retry a failed write.
      if (same) return;
    }
    it->second = std::move(value);
  } else {
    s.values.emplace(std::move(k), std::move(value));
  }
  s.dirty = true;
  s.lastWriteFailed = false;
}

template <typename T>
T GetValue(std::string_view key, T defaultValue) {
  Store& s = S();
  std::lock_guard lock(s.mutex);
  EnsureLoaded(s);
  auto it = s.values.find(key);
  if (it == s.values.end()) return defaultValue;
  // Copied while the lock is held, so the result does not depend on later changes to the map.
  if (auto* v = std::get_if<T>(&it->second)) return *v;
  return defaultValue;
}

}  // namespace

void PlayerPrefs::SetInt(std::string_view key, int32_t value) { SetValue<int32_t>(key, value); }
int32_t PlayerPrefs::GetInt(std::string_view key, int32_t defaultValue) { return GetValue<int32_t>(key, defaultValue); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { SetValue<float>(key, value); }
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return GetValue<float>(key, defaultValue); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  SetValue<std::string>(key, ValidUtf8(value));
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  return GetValue<std::string>(key, std::string(defaultValue));
}

bool PlayerPrefs::HasKey(std::string_view key) {
  Store& s = S();
  std::lock_guard lock(s.mutex);
  EnsureLoaded(s);
  return s.values.find(key) != s.values.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
  Store& s = S();
  std::lock_guard lock(s.mutex);
  EnsureLoaded(s);
  auto it = s.values.find(key);
  // Deleting an absent key leaves the store clean and causes no write.
  if (it == s.values.end()) return;
  s.values.erase(it);
  s.dirty = true;
  s.lastWriteFailed = false;
}

void PlayerPrefs::DeleteAll() {
  Store& s = S();
  std::lock_guard lock(s.mutex);
  EnsureLoaded(s);
  if (s.values.empty()) return;
  // Empties just the memory; the file keeps its entries until the next write.
  s.values.clear();
  s.dirty = true;
  s.lastWriteFailed = false;
}

// Ignores `dirty` and lastWriteFailed, which makes it the way to force another try after a failed
// write.
bool PlayerPrefs::Save() {
  Store& s = S();
  std::lock_guard lock(s.mutex);
  EnsureLoaded(s);
  return WriteLocked(s);
}

void PlayerPrefs::FlushIfDirty() {
  Store& s = S();
  std::lock_guard lock(s.mutex);
  // Without the `loaded` test the frame loop would go on to compare generations for a store nobody
  // has used yet.
  if (!s.loaded || !s.dirty || s.lastWriteFailed) return;
  if (s.generation != Application::dataPathGeneration()) {
    EnsureLoaded(s);  // writes the pending changes to the old directory's file
    return;
  }
  WriteLocked(s);
}

// EnsureLoaded writes pending changes just for a store that is loaded and dirty; clearing both
// flags is what discards them. `path` and `generation` keep their old values until the next load
// sets them.
void PlayerPrefs::Reload() {
  Store& s = S();
  std::lock_guard lock(s.mutex);
  s.loaded = false;
  s.values.clear();
  s.dirty = false;
  s.lastWriteFailed = false;
}

// Asks Application rather than the store, without lock or load: right after a directory change it
// names the new file while the store still holds the old one's values.
std::string PlayerPrefs::FilePath() { return Application::persistentDataPath() + "/" + kFileName; }

}  // namespace engine
