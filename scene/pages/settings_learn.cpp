// The lesson settings, page "NAUKA START", and what the test start page shares with it: the header, a
// big picture of the activity, the settings button that opens the panel of ranges, and the big start
// button. The panel (rows of factor ranges, the product range and the page's own rows) lies over the
// picture while open; the content rises above the on-screen keyboard while a field is edited.
#include "core/page_names.h"
#include "scene/pages/start_page_parts.h"

#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "scene/pages/pages.h"
#include "scene/pages/settings_parts.h"
#include "scene/theme.h"
#include "ui/framework/page_scroller.h"
#include "ui/settings/settings_learn.h"

namespace app {
namespace {
namespace th = theme;
namespace sp = settings_parts;
using engine::Object;

using theme::Obj;
}  // namespace

std::vector<float> StartPanelRows(int count) {
  std::vector<float> ys;
  const float step = sp::kRowHeight + 24;
  for (int i = 0; i < count; ++i) ys.push_back(((count - 1) / 2.0f - i) * step);
  return ys;
}

Object* BuildStartPage(const PageContext& ctx, Object* pageObj, SettingsLearn* page, const StartPageLook& look,
                       int extraRows) {
  engine::RectTransform* contentRect = engine::ui::CreateRect(pageObj, "Content");
  engine::ui::Stretch(contentRect);
  Object* content = Obj(contentRect);
  (void)ctx;

  page->_backBtn = sp::Header(content, look.titleKey);
  engine::Image* disc = th::Card(content, "Picture", {0, 330}, {560, 560}, look.startStyle.face, 280);
  disc->raycastTarget = false;
  th::Icon(Obj(disc), "Icon", look.picture, {0, 0}, {380, 380});

  th::BigButton settings =
      th::MakeBigButton(content, "SettingsBtn", "^settings", {0, -250}, {640, 150}, th::PlainStyle(), "icon_settings");
  // The panel covers the button while open; the page shows it again when the panel closes.
  settings.button->onClick.AddPersistentListener(Obj(settings.button), &Object::SetActive, false);
  page->_settingsBtn = settings.button;

  th::BigButton start =
      th::MakeBigButton(content, "StartBtn", "^start", {0, -540}, {860, 200}, look.startStyle, look.startIcon);
  page->_startBtn = start.button;

  // The panel: factor ranges, product range, then the page's own rows.
  const int rows = 4 + extraRows;
  const std::vector<float> y = StartPanelRows(rows);
  const float h = rows * sp::kRowHeight + (rows - 1) * 24 + 40;
  const float centerY = 700 - h / 2;  // hangs from just below the header
  engine::Image* panel = th::Card(content, "settingsPanel", {0, centerY}, {1032, h});
  Object* p = Obj(panel);
  sp::RangeRow a = sp::FactorRow(p, "FirstNumber", "^firstNumber", y[0], "factorAMinValueInputField",
                                 "factorAMaxValueInputField");
  sp::RangeRow b = sp::FactorRow(p, "SecondNumber", "^secondNumber", y[1], "factorBMinValueInputField",
                                 "factorBMaxValueInputField");
  page->factorAMinValueInputField = a.min;
  page->factorAMaxValueInputField = a.max;
  page->factorBMinValueInputField = b.min;
  page->factorBMaxValueInputField = b.max;
  sp::ProductRange r = sp::ProductRangeRows(p, y[2], y[3]);
  page->additionalRangeToogle = r.toggle;
  page->productFromInput = r.from;
  page->productToInput = r.to;
  page->productFromTextActive = r.fromTextActive;
  page->productToTextActive = r.toTextActive;
  page->productFromTextInActive = r.fromTextInActive;
  page->productToTextInActive = r.toTextInActive;
  page->activeInputField = r.activeField;
  page->inActiveInputField = r.inactiveField;
  p->SetActive(false);
  page->_settingsPanel = p;

  auto* scroller = pageObj->AddComponent<PageScroller>();
  scroller->_page = page;
  scroller->_pageContent = contentRect;
  scroller->_additionalOffset = 40;

  page->settingsError = th::MakeNotice(pageObj, "settingsError", "^rangeError");
  return p;
}

void AddSettingsLearnPage(const PageContext& ctx) {
  Object* pageObj = ctx.AddPage(page_name::kLearnStart);
  auto* page = pageObj->AddComponent<SettingsLearn>();
  StartPageLook look{"^lesson", "icon_learn", "icon_learn", {th::kRight, {0.102f, 0.329f, 0.118f}, th::kOnAccent}};
  Object* panel = BuildStartPage(ctx, pageObj, page, look, 1);
  const float y = StartPanelRows(5)[4];
  sp::RowLabel(panel, "WrittenFrom", "^writtenFrom", {-200, y}, 580);
  page->percentToWrittenLearn = sp::NumberField(panel, "percentToWrittenLearn", {300, y}, 3);
  th::Label(panel, "Percent", "%", th::kBodySize, {445, y}, {80, 130});
}

}  // namespace app
