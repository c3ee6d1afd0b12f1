// The lesson settings, page "NAUKA START", and what the test start page shares with it: the header, a
// big picture of the activity, the settings button that opens the panel of ranges, and the big start
// button. The panel (rows of factor ranges, the product range and the page's own rows) lies over the
// picture while open; the content rises above the on-screen keyboard while a field is edited.
#include "core/page_names.h"
#include "scene/pages/start_page_parts.h"

#include <string>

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

  // The panel hangs from just below the header: factor ranges, product range, then the page's own rows.
  const int rows = 4 + extraRows;
  constexpr float kPadY = 20;
  const float top = 700;
  Object* p = sp::RowCard(content, "settingsPanel", {0, top - sp::RowCardHeight(rows, kPadY) / 2}, rows, kPadY);
  sp::RangeRows(p, p, page);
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
  sp::WrittenFromRow(BuildStartPage(ctx, pageObj, page, look, 1), page);
}

}  // namespace app
