// The link between BannersManager and the translation service.
#include "promo/banners_manager.h"

// Placeholders until the translation service is built: English, and no language event.
LanguageCode BannersManager::CurrentLanguage() const { return LanguageCode::EN; }
std::string BannersManager::CurrentLanguageKey() const { return LanguageKey(CurrentLanguage()); }
void BannersManager::AddChangedBannersHandler() { m_changedBannersHandlerAdded = true; }
void BannersManager::RemoveChangedBannersHandler() { m_changedBannersHandlerAdded = false; }
void BannersManager::AddDownloadHandler() { ++m_downloadHandlers; }
void BannersManager::RemoveDownloadHandlers() { m_downloadHandlers = 0; }
