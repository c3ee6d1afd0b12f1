// The flag pictures of the app's languages: country flags from the colour emoji font, Catalonia's four
// red stripes on yellow from assets/pictures/flag_ca.svg. Drawn once per language and shared.
#pragma once
#include <vector>

#include "localisation/language_code.h"
#include "engine/render/picture_tools.h"
#include "localisation/flag_dictionary.h"

namespace app {

// Null (logged once) when the flag cannot be drawn.
engine::PicturePtr FlagPicture(LanguageCode code);
// One entry per LanguageCode, in code order, each flag drawn when it is first shown.
std::vector<FlagDictionary> AllFlags();

}  // namespace app
