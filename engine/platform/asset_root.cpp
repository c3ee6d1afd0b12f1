/*
 * Chooses one folder as the root for asset files and joins relative names to it. Path() does the
 * search inside a function-local static: it collects the program's own folder, the environment
 * value and the app's folder name, and hands them to Find, which tries candidates in order.
 * Resolve() goes through Path(), so the first call of either fixes the answer and a later change
 * of the environment has no effect.
 */
#include "engine/platform/asset_root.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/platform/application.h"
#include "engine/runtime/log.h"

namespace engine {

namespace {

// The error_code overload does not throw on a file system error, so a missing or unreadable
// candidate just counts as no directory.
bool IsDirectory(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_directory(p, ec);
}

std::string ExecutableDir() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.parent_path().string();
}

}  // namespace

std::string AssetRoot::Find(const std::string& executableDir, const char* assetsVariable,
                            const std::string& installedFolder) {
  // A non-empty variable wins at once and is not checked for existence.
  if (assetsVariable != nullptr && *assetsVariable != '\0') return assetsVariable;
  if (executableDir.empty()) return {};
  const std::filesystem::path dir(executableDir);
  // Installed: <prefix>/bin/<program> with <prefix>/share/<installedFolder>; in the build tree the
  // programs sit in the build folder or one folder below it (tests/, bench/).
  std::vector<std::filesystem::path> candidates = {dir / "assets", dir / ".." / "assets"};
  // Goes to the front so that an installed folder is tried before the build tree's. For /usr/bin
  // and "app" it is /usr/bin/../share/app, returned as /usr/share/app.
  if (!installedFolder.empty()) candidates.insert(candidates.begin(), dir / ".." / "share" / installedFolder);
  for (const auto& candidate : candidates) {
    if (IsDirectory(candidate)) return candidate.lexically_normal().string();
  }
  return {};
}

const std::string& AssetRoot::Path() {
  static const std::string path = [] {
    std::string found = Find(ExecutableDir(), std::getenv("TT_ASSETS"), Application::identity().assetFolder);
    while (found.size() > 1 && found.back() == '/') found.pop_back();
    if (found.empty())
      Debug::LogError("No asset directory found: set TT_ASSETS to the folder that holds translations.csv");
    return found;
  }();
  return path;
}

std::string AssetRoot::Resolve(const std::string& relative) { return Path() + "/" + relative; }

}  // namespace engine
