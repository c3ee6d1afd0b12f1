// Which SDL renderer the window draws with. A GL renderer on top of a software rasteriser (Mesa's
// llvmpipe on a machine without a GPU) costs tens of megabytes and a dozen threads for nothing that SDL's
// own software renderer does not do as fast, so the accelerated renderer is used only where a GPU device
// exists and software GL is not forced. The variable TT_RENDERER ("software" or "gpu") forces either.
#pragma once
#include <string>
#include <string_view>

namespace engine {

struct RendererChoice {
  bool software = true;
  std::string reason;  // for the log: why this renderer
};

struct RendererEnvironment {
  std::string_view forced;         // TT_RENDERER: "software", "gpu", "auto" or empty
  std::string_view softwareGl;     // LIBGL_ALWAYS_SOFTWARE
  std::string_view galliumDriver;  // GALLIUM_DRIVER
  bool gpuDevice = false;          // a GPU render node is present
};

RendererChoice ChooseRenderer(const RendererEnvironment& env);
// The environment of this process: its variables and whether a DRM render node (/dev/dri/renderD*) exists.
RendererEnvironment CurrentRendererEnvironment();

}  // namespace engine
