/*
 * Fills a TextAsset from a file or from a given string.
 */
#include "localisation/text_asset.h"

#include "engine/platform/atomic_file.h"

TextAsset TextAsset::FromFile(const std::string& path) {
  TextAsset asset;
  asset.name = path;
  std::string text;
  // Reading into a local keeps asset.text unset on failure, rather than present but empty.
  if (!engine::ReadFile(path, &text, &asset.error, kMaxFileBytes)) return asset;
  asset.text = std::move(text);
  return asset;
}

TextAsset TextAsset::FromText(std::string name, std::string text) {
  TextAsset asset;
  asset.name = std::move(name);
  asset.text = std::move(text);
  return asset;
}
