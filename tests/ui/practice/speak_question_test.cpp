// The spoken questions: every language's question text read by its voice into audible PCM of a
// sensible length, and the per-profile preference that turns reading aloud on.
#include "ui/practice/speak_question.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/platform/player_prefs.h"
#include "engine/platform/speech_output.h"
#include "localisation/translation_file.h"
#include "tests/localisation/i18n_fixture.h"

namespace {

class SpokenQuestions : public I18NFixture {};

double Rms(const engine::AudioClip& clip) {
  double sum = 0;
  for (float s : clip.samples) sum += static_cast<double>(s) * s;
  return clip.samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(clip.samples.size()));
}

TEST_F(SpokenQuestions, EveryLanguageSaysBothQuestionsAudiblyInItsOwnVoice) {
  engine::Object* o = scene.CreateObject("I18N", nullptr, false);
  I18N* i18n = o->AddComponent<I18N>(TextAsset::FromFile(std::string(TT_SOURCE_DIR) + "/assets/translations.csv"));
  o->SetActive(true);
  std::set<std::string_view> voices;
  for (int32_t i = 0; i < LANGUAGE_CODE_COUNT; ++i) {
    const auto code = static_cast<LanguageCode>(i);
    const std::string_view language = translation_file::LanguageName(code);
    i18n->setLanguage(code);
    voices.insert(SpeakQuestion::Voice(code));
    struct Case {
      Mode mode;
      int32_t first, second;
    };
    for (Case c : {Case{Mode::MULTIPLICATION, 7, 8}, Case{Mode::DIVISION, 56, 8}}) {
      const std::string text = SpeakQuestion::Text(*i18n, c.mode, c.first, c.second);
      // The numbers stay digits, for the voice to read by its own rules.
      ASSERT_NE(text.find(std::to_string(c.first)), std::string::npos) << language << ": " << text;
      ASSERT_NE(text.find(std::to_string(c.second)), std::string::npos) << language << ": " << text;
      std::string error;
      engine::AudioClipPtr clip = engine::SpeechOutput::Synthesise(std::string(SpeakQuestion::Voice(code)), text, &error);
      ASSERT_TRUE(clip) << language << ": " << error;
      EXPECT_GE(clip->length(), 0.5f) << language << ": " << text;
      EXPECT_LE(clip->length(), 4.f) << language << ": " << text;
      EXPECT_GT(Rms(*clip), 0.02) << language << ": " << text;
    }
  }
  EXPECT_EQ(voices.size(), static_cast<size_t>(LANGUAGE_CODE_COUNT));  // no language borrows another's voice
}

TEST_F(SpokenQuestions, ReadingAloudIsOffWithoutASoundCardAndKeptPerProfile) {
  // The tests run on SDL's dummy sound driver: no sound card, so the first start leaves it off.
  EXPECT_FALSE(SpeakQuestion::ReadAloud());
  EXPECT_TRUE(engine::PlayerPrefs::HasKey("readAloud_DefaultUser"));  // decided once, then kept
  SpeakQuestion::SetReadAloud(true);
  EXPECT_TRUE(SpeakQuestion::ReadAloud());
  EXPECT_EQ(engine::PlayerPrefs::GetInt("readAloud_DefaultUser"), 1);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("readAloud_User_2"));
}

}  // namespace
