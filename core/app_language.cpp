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
  if (m_languageHandlerAdded) return;
  I18N::OnLanguageChanged.Add(this, &App::LanguageChanged);
  m_languageHandlerAdded = true;
}

void App::RemoveLanguageHandler() {
  if (!m_languageHandlerAdded) return;
  I18N::OnLanguageChanged.Remove(this, &App::LanguageChanged);
  m_languageHandlerAdded = false;
}
