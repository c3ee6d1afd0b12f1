// I18NSprites: the picture a localised image or sprite shows in one language (scene data).
#pragma once
#include "localisation/language_code.h"
#include "engine/render/picture_tools.h"

struct I18NSprites {
  LanguageCode language = LanguageCode::EN;
  engine::PicturePtr image;
};
