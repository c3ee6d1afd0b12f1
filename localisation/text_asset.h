// TextAsset: a text resource as the scene assigns it (the translation file): its name and its text,
// or no text when it could not be read.
#pragma once
#include <optional>
#include <string>

struct TextAsset {
  std::string name;                 // the file it came from, for messages
  std::optional<std::string> text;  // absent when the resource is missing or unreadable

  // Reads the whole file at `path` (bytes as they are).
  static TextAsset FromFile(const std::string& path);
  static TextAsset FromText(std::string name, std::string text);
};
