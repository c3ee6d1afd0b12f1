// The link between App and the translation service.
#include "core/app.h"

#include "localisation/i18n.h"

LanguageCode App::CurrentLanguage() const {
  I18N* service = I18N::instance();
  return service ? service->GetCurrentLanguage() : LanguageCode::EN;
}

void App::ApplyLanguage(LanguageCode language) {
  if (I18N* service = I18N::instance()) service->setLanguage(language);
}

void App::AddLanguageHandler() {
  // A held connection makes a repeated call do nothing, so LanguageChanged is not connected twice;
  // once RemoveLanguageHandler has reset it, the next call connects again.
  if (!m_languageChanged) m_languageChanged = I18N::OnLanguageChanged.Connect(this, &App::LanguageChanged);
}

void App::RemoveLanguageHandler() { m_languageChanged.Reset(); }
