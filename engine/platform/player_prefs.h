// The key-value preference store: 32-bit integers, 32-bit floats and strings, kept in one JSON file
// ("playerprefs.json") in the persistent data directory. Values keep their type; floats round-trip
// bit for bit. The file is loaded on first use and replaced atomically by Save() (and by the frame
// loop's FlushIfDirty()), so a process killed at any moment leaves the old or the new file. A damaged
// or unreadable file is logged as a warning and read as empty.
//
// A getter of the wrong type returns its default (a key set as a string reads as the default int).
// Changing Application's data directory makes the store write pending changes to the old file and
// read the new directory's file on next use. Main thread use; calls are serialised by a lock.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
 public:
  static constexpr const char* kFileName = "playerprefs.json";

  static void SetInt(std::string_view key, int32_t value);
  static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
  static void SetFloat(std::string_view key, float value);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  // Text that is not valid UTF-8 is stored with its bad bytes replaced by U+FFFD (logged).
  static void SetString(std::string_view key, std::string_view value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});

  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // Writes the store to its file now (also when nothing changed). Failures are logged; returns
  // false on failure.
  static bool Save();
  // Writes the store if anything changed since the last write. Called once per frame by the loop.
  // After a failed write it waits for the next change or Save() before trying again.
  static void FlushIfDirty();
  // Drops the in-memory state without writing; the next use reads the file again (tests).
  static void Reload();

  // Path of the preference file in the current data directory.
  static std::string FilePath();
};

}  // namespace engine
