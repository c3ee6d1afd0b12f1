// The language screen, page "JĘZYKI": a back button, the title and the more-apps button, then a
// scrolling list with one row per language of the translation file: its flag, its own name and, for the
// current one, a tick. The more-apps pop-up sits over it all.
#include <string>

#include "ads/hoizontal_resize.h"
#include "core/page_names.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "localisation/i18n.h"
#include "localisation/language_names.h"
#include "promo/banners_manager.h"
#include "promo/more_apps_view.h"
#include "scene/flags.h"
#include "scene/more_apps_prompt.h"
#include "scene/pages/pages.h"
#include "scene/theme.h"
#include "ui/framework/deferred_sprite.h"
#include "ui/settings/languages.h"

namespace app {

namespace {
using engine::Object;
namespace th = theme;

using theme::Obj;

// The translation file's languages in its column order; every language when the service is missing.
constexpr LanguageCode kOrder[] = {
    LanguageCode::EN, LanguageCode::ES, LanguageCode::DE, LanguageCode::PL, LanguageCode::IT, LanguageCode::PT,
    LanguageCode::RU, LanguageCode::CZ, LanguageCode::FR, LanguageCode::NL, LanguageCode::TR, LanguageCode::VI,
    LanguageCode::JA, LanguageCode::HI, LanguageCode::ZH, LanguageCode::AR, LanguageCode::CA, LanguageCode::HR,
    LanguageCode::DK, LanguageCode::FI, LanguageCode::EL, LanguageCode::HU, LanguageCode::ID, LanguageCode::KO,
    LanguageCode::MS, LanguageCode::NO, LanguageCode::RO, LanguageCode::SK, LanguageCode::SV, LanguageCode::TH,
    LanguageCode::UK};

// The member name of a code ("PL"), which the buttons pass to ChangeLanguage.
std::string CodeName(LanguageCode code) {
  static const char* const names[LANGUAGE_CODE_COUNT] = {
      "EN", "ES", "DE", "PL", "IT", "PT", "RU", "CZ", "FR", "NL", "TR", "VI", "JA", "HI", "ZH", "AR",
      "CA", "HR", "DK", "FI", "EL", "HU", "ID", "KO", "MS", "NO", "RO", "SK", "SV", "TH", "UK"};
  return names[static_cast<int>(code)];
}

void AddRow(Object* content, Languages* page, LanguageCode code) {
  const std::string id = CodeName(code);
  const float w = 960, h = 140;
  engine::Image* face = th::Card(content, "ChangeLanguage " + id, {0, 0}, {w, h}, th::kCard, th::kButtonRadius);
  auto* element = Obj(face)->AddComponent<engine::LayoutElement>();
  element->preferredWidth = w;
  element->preferredHeight = h;
  auto* button = Obj(face)->AddComponent<engine::Button>();
  button->targetGraphic = face;
  button->onClick.AddPersistentListener(page, &Languages::ChangeLanguage, id);

  engine::Image* flag = engine::ui::CreateImage(Obj(face), "Flag " + id, engine::Color::white());
  engine::ui::Place(flag->rectTransform(), {-w / 2 + 40 + 60, 0}, {120, 112});
  Obj(flag)->AddComponent<DeferredSprite>()->draw = [code] { return FlagPicture(code); };
  flag->preserveAspect = true;
  flag->raycastTarget = false;

  engine::Text* name = th::Label(Obj(face), "Name " + id, std::string(OwnLanguageName(code)), th::kBodySize, {40, 0},
                                 {600, h - 10}, th::kInk, engine::TextAnchor::MiddleLeft);
  // Every name starts beside its flag, also the right-to-left ones.
  name->rightToLeftAlignsRight = false;

  engine::Image* tick = th::Icon(Obj(face), "Checkmark " + id, "checkmark", {w / 2 - 80, 0}, {96, 96});
  Obj(tick)->SetActive(false);
  page->checkmarks.push_back({code, Obj(tick)});
}
}  // namespace

void AddLanguagesPage(const PageContext& ctx) {
  Object* pageObject = ctx.AddPage(page_name::kLanguages);
  auto* page = pageObject->AddComponent<Languages>();

  th::MakeCornerButton(pageObject, "ReturnBtn", "icon_back", th::Corner::Start)
      ->onClick.AddPersistentListener(page, &Languages::ReturnBtn);
  th::HeaderTitle(pageObject, "Title", "^language", th::kTitleSize, 140);
  engine::Button* moreAppsBtn = th::MakeCornerButton(pageObject, "MoreApps", "icon_more_apps", th::Corner::End);
  // The banner manager hides it with the main menu's when there are no banners to show.
  if (BannersManager* banners = BannersManager::Instance()) banners->AddMoreAppsButton(Obj(moreAppsBtn));

  // The list: a clipped viewport from below the title to just above the advert banner. Its holder
  // reaches from the top of the screen down to the banner (its height follows the banner each time
  // the page is shown).
  engine::RectTransform* area = engine::ui::CreateRect(pageObject, "ListArea");
  area->anchorMin = area->anchorMax = {0.5f, 1};
  area->pivot = {0.5f, 1};
  area->anchoredPosition = {0, 0};
  area->sizeDelta = {1000, 1920};
  Obj(area)->AddComponent<HoizontalResize>();
  engine::RectTransform* view = engine::ui::CreateRect(Obj(area), "LanguageList");
  engine::ui::Stretch(view, 0, th::kGap, 0, 200);
  // The list clips its rows itself, and drags anywhere on it (between rows too) scroll it.
  engine::ui::ScrollViewParts parts;
  parts.viewport = "";
  parts.catchDrags = true;
  engine::ScrollRect* scroll = th::ScrollList(Obj(view), parts, th::kGap, {20, 20, 12, 24}, false);
  Object* content = Obj(scroll->content.get());
  page->list = scroll;
  // The service comes up on first use and reads the file's header.
  I18N* i18n = I18N::instance();
  if (i18n && !i18n->availableLangs().empty()) {
    for (LanguageCode code : i18n->availableLangs()) AddRow(content, page, code);
  } else {
    for (LanguageCode code : kOrder) AddRow(content, page, code);
  }

  // The more-apps pop-up over the page; the back key closes it before it leaves the page.
  MoreAppsView* moreApps = AddMoreAppsPrompt(pageObject);
  page->moreApps = &moreApps->gameObject();
  moreAppsBtn->onClick.AddPersistentListener(&moreApps->gameObject(), &Object::SetActive, true);
}

}  // namespace app
