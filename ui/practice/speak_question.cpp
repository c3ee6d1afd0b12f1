/*
 * Turns App's current question into a sentence and hands it to SpeechOutput with the voice of the
 * app's language. OnEnable speaks if the stored choice allows it, the ticket from Speak is kept,
 * and OnDisable uses it to stop the speech. App must therefore hold the question before this
 * component is enabled.
 */
#include "ui/practice/speak_question.h"

#include <array>

#include "core/app.h"
#include "engine/platform/audio_mixer.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/speech_output.h"
#include "engine/scene/object.h"
#include "localisation/i18n.h"

namespace {

// In the order of LanguageCode.
constexpr std::array<std::string_view, LANGUAGE_CODE_COUNT> kVoices = {
    "en", "es", "de", "pl", "it",  "pt", "ru", "cs", "fr", "nl",  //
    "tr", "vi", "ja", "hi", "cmn", "ar", "ca", "hr", "da", "fi",  //
    "el", "hu", "id", "ko", "ms",  "nb", "ro", "sk", "sv", "th",  //
    "uk",
};

// An empty nick and a missing App share the key readAloud_DefaultUser.
std::string PreferenceKey() {
  App* app = App::instance;
  std::string nick = app ? app->GetCurrentUserProfile().nick.value_or("") : "";
  return "readAloud_" + (nick.empty() ? std::string("DefaultUser") : nick);
}

}  // namespace

std::string_view SpeakQuestion::Voice(LanguageCode language) {
  auto i = static_cast<size_t>(language);
  // A value past the table's end falls back to the first voice, "en".
  return i < kVoices.size() ? kVoices[i] : kVoices[0];
}

std::string SpeakQuestion::Text(const I18N& i18n, Mode mode, int32_t first, int32_t second) {
  const char* key = mode == Mode::MULTIPLICATION ? "^sayMultiplication" : "^sayDivision";
  return i18n.getValue(key, {std::to_string(first), std::to_string(second)});
}

// Reading can write: the first call for a profile stores a default, and later calls return it
// until SetReadAloud replaces it.
bool SpeakQuestion::ReadAloud() {
  const std::string key = PreferenceKey();
  if (!engine::PlayerPrefs::HasKey(key)) {
    // The first start decides once, so that a sound card plugged in later changes no choice.
    engine::PlayerPrefs::SetInt(key, engine::AudioMixer::HasSoundCard() ? 1 : 0);
  }
  return engine::PlayerPrefs::GetInt(key, 0) != 0;
}

void SpeakQuestion::SetReadAloud(bool on) { engine::PlayerPrefs::SetInt(PreferenceKey(), on ? 1 : 0); }

void SpeakQuestion::Say() {
  App* app = App::instance;
  I18N* i18n = I18N::instance();
  if (!app || !i18n) return;
  if (engine::Object* notice = noQuestionsNotice.get(); notice && notice->activeSelf()) return;
  const Mode mode = app->GetMode();
  // Division is spoken from the product: for 56 : 8 `first` is 56 and the second factor is 8.
  const int32_t first = mode == Mode::MULTIPLICATION ? app->GetFirstFactor() : app->GetProduct();
  m_ticket = engine::SpeechOutput::Speak(std::string(Voice(i18n->GetCurrentLanguage())),
                                         Text(*i18n, mode, first, app->GetSecondFactor()));
}

void SpeakQuestion::OnEnable() {
  m_ticket = 0;  // a copy of the page starts with nothing of its own being said
  if (ReadAloud()) Say();
}

void SpeakQuestion::OnDisable() {
  // Ticket 0 stands for nothing to stop.
  if (m_ticket != 0) engine::SpeechOutput::Stop(m_ticket);
  m_ticket = 0;
}
