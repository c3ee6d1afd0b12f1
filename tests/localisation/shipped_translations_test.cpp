// The shipped translation file read by the service itself: every language column, and every key the
// code passes has a real text in every language.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "localisation/translation_file.h"
#include "tests/localisation/i18n_fixture.h"

namespace {
class ShippedTranslations : public I18NFixture {};

const char* kCodeKeys[] = {
    "^rangeError",
    "^reset",
    "^keep",
    "^resetProgressQuestion",
    "^stop",
    "^continnue",
    "^quitTest",
    "^no",
    "^yes",
    "^switchAccountQ",
    "^adLoadFailed",
    "^deleteAds2",
    "^watchAd",
    "^appTitle1",
    "^appTitle2",
    "^lesson",
    "^next",
    "^test",
    "^learnAnswersList",
    "^testAnswersList",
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

// Chinese and Japanese texts mark their phrase breaks with U+200B, which the text layout breaks at
// and does not draw; a mark elsewhere (another language, a cell's edge, beside a space or another mark)
// is a slip. The check accepts the marked file.
TEST_F(ShippedTranslations, PhraseBreakMarksSitBetweenTheLettersOfChineseAndJapanese) {
  TextAsset file = TextAsset::FromFile(std::string(TT_SOURCE_DIR) + "/assets/translations.csv");
  ASSERT_TRUE(file.text);
  EXPECT_TRUE(translation_file::Check(*file.text).findings.empty());
  const std::string mark = "\u200B";
  std::vector<std::string_view> header;
  int marks = 0;
  for (std::string_view rest = *file.text; !rest.empty();) {
    const size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (line.empty() || line.front() == '#') continue;
    std::vector<std::string_view> cells = translation_file::SplitCells(line, ",");
    if (header.empty()) {
      header = cells;
      continue;
    }
    for (size_t c = 1; c < cells.size() && c < header.size(); ++c) {
      const std::string_view cell = cells[c];
      for (size_t at = cell.find(mark); at != std::string_view::npos; at = cell.find(mark, at + 1), ++marks) {
        const std::string where = std::string(cells[0]) + " " + std::string(header[c]);
        EXPECT_TRUE(header[c] == "JA" || header[c] == "ZH") << where;
        ASSERT_TRUE(at > 0 && at + mark.size() < cell.size()) << where << ": a mark at the cell's edge";
        const char before = cell[at - 1], after = cell[at + mark.size()];
        EXPECT_TRUE(before != ' ' && after != ' ' && after != '"') << where;
        EXPECT_NE(cell.substr(at + mark.size(), mark.size()), mark) << where << ": two marks";
      }
    }
  }
  EXPECT_GT(marks, 0);
}
