// The gallery's languages panel: a line for each language of the translation file, drawn where its
// direction puts it.
#include <gtest/gtest.h>

#include <set>

#include "localisation/language_code.h"
#include "engine/render/offscreen_backend.h"
#include "engine/runtime/log.h"
#include "engine/ui/text.h"
#include "localisation/translation_file.h"
#include "demo/gallery_scene.h"
#include "scene/i18n_scene.h"
#include "demo/language_gallery.h"
#include "tests/support/ui_fixture.h"

using namespace engine;

namespace {

// Checks the gallery's language lines first as data and then as pixels. The first test reads the
// lines from the shipped file and from a path that does not exist. The panel tests build the
// interface through the fixture, run a frame so that it is laid out, and then measure the ink of
// each row or tap buttons to show and hide the panel.
TEST(LanguageGallery, OneTranslatedLineForEveryLanguageCode) {
  auto lines = app::LanguageGalleryLines(app::ShippedTranslationFile());
  ASSERT_EQ(lines.size(), static_cast<size_t>(LANGUAGE_CODE_COUNT));
  std::set<std::string> seen;
  for (const auto& l : lines) {
    EXPECT_TRUE(translation_file::LanguageFromName(l.language)) << l.language;
    EXPECT_TRUE(seen.insert(l.language).second) << l.language;
    EXPECT_GT(l.text.size(), 10u) << l.language;
    EXPECT_EQ(l.text.find('"'), std::string::npos) << l.language;
  }
  // The capture has to exist before the failing call, so that it sees the message logged there.
  LogCapture cap;
  EXPECT_TRUE(app::LanguageGalleryLines("no/such/translations.csv").empty());
  EXPECT_TRUE(cap.Contains("translation file cannot be read"));
}

class LanguagePanelTest : public uitest::UiFixture {};

TEST_F(LanguagePanelTest, LinesDrawOnTheirSideAndBackHidesThePanel) {
  Object* panel = nullptr;
  Load([&](Object* c) { panel = app::AddLanguagePanel(c); });
  Frame();
  EXPECT_FALSE(panel->activeInHierarchy());
  panel->SetActive(true);
  Frame();
  auto shot = RenderOffscreen(UiSystem::Instance(), scene, 1080, 1920);
  ASSERT_TRUE(shot);
  // The ink of a row spans from its left edge (left-to-right) or to its right edge (right-to-left).
  struct Span {
    // The -1 defaults mean that no ink was found; the checks for at least 0 below then fail for a
    // blank or absent row.
    float fromLeft = -1, fromRight = -1;
  };
  auto span = [&](const std::string& name) {
    Span s;
    Object* o = panel->FindChild(name);
    EXPECT_NE(o, nullptr) << name;
    if (!o) return s;
    Rect r = o->GetComponent<RectTransform>()->worldRect();
    int minX = 1 << 30, maxX = -1;
    // World y and picture rows run in opposite directions, so y = 0 reads row 1919 of a picture
    // 1920 high.
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x)
        if (shot->GetPixel(x, shot->height() - 1 - y).r < 128) minX = std::min(minX, x), maxX = std::max(maxX, x);
    if (maxX < 0) return s;
    // For a row from x = 40 to 1040 with ink from 45 to 900, this gives 5 from the left and 140
    // from the right.
    return Span{minX - r.x, r.xMax() - maxX};
  };
  for (const char* left : {"Line EN", "Line VI", "Line JA", "Line HI", "Line TH", "Line KO", "Line ZH"}) {
    Span s = span(left);
    EXPECT_GE(s.fromLeft, 0) << left << " has ink";
    EXPECT_LT(s.fromLeft, 12) << left;
    EXPECT_GT(s.fromRight, 100) << left;
  }
  // The same limits mirrored: ink must end within 12 pixels of the right edge and leave over 100
  // free on the left.
  for (const char* right : {"Line AR", "Line AR equation"}) {
    Span s = span(right);
    EXPECT_GE(s.fromRight, 0) << right << " has ink";
    EXPECT_LT(s.fromRight, 12) << right;
    EXPECT_GT(s.fromLeft, 100) << right;
  }
  TapCenter(panel->FindChild("Back")->GetComponent<RectTransform>());
  EXPECT_FALSE(panel->activeInHierarchy());
}

TEST_F(LanguagePanelTest, GalleryButtonOpensThePanel) {
  scene.Load(app::BuildGalleryScene);
  Frame();
  // The panel starts hidden, so the search is told to include inactive objects.
  Object* panel = scene.Find("Languages", true);
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->activeInHierarchy());
  TapCenter(scene.Find("Show Languages")->GetComponent<RectTransform>());
  EXPECT_TRUE(panel->activeInHierarchy());
  EXPECT_EQ(panel->GetSiblingIndex(), static_cast<int>(panel->parent()->children().size()) - 1)
      << "drawn over everything";
}

}  // namespace
