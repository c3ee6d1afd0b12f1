// The link between BannersManager and the translation service.
#include "localisation/i18n.h"
#include "promo/banners_manager.h"

LanguageCode BannersManager::CurrentLanguage() const {
  I18N* service = I18N::instance();
  return service ? service->GetCurrentLanguage() : I18N::_defaultLang;
}

std::string BannersManager::CurrentLanguageKey() const { return LanguageKey(CurrentLanguage()); }

void BannersManager::AddChangedBannersHandler() {
  if (!m_changedBanners) {
    m_changedBanners = I18N::OnLanguageChanged.Connect(this, &BannersManager::OnLangChangedChangedBanners);
  }
}

void BannersManager::RemoveChangedBannersHandler() { m_changedBanners.Reset(); }

// Each successful run adds the handler again; they are all removed when the manager is destroyed.
void BannersManager::AddDownloadHandler() {
  m_downloadHandlers.push_back(I18N::OnLanguageChanged.Connect(this, &BannersManager::OnLangChangedDownload));
}

void BannersManager::RemoveDownloadHandlers() { m_downloadHandlers.clear(); }
