/*
 * Marks the current language in the list, scrolls its row into view and switches language on
 * request. The visible checkmark doubles as the record of the current row: ScrollToCurrent
 * searches for the active mark, so ShowFirst has to run before it.
 */
#include "ui/settings/languages.h"

#include "core/page_names.h"
#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"
#include "localisation/i18n.h"

void Languages::HideAll() {
  for (LanguageCheckmark& c : checkmarks) {
    if (engine::Object* mark = c.checkmark.get()) mark->SetActive(false);
  }
}

void Languages::ShowFirst(LanguageCode code) {
  for (LanguageCheckmark& c : checkmarks) {
    // Only the first row with this code is marked, even if another row has the same one.
    if (c.languageCode != code) continue;
    if (engine::Object* mark = c.checkmark.get()) mark->SetActive(true);
    return;
  }
}

void Languages::OnEnable() {
  HideAll();
  if (I18N* i18n = I18N::instance()) ShowFirst(i18n->GetCurrentLanguage());
  // Scrolling waits for the end of the frame, because row positions read here could still be those
  // from before the layout.
  StartCoroutine(ScrollWhenLaidOut());
}

engine::Routine Languages::ScrollWhenLaidOut() {
  // The rows have their places once this frame's layout has run.
  co_await engine::EndOfFrame{};
  ScrollToCurrent();
}

void Languages::ScrollToCurrent() {
  engine::ScrollRect* scroll = list.get();
  engine::RectTransform* content = scroll ? scroll->content.get() : nullptr;
  engine::RectTransform* view = scroll ? scroll->viewport.get() : nullptr;
  if (!content || !view) return;
  for (LanguageCheckmark& c : checkmarks) {
    engine::Object* mark = c.checkmark.get();
    engine::Object* row = mark ? mark->parent() : nullptr;
    auto* rowRect = row ? row->GetComponent<engine::RectTransform>() : nullptr;
    // The row is the parent of the checkmark, and an active checkmark identifies the current one.
    if (!mark || !mark->activeSelf() || !rowRect) continue;
    const engine::Rect r = rowRect->worldRect(), v = view->worldRect();
    // A row already fully in view leaves the list where it is.
    if (r.y >= v.y && r.yMax() <= v.yMax()) return;
    const float scale = content->lossyScale().y;
    // World distance from the row's centre to the view's centre: centres at 200 and 500 give 300,
    // which at a scale of 2 moves the content by 150. A scale of zero skips the division.
    const float dy = (v.y + v.height / 2) - (r.y + r.height / 2);
    // The list keeps the content within its bounds from its next update on.
    content->anchoredPosition += engine::Vector2{0, scale != 0 ? dy / scale : dy};
    return;
  }
}

void Languages::ChangeLanguage(std::string langCode) {
  HideAll();
  I18N* i18n = I18N::instance();
  if (!i18n || !i18n->setLanguage(langCode)) return;
  // The mark follows the language I18N reports after the switch, not the string passed in.
  ShowFirst(i18n->gameLang());
}

void Languages::ReturnBtn() { ChangePage(page_name::kMainMenu, AnimationDirection::RIGHT); }

void Languages::BackBtn() {
  engine::Object* popUp = moreApps.get();
  if (popUp && popUp->activeInHierarchy()) {
    // An open pop-up uses up this press; the page is left only on the next one.
    popUp->SetActive(false);
    return;
  }
  ReturnBtn();
}
