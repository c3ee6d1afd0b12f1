// The page for parents, page "RODZICE": a back button, the title, the five profiles to choose from and
// the report of the chosen one in a scrolling card.
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "scene/pages/pages.h"
#include "scene/pages/practice_parts.h"
#include "scene/theme.h"
#include "ui/settings/parents_report.h"

namespace app {

namespace {
using engine::Object;
namespace th = theme;
namespace parts = practice_parts;
using theme::Obj;

// The profiles: a row of the page under the top bar, centred, each face with room for its marker.
constexpr int kProfilesRow = parts::kTopBarRow + 1;
constexpr float kProfilesY = 650;
constexpr float kProfileGap = 50;
constexpr float kMarkerOver = 34;  // how much wider than its face the marker of the chosen profile is
}  // namespace

void AddParentsReportPage(const PageContext& ctx) {
  Object* pageObject = ctx.AddPage("RODZICE");
  auto* page = pageObject->AddComponent<ParentsReport>();
  parts::AddBackButton(pageObject, "ReturnBtn")->onClick.AddPersistentListener(page, &ParentsReport::ReturnBtn);
  parts::AddTitle(pageObject, "^reportForParents");

  const float size = th::kMinTarget;
  th::PageRow(pageObject, kProfilesRow, kProfilesY, size + kMarkerOver, kProfileGap)->childAlignment =
      engine::TextAnchor::MiddleCenter;
  for (int i = 0; i < ParentsReport::kProfiles; ++i) {
    engine::Image* face = engine::ui::CreateImage(pageObject, "ShowProfile " + std::to_string(i), engine::Color::white());
    engine::ui::Place(face->rectTransform(), {0, kProfilesY}, {size, size});
    th::InRow(face, kProfilesRow);
    face->sprite = th::Picture("profile_" + std::to_string(i + 1), static_cast<int>(size), static_cast<int>(size));
    auto* button = Obj(face)->AddComponent<engine::Button>();
    button->targetGraphic = face;
    button->onClick.AddPersistentListener(page, &ParentsReport::ShowProfile, i);
    engine::Image* marker =
        th::Icon(Obj(face), "marker", "profile_marker", {0, 0}, {size + kMarkerOver, size + kMarkerOver});
    Obj(marker)->SetActive(false);
    page->markers[static_cast<size_t>(i)] = Obj(marker);
  }

  // The report: one picture at the top of a column that scrolls inside a white card.
  // The card ends above the advert banner, so the report's last lines can be scrolled into sight.
  engine::Image* view = th::Card(pageObject, "reportView", {0, -118}, {1040, 1316});
  auto* scroll = Obj(view)->AddComponent<engine::ScrollRect>();
  engine::RectTransform* viewport = engine::ui::CreateRect(Obj(view), "Viewport");
  engine::ui::Stretch(viewport, 20, 20, 20, 20);
  Obj(viewport)->AddComponent<engine::RectMask2D>();
  engine::RectTransform* content = engine::ui::CreateRect(Obj(viewport), "reportContent");
  content->SetAnchors({0, 1}, {1, 1});
  content->pivot = {0.5f, 1};
  content->anchoredPosition = {0, 0};
  content->sizeDelta = {0, 0};
  engine::Image* chart = engine::ui::CreateImage(Obj(content), "chart", engine::Color::white());
  chart->rectTransform()->SetAnchors({0.5f, 1}, {0.5f, 1});
  chart->rectTransform()->pivot = {0.5f, 1};
  chart->rectTransform()->anchoredPosition = {0, 0};
  scroll->viewport = viewport;
  scroll->content = content;
  scroll->horizontal = false;
  page->scroll = scroll;
  page->content = content;
  page->chart = chart;
  // Shown while the report's picture is made on the worker.
  engine::Text* loading =
      th::Label(Obj(view), "reportLoading", "^loading", th::kBodySize, {0, 540}, {900, 100}, th::kInkSoft);
  Obj(loading)->SetActive(false);
  page->loading = Obj(loading);
}

}  // namespace app
