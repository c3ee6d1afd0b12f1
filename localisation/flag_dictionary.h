// FlagDictionary: a language and its flag picture. The main menu keeps one entry per offered language
// and shows the flag of the current one. A flag may be left to be drawn when it is first shown
// (`draw`), as drawing all of them would hold up the start.
#pragma once
#include <functional>

#include "engine/render/picture_tools.h"
#include "localisation/language_code.h"

struct FlagDictionary {
  LanguageCode language = LanguageCode::EN;
  engine::PicturePtr flag;
  std::function<engine::PicturePtr()> draw;

  // The flag, drawn now if it was left for later.
  const engine::PicturePtr& Flag() {
    if (!flag && draw) flag = draw();
    return flag;
  }
};
