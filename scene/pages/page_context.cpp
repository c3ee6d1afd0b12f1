#include "scene/pages/page_context.h"

#include "core/page_names.h"
#include "scene/theme.h"
#include "ui/settings/mirror_in_right_to_left.h"

namespace app {

engine::Object* PageContext::AddPage(const std::string& name) const {
  engine::Object* page = AddPageObject(framework, name, name == page_name::kMainMenu);
  theme::Background(page);
  // Every page reads right to left in a right-to-left language.
  page->AddComponent<MirrorInRightToLeft>();
  return page;
}

}  // namespace app
