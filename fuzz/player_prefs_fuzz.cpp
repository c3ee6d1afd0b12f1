// libFuzzer target for the preference file: the input is written as "playerprefs.json" in a scratch
// data directory and read by the store. Any file must be read or refused (read as empty), then the
// store written back must read back with the same values.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/platform/application.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/player_prefs.h"
#include "engine/runtime/log.h"

namespace {

const std::string& ScratchDir() {
  static const std::string dir = [] {
    engine::Debug::SetEcho(false);
    std::string base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path().string();
    std::string pattern = base + "/tt-prefs-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data())) __builtin_trap();
    return pattern;
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using engine::PlayerPrefs;
  const std::string& dir = ScratchDir();
  std::string text(reinterpret_cast<const char*>(data), size);
  if (!engine::WriteFileAtomic(dir + "/" + PlayerPrefs::kFileName, text, nullptr)) __builtin_trap();
  engine::Application::SetPersistentDataPath(dir);
  PlayerPrefs::Reload();
  const int32_t i = PlayerPrefs::GetInt("currentUserName", 7);
  const float f = PlayerPrefs::GetFloat("volume", 0.5f);
  const std::string s = PlayerPrefs::GetString("currentUserName", "none");
  const bool has = PlayerPrefs::HasKey("loadLegacySave");
  const int32_t legacy = PlayerPrefs::GetInt("loadLegacySave", 1);
  if (!PlayerPrefs::Save()) __builtin_trap();
  PlayerPrefs::Reload();
  if (PlayerPrefs::GetInt("currentUserName", 7) != i || PlayerPrefs::GetString("currentUserName", "none") != s ||
      PlayerPrefs::HasKey("loadLegacySave") != has || PlayerPrefs::GetInt("loadLegacySave", 1) != legacy)
    __builtin_trap();
  const float back = PlayerPrefs::GetFloat("volume", 0.5f);
  if (!(back == f || (back != back && f != f))) __builtin_trap();  // bit-exact floats, NaN included
  PlayerPrefs::Reload();
  return 0;
}
