// TextAsset: a text resource as the scene assigns it (the translation file): its name and its text,
// or no text when it could not be read.
#pragma once
#include <cstddef>
#include <optional>
#include <string>

struct TextAsset {
  std::string name;                 // the file it came from, for messages
  std::optional<std::string> text;  // absent when the resource is missing or unreadable
  std::string error;                // why there is no text, when read from a file

  // The shipped translation file is about 40 KB; a file above this cap is refused.
  static constexpr size_t kMaxFileBytes = size_t(16) << 20;

  // Reads the whole file at `path` (bytes as they are). A file that is missing, not a regular file
  // or larger than kMaxFileBytes gives no text and the reason in `error`.
  static TextAsset FromFile(const std::string& path);
  static TextAsset FromText(std::string name, std::string text);
};
