// Colour emoji as pictures: a short UTF-8 sequence (a flag's two regional indicators, one emoji) drawn
// by the colour emoji font (Noto Color Emoji, found through fontconfig) in its own colours. The text
// layout draws coverage only, so pictures that must keep their colours (flags) come from here. While the
// font cache keeps its answers in the user's cache folder, a drawn emoji is kept there too and read
// back by later runs for as long as the font file and the libraries are the same.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/picture.h"

namespace engine::text {

// The emoji at the font's bitmap size (about 136 x 128 pixels for a flag); nothing, with a reason,
// when the font is missing or the sequence draws nothing.
std::optional<Picture> RenderEmoji(std::string_view utf8, std::string* error = nullptr);

// The two regional-indicator letters of a country code ("GB" -> the flag of the United Kingdom);
// empty for anything but two letters A to Z.
std::string RegionalIndicators(std::string_view countryCode);

}  // namespace engine::text
