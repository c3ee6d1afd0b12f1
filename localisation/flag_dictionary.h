// FlagDictionary: a language and its flag picture. The main menu keeps one entry per offered language
// and shows the flag of the current one.
#pragma once
#include "localisation/language_code.h"
#include "engine/render/picture_tools.h"

struct FlagDictionary {
  LanguageCode language = LanguageCode::EN;
  engine::PicturePtr flag;
};
