#include "scene/app_scene.h"

#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"
#include "scene/ads_scene.h"
#include "scene/framework_scene.h"
#include "scene/i18n_scene.h"
#include "scene/pages/pages.h"
#include "scene/pages/settings_parts.h"
#include "scene/promo_scene.h"
#include "scene/services_scene.h"
#include "scene/theme.h"

namespace app {

namespace {

using PageBuilder = void (*)(const PageContext&);

// The app's pages, added under Canvas/GUI/Pages in this order; one line per page (see
// scene/pages/pages.h for how a page plugs in). The first page shown is "START". A page that is not
// built yet is simply absent: asking for it logs "<name> nie istnieje" and the menu stays.
constexpr PageBuilder kPages[] = {
    &AddMainMenuPage,         // "START"
    &AddLanguagesPage,        // "JĘZYKI"
    &AddAppInfoPage,          // "APPINFO"
    &AddSettingsPage,         // "SETTINGS"
    &AddSettingsLearnPage,    // "NAUKA START"
    &AddTestStartPage,        // "TEST START"
    &AddTablePage,            // "Tablice"
    &AddFluencyGridPage,      // "SIATKA"
    &AddLearnPage,            // "NAUKA"
    &AddLearnSummaryPage,     // "NAUKA WYNIK"
    &AddTestPage,             // "TEST"
    &AddTestSummaryPage,      // "TEST WYNIK"
    &AddTestAnswersListPage,  // "TEST LISTA ODPOWIEDZI"
    &AddParentsReportPage,    // "RODZICE"
};

}  // namespace

void BuildAppScene(engine::Scene& scene) {
  // Long-lived services live under one root that survives reloads; a reload finds it and keeps it.
  engine::Object* services = FindOrCreateServices(scene);
  engine::Object* canvas = engine::ui::CreateCanvas(scene);
  ScreenFramework framework = AddScreenFramework(*canvas);
  AskForBannerOnPageChange(*framework.manager);

  // Components whose routines must go on while their page is hidden (progress fills) live here,
  // beside the pages, always active.
  engine::Object* persistent = &engine::ui::CreateRect(canvas, "Persistent")->gameObject();
  PageContext ctx{scene, *canvas, framework, *services, *persistent};
  for (PageBuilder build : kPages) build(ctx);
}

std::vector<engine::PictureCache::Key> StartPictures() {
  // Name and size as the page builders ask for them (a test checks the first frame decodes nothing).
  static const struct {
    const char* name;
    int width;
    int height = width;
  } kPictures[] = {
      // the main menu, in the order its builder asks
      {"profile_1", 150},
      {"profile_2", 150},
      {"profile_3", 150},
      {"profile_4", 150},
      {"profile_5", 150},
      {"mode_multiplication", 300},
      {"mode_division", 300},
      {"profile_marker", 184},
      {"icon_settings", 92},
      {"sign_times", 125},
      {"sign_divide", 125},
      {"icon_learn", 120},
      {"icon_test", 120},
      {"icon_tables", 110},
      {"icon_info", 92},
      {"icon_share", 92},
      {"icon_more_apps", 92},
      {"icon_no_ads", 92},
      // the parents' report page draws its profile buttons when it is built
      {"profile_1", 130},
      {"profile_2", 130},
      {"profile_3", 130},
      {"profile_4", 130},
      {"profile_5", 130},
      // the settings pages' fields that cannot be edited
      {"field_off", static_cast<int>(settings_parts::kFieldSize.x), static_cast<int>(settings_parts::kFieldSize.y)},
  };
  std::vector<engine::PictureCache::Key> keys;
  for (const auto& p : kPictures) keys.push_back(theme::PictureKey(p.name, p.width, p.height));
  return keys;
}

}  // namespace app
