// The translation service's part of the app's scene.
#pragma once
#include <string>

namespace engine {
class Object;
}

namespace app {
// Adds the single I18N object under `services`, with the shipped translation file (or the one the
// setting "i18n.translationFile" names) and the per-language fonts.
void AddTranslationService(engine::Object& services);
// The translation file the scene assigns: translations.csv in the asset folder.
std::string ShippedTranslationFile();
}  // namespace app
