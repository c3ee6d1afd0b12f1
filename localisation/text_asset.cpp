#include "localisation/text_asset.h"

#include <fstream>
#include <sstream>

TextAsset TextAsset::FromFile(const std::string& path) {
  TextAsset asset;
  asset.name = path;
  std::ifstream in(path, std::ios::binary);
  if (!in) return asset;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) return asset;
  asset.text = std::move(buffer).str();
  return asset;
}

TextAsset TextAsset::FromText(std::string name, std::string text) {
  TextAsset asset;
  asset.name = std::move(name);
  asset.text = std::move(text);
  return asset;
}
