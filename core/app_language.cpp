// The link between App and the translation service.
#include "core/app.h"

// Placeholders until the translation service is built: English, and no language event.
LanguageCode App::CurrentLanguage() const { return LanguageCode::EN; }
void App::ApplyLanguage(LanguageCode) {}
void App::AddLanguageHandler() {}
void App::RemoveLanguageHandler() {}
