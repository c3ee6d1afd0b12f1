#pragma once
// Where the player finds the app's assets (translations, pictures, sounds): the folder named by the
// TT_ASSETS variable, else the installed share folder beside the program's bin folder (named by the
// app's identity, Application::identity().assetFolder), else the assets folder the build tree links
// next to the programs. Resolved once per process, at the first use.

#include <string>

namespace engine {

class AssetRoot {
 public:
  // The asset folder without a trailing slash; empty when none was found (logged once).
  static const std::string& Path();
  // Path() joined with a path relative to it.
  static std::string Resolve(const std::string& relative);
  // The folder chosen for a program in `executableDir` with the given TT_ASSETS value (may be null)
  // and installed folder name (empty: no installed folder is looked for).
  static std::string Find(const std::string& executableDir, const char* assetsVariable,
                          const std::string& installedFolder);
};

}  // namespace engine
