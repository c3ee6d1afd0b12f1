#include "scene/pages/page_context.h"

#include "core/page_names.h"
#include "scene/theme.h"

namespace app {

engine::Object* PageContext::AddPage(const std::string& name) const {
  engine::Object* page = AddPageObject(framework, name, name == page_name::kMainMenu);
  theme::Background(page);
  return page;
}

}  // namespace app
