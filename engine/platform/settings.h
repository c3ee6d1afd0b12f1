// The settings document: what an engine would keep as scene or build data (addresses, ids, outcomes
// of the SDK stand-ins), as one JSON object. It starts from built-in defaults that the app passes in,
// and a settings file overrides them member by member (nested objects merge, anything else replaces).
// A member the defaults do not have is kept but warned about; a value of another type than its
// default is an error, and so is a member named twice in one object, or a number outside the range
// given for it with the defaults. Values are read by dotted path: GetString("promo.databaseUrl").
// Main thread only.
#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// The numbers a member may take (bounds included), checked whenever a file is merged.
struct SettingsRange {
  std::string_view path;
  double min;
  double max;
};

class Settings {
 public:
  // Replaces the document with `defaultsJson` (a JSON object) and the ranges with `ranges`. False
  // with a description on error.
  static bool LoadDefaults(std::string_view defaultsJson, std::string* error, std::span<const SettingsRange> ranges = {});
  // Merges the JSON object of the file at `path` over the document. A missing, unreadable or
  // malformed file (a member named twice in one object is one), a value of the wrong type or out of
  // its range is an error and leaves the document unchanged.
  static bool MergeFile(const std::string& path, std::string* error);
  // As MergeFile, with the text given; `source` names it in messages.
  static bool MergeText(std::string_view json, std::string_view source, std::string* error);

  // Typed reads by dotted path. A missing member or one of another type logs an error and returns
  // `fallback`. GetInt accepts only integral numbers; GetDouble accepts any number.
  static std::string GetString(std::string_view path, std::string_view fallback = {});
  static int64_t GetInt(std::string_view path, int64_t fallback = 0);
  static double GetDouble(std::string_view path, double fallback = 0.0);
  static bool GetBool(std::string_view path, bool fallback = false);
  // The value at `path` (any JSON type), or null when it is missing (not logged).
  static nlohmann::json GetJson(std::string_view path);
  static bool Has(std::string_view path);

  // Sets a value, creating the objects on the way (tests and demos).
  static void Set(std::string_view path, nlohmann::json value);
  static const nlohmann::json& Document();
};

}  // namespace engine
