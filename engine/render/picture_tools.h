// What the renderer and the UI add to Picture: shared, immutable pictures (PicturePtr; renderers cache a
// texture per picture for as long as it lives, so a picture must not change once shared), SVG
// rasterisation at a chosen size (SDL2_image fits the drawing into width x height keeping its aspect;
// SVG text elements are not drawn), PNG files for
// screenshots, and a tolerant comparison for screenshot tests.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/picture.h"

namespace engine {

using PicturePtr = std::shared_ptr<const Picture>;

inline PicturePtr Share(Picture p) { return std::make_shared<const Picture>(std::move(p)); }

std::optional<Picture> DecodeSvg(std::string_view svg, int width, int height, std::string* error = nullptr);
std::optional<Picture> LoadSvg(const std::string& path, int width, int height, std::string* error = nullptr);

// The picture made at most maxWidth x maxHeight, each side shrunk on its own (a picture drawn stretched
// into a rectangle looks the same at that rectangle's size); each pixel averages the source pixels it
// covers, weighted by their alpha. A picture that fits already comes back as it is.
Picture ScaleDown(const Picture& picture, int maxWidth, int maxHeight);

// Writes the picture as PNG: to a temporary name beside `path`, then renamed over it.
bool SavePng(const Picture& picture, const std::string& path, std::string* error = nullptr);

// The share (0..1) of pixels whose largest channel difference exceeds `channelTolerance` (0..255);
// pictures of different sizes differ completely (1).
double PictureDifference(const Picture& a, const Picture& b, int channelTolerance);

}  // namespace engine
