/*
 * Picks the software or the accelerated renderer and words the reason for it.
 * CurrentRendererEnvironment collects the facts and ChooseRenderer decides from its argument
 * alone, so any environment can be tried on it. The order of its checks is the precedence:
 * TT_RENDERER, then the GL variables, then the device.
 */
#include "engine/render/renderer_choice.h"

#include <cstdlib>
#include <filesystem>

namespace engine {
namespace {
// An unset variable reads as empty. The view points into the process environment, so it must be
// used before that variable changes.
std::string_view Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string_view(v) : std::string_view();
}

bool IsSoftwareGalliumDriver(std::string_view d) { return d == "llvmpipe" || d == "softpipe" || d == "swr"; }
}  // namespace

RendererChoice ChooseRenderer(const RendererEnvironment& env) {
  if (env.forced == "software") return {true, "TT_RENDERER=software"};
  if (env.forced == "gpu") return {false, "TT_RENDERER=gpu"};
  // An unrecognised value decides nothing; it is only mentioned ahead of the reason found below.
  std::string unknown;
  if (!env.forced.empty() && env.forced != "auto") {
    unknown = "TT_RENDERER=" + std::string(env.forced) + " is not software, gpu or auto; ";
  }
  if (!env.softwareGl.empty() && env.softwareGl != "0") {
    return {true, unknown + "GL forced to software (LIBGL_ALWAYS_SOFTWARE)"};
  }
  if (IsSoftwareGalliumDriver(env.galliumDriver)) {
    return {true, unknown + "GL forced to software (GALLIUM_DRIVER=" + std::string(env.galliumDriver) + ")"};
  }
  if (!env.gpuDevice) return {true, unknown + "no GPU device, GL would be a software rasteriser"};
  return {false, unknown + "GPU device found"};
}

RendererEnvironment CurrentRendererEnvironment() {
  RendererEnvironment env;
  env.forced = Env("TT_RENDERER");
  env.softwareGl = Env("LIBGL_ALWAYS_SOFTWARE");
  env.galliumDriver = Env("GALLIUM_DRIVER");
  std::error_code ec;
  // With the error code, a missing /dev/dri ends the loop instead of throwing, leaving gpuDevice
  // false.
  for (std::filesystem::directory_iterator it("/dev/dri", ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().filename().string().starts_with("renderD")) {
      env.gpuDevice = true;
      break;
    }
  }
  return env;
}

}  // namespace engine
