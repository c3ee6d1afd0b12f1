// The link between BannersManager and the translation service.
#include "localisation/i18n.h"
#include "promo/banners_manager.h"

LanguageCode BannersManager::CurrentLanguage() const {
  I18N* service = I18N::instance();
  return service ? service->GetCurrentLanguage() : I18N::_defaultLang;
}

std::string BannersManager::CurrentLanguageKey() const { return LanguageKey(CurrentLanguage()); }

void BannersManager::AddChangedBannersHandler() {
  if (m_changedBannersHandlerAdded) return;
  I18N::OnLanguageChanged.Add(this, &BannersManager::OnLangChangedChangedBanners);
  m_changedBannersHandlerAdded = true;
}

void BannersManager::RemoveChangedBannersHandler() {
  if (!m_changedBannersHandlerAdded) return;
  I18N::OnLanguageChanged.Remove(this, &BannersManager::OnLangChangedChangedBanners);
  m_changedBannersHandlerAdded = false;
}

// Each successful run adds the handler again; they are all removed when the manager is destroyed.
void BannersManager::AddDownloadHandler() {
  I18N::OnLanguageChanged.Add(this, &BannersManager::OnLangChangedDownload);
  ++m_downloadHandlers;
}

void BannersManager::RemoveDownloadHandlers() {
  for (; m_downloadHandlers > 0; --m_downloadHandlers)
    I18N::OnLanguageChanged.Remove(this, &BannersManager::OnLangChangedDownload);
}
