// The builders of the app's pages, one source file each under scene/pages/. The scene calls them in
// the order of the page list in scene/app_scene.cpp.
//
// To plug in a page:
//   1. write scene/pages/<page>.cpp with `void Add<Page>Page(const PageContext& ctx)`: it calls
//      ctx.AddPage(page_name::k<Page>), adds the page component and builds the page with scene/theme.h;
//   2. add its name to core/page_names.h and its line to the page list of scene/app_scene.cpp.
// Pages find one another only through the switcher (by page name); a page that needs another page's
// object at build time looks it up under ctx.framework.pagesHolder (pages are built in list order).
#pragma once
#include "scene/pages/page_context.h"

namespace app {

void AddMainMenuPage(const PageContext& ctx);         // "START"          scene/pages/main_menu.cpp
void AddLanguagesPage(const PageContext& ctx);        // "JĘZYKI"         scene/pages/languages.cpp
void AddAppInfoPage(const PageContext& ctx);          // "APPINFO"        scene/pages/app_info.cpp
void AddSettingsPage(const PageContext& ctx);         // "SETTINGS"       scene/pages/settings.cpp
void AddSettingsLearnPage(const PageContext& ctx);    // "NAUKA START"    scene/pages/settings_learn.cpp
void AddTestStartPage(const PageContext& ctx);        // "TEST START"     scene/pages/test_start.cpp
void AddTablePage(const PageContext& ctx);            // "Tablice"        scene/pages/table.cpp
void AddFluencyGridPage(const PageContext& ctx);      // "SIATKA"         scene/pages/fluency_grid.cpp
void AddLearnPage(const PageContext& ctx);            // "NAUKA"          scene/pages/learn.cpp
void AddLearnSummaryPage(const PageContext& ctx);     // "NAUKA WYNIK"    scene/pages/learn_summary.cpp
void AddTestPage(const PageContext& ctx);             // "TEST"           scene/pages/test.cpp
void AddTestSummaryPage(const PageContext& ctx);      // "TEST WYNIK"     scene/pages/test_summary.cpp
void AddTestAnswersListPage(const PageContext& ctx);  // "TEST LISTA ODPOWIEDZI" scene/pages/test_answers_list.cpp
void AddParentsReportPage(const PageContext& ctx);    // "RODZICE"        scene/pages/parents_report.cpp

}  // namespace app
