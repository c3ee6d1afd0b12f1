// What the lesson settings page and the test start page share: the page body (header, picture,
// settings button, start button, the panel of ranges with room for the page's own rows at its end).
#pragma once
#include <string>

#include "scene/pages/page_context.h"
#include "scene/theme.h"

class SettingsLearn;

namespace app {

struct StartPageLook {
  std::string titleKey;
  std::string picture;
  std::string startIcon;
  theme::ButtonStyle startStyle;
};

// Builds the body of `page` on `pageObj` and returns the settings panel (hidden), whose rows after the
// four of the ranges are the caller's: `extraRows` more, each begun by settings_parts::RowLabel.
engine::Object* BuildStartPage(const PageContext& ctx, engine::Object* pageObj, SettingsLearn* page,
                               const StartPageLook& look, int extraRows);

}  // namespace app
