// Build helper for the package: draws the app's SVG icon as PNG at the sizes of the hicolor icon theme.
// usage: render_icon ICON.svg OUTDIR SIZE...   (writes OUTDIR/SIZE.png for each SIZE)
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/render/picture_tools.h"

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: render_icon ICON.svg OUTDIR SIZE...\n");
    return 2;
  }
  for (int i = 3; i < argc; ++i) {
    int size = std::atoi(argv[i]);
    std::string error;
    auto picture = engine::LoadSvg(argv[1], size, size, &error);
    std::string out = std::string(argv[2]) + "/" + argv[i] + ".png";
    if (!picture || !engine::SavePng(*picture, out, &error)) {
      std::fprintf(stderr, "render_icon: %s: %s\n", out.c_str(), error.c_str());
      return 1;
    }
  }
  return 0;
}
