// The shipped translation file read by the service itself: every language column, and every key the
// code passes has a real text in every language.
#include <gtest/gtest.h>

#include <string>

#include "localisation/translation_file.h"
#include "tests/localisation/i18n_fixture.h"

namespace {
class ShippedTranslations : public I18NFixture {};

const char* kCodeKeys[] = {
    "^rangeError", "^reset",    "^keep",        "^resetProgressQuestion", "^stop",      "^continnue",
    "^quitTest",   "^no",       "^yes",         "^switchAccountQ",        "^adLoadFailed", "^deleteAds2",
    "^watchAd",    "^appTitle1", "^appTitle2",  "^lesson",                "^next",      "^test",
    "^learnAnswersList", "^testAnswersList",
};
}  // namespace

TEST_F(ShippedTranslations, EveryLanguageHasEveryKeyTheCodePasses) {
  engine::Object* o = scene.CreateObject("I18N", nullptr, false);
  I18N* s = o->AddComponent<I18N>(TextAsset::FromFile(std::string(TT_SOURCE_DIR) + "/assets/translations.csv"));
  o->SetActive(true);
  ASSERT_EQ(s->availableLangs().size(), static_cast<size_t>(LANGUAGE_CODE_COUNT));
  for (int32_t i = 0; i < LANGUAGE_CODE_COUNT; ++i) {
    auto code = static_cast<LanguageCode>(i);
    EXPECT_EQ(s->availableLangs()[static_cast<size_t>(i)], code);  // columns in enumeration order
    s->setLanguage(code);
    for (const char* key : kCodeKeys) {
      std::string text = s->getValue(key);
      EXPECT_FALSE(text.starts_with("Translation missing")) << key << " " << translation_file::LanguageName(code);
      EXPECT_FALSE(text.empty() || text == " ") << key << " " << translation_file::LanguageName(code);
    }
    EXPECT_NE(s->getValue("^player", {"3"}).find('3'), std::string::npos);
  }
  s->setLanguage(LanguageCode::EN);
  EXPECT_EQ(s->getValue("^aboutText").find("\\n"), std::string::npos);
}

// A translation that drops or adds a parameter place would show a wrong or unfilled text.
TEST_F(ShippedTranslations, EveryLanguageUsesTheParameterPlacesOfEnglish) {
  TextAsset file = TextAsset::FromFile(std::string(TT_SOURCE_DIR) + "/assets/translations.csv");
  ASSERT_TRUE(file.text);
  auto places = [](std::string_view text) {
    std::string found;
    for (size_t i = 0; i + 2 < text.size(); ++i) {
      if (text[i] == '{' && text[i + 2] == '}') found += text[i + 1];
    }
    return found;
  };
  auto lines = translation_file::SplitLines(*file.text);
  for (std::string_view line : lines) {
    if (!line.starts_with("^")) continue;
    auto cells = translation_file::SplitCells(line, ",");
    ASSERT_EQ(cells.size(), static_cast<size_t>(LANGUAGE_CODE_COUNT) + 1) << line;
    for (size_t k = 2; k < cells.size(); ++k) {
      EXPECT_EQ(places(cells[k]), places(cells[1])) << cells[0] << " column " << k;
      EXPECT_EQ(cells[k].find('\r'), std::string_view::npos);
      EXPECT_EQ(cells[k].find("  "), std::string_view::npos) << cells[0] << " column " << k;
    }
  }
}
