// The more-apps pop-up: a dimmed backdrop, a card with the title, the scrolling list of banners (one
// item per banner, made from a template by MoreAppsView) and a close button. The main menu opens it
// from its more-apps button.
#pragma once
#include <string>

class MoreAppsView;

namespace engine {
class Object;
}

namespace app {

// Builds the pop-up, inactive, as the last child of `parent` (so that it draws over it).
MoreAppsView* AddMoreAppsPrompt(engine::Object* parent, const std::string& name = "moreAppPrompt");

}  // namespace app
