// The app's translation service tells the text layout the chosen language, so that Han characters take
// that language's regional face.
#include <gtest/gtest.h>

#include "engine/render/text/layout.h"
#include "scene/app_scene.h"
#include "tests/localisation/i18n_fixture.h"

namespace {
class TextLanguage : public I18NFixture {};

TEST_F(TextLanguage, ChosenLanguagePicksTheRegionalHanFace) {
  // Must come before the scene loads, because the first language choice follows the system locale.
  setenv("LANG", "ja_JP.UTF-8", 1);
  engine::Scene appScene;
  appScene.Load(app::BuildAppScene);
  I18N* service = I18N::instance();
  ASSERT_NE(service, nullptr);
  EXPECT_EQ(engine::text::DefaultLanguage(), "ja") << "the first language choice reaches the layout";
  struct Case {
    LanguageCode code;
    const char* family;
  } cases[] = {{LanguageCode::JA, "Noto Sans CJK JP"},
               {LanguageCode::ZH, "Noto Sans CJK SC"},
               {LanguageCode::KO, "Noto Sans CJK KR"},
               {LanguageCode::EN, "Noto Sans CJK SC"}};
  for (const Case& c : cases) {
    service->setLanguage(c.code);
    // One Han character, twice, with nothing in the text to hint at a language, so only the
    // service's choice can decide the face. EN has no Han face of its own and gets the SC one.
    engine::text::Layout l = engine::text::LayOut("\u4E5D\u4E5D", {});
    ASSERT_FALSE(l.lines.empty() || l.lines[0].runs.empty());
    EXPECT_EQ(l.lines[0].runs[0].family, c.family) << static_cast<int>(c.code);
  }
  service->setLanguage(LanguageCode::ZH);
  // The kana in the text outweigh the chosen ZH.
  engine::text::Layout kana = engine::text::LayOut("かけ算", {});
  EXPECT_EQ(kana.lines[0].runs[0].family, "Noto Sans CJK JP") << "kana still say Japanese";
  // The layout's default language is global and outlives this scene, so it is cleared for later
  // tests.
  engine::text::SetDefaultLanguage("");
}
}  // namespace
