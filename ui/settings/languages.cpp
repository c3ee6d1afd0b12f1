#include "ui/settings/languages.h"

#include "core/page_names.h"
#include "engine/scene/object.h"
#include "localisation/i18n.h"

void Languages::HideAll() {
  for (LanguageCheckmark& c : checkmarks) {
    if (engine::Object* mark = c.checkmark.get()) mark->SetActive(false);
  }
}

void Languages::ShowFirst(LanguageCode code) {
  for (LanguageCheckmark& c : checkmarks) {
    if (c.languageCode != code) continue;
    if (engine::Object* mark = c.checkmark.get()) mark->SetActive(true);
    return;
  }
}

void Languages::OnEnable() {
  HideAll();
  if (I18N* i18n = I18N::instance()) ShowFirst(i18n->GetCurrentLanguage());
}

void Languages::ChangeLanguage(std::string langCode) {
  HideAll();
  I18N* i18n = I18N::instance();
  if (!i18n || !i18n->setLanguage(langCode)) return;
  ShowFirst(i18n->gameLang());
}

void Languages::ReturnBtn() { ChangePage(page_name::kMainMenu, AnimationDirection::RIGHT); }

void Languages::BackBtn() {
  engine::Object* popUp = moreApps.get();
  if (popUp && popUp->activeInHierarchy()) {
    popUp->SetActive(false);
    return;
  }
  ReturnBtn();
}
