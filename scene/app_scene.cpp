#include "scene/app_scene.h"

#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"
#include "scene/ads_scene.h"
#include "scene/framework_scene.h"
#include "scene/i18n_scene.h"
#include "scene/pages/pages.h"
#include "scene/promo_scene.h"
#include "scene/services_scene.h"

namespace app {

namespace {

using PageBuilder = void (*)(const PageContext&);

// The app's pages, added under Canvas/GUI/Pages in this order; one line per page (see
// scene/pages/pages.h for how a page plugs in). The first page shown is "START". A page that is not
// built yet is simply absent: asking for it logs "<name> nie istnieje" and the menu stays.
constexpr PageBuilder kPages[] = {
    &AddMainMenuPage,  // "START"
    &AddLanguagesPage,  // "JĘZYKI"
    &AddAppInfoPage,  // "APPINFO"
    &AddSettingsPage,  // "SETTINGS"
    &AddSettingsLearnPage,  // "NAUKA START"
    &AddTestStartPage,  // "TEST START"
    &AddTablePage,  // "Tablice"
    &AddFluencyGridPage,  // "SIATKA"
    &AddLearnPage,  // "NAUKA"
    &AddLearnSummaryPage,  // "NAUKA WYNIK"
    &AddTestPage,  // "TEST"
    &AddTestSummaryPage,  // "TEST WYNIK"
    &AddTestAnswersListPage,  // "TEST LISTA ODPOWIEDZI"
    &AddParentsReportPage,  // "RODZICE"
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

}  // namespace app
