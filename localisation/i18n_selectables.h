// I18NSelectables: a button's pictures in one language: normal, highlighted, pressed and disabled
// (scene data).
#pragma once
#include "localisation/language_code.h"
#include "engine/render/picture_tools.h"

struct I18NSelectables {
  LanguageCode language = LanguageCode::EN;
  engine::PicturePtr sprite;
  engine::PicturePtr highlightedSprite;
  engine::PicturePtr pressedSprite;
  engine::PicturePtr disabledSprite;
};
