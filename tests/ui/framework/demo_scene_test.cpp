// The framework demo scene walked through in-process: slide, self-copy, dialog answered by the back key.
#include <gtest/gtest.h>

#include "app/app_settings_defaults.h"
#include "engine/platform/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "demo/framework_demo_scene.h"
#include "tests/ui/framework/framework_fixture.h"
#include "ui/framework/gui_manager.h"

using namespace engine;

namespace {
// Walks the demo scene like a user, finding buttons by path under Pages and pressing them
// directly; Settle then runs frames until the slide is over, and the page shown is read from the
// switcher.
class DemoSceneTest : public FrameworkTest {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(Settings::LoadDefaults(app::DefaultSettingsJson(), &error)) << error;
    scene.Load(app::BuildFrameworkDemoScene);
    Frame();
    gm = scene.FindObjectOfType<GUIManager>();
    ASSERT_NE(gm, nullptr);
  }
  Object* Pages() { return scene.FindPath("Canvas/GUI/Pages"); }
  void Press(const std::string& path) {
    Object* o = Pages()->FindChild(path);
    ASSERT_NE(o, nullptr) << path;
    o->GetComponent<Button>()->Press();
  }
  // The cap of 120 frames lets a slide that does not end fail a later check instead of hanging the
  // test. The extra frame matters after a self-copy, whose old page object is destroyed at the end
  // of the frame that retired it.
  void Settle() {
    for (int i = 0; i < 120 && gm->animate; ++i) Frame();
    Frame();
  }
  std::string Shown() { return gm->currentPage ? gm->currentPage->gameObject().name() : ""; }
  GUIManager* gm = nullptr;
};
}  // namespace

TEST_F(DemoSceneTest, WalkThroughSlideSelfCopyAndDialog) {
  EXPECT_EQ(Shown(), "START");
  EXPECT_EQ(Pages()->FindChild("START/Learn/Text")->GetComponent<Text>()->text, "Learn");
  // At 60 steps a second this is about 1.17 s, enough for the bar's fill to finish.
  Frame(70);
  EXPECT_FLOAT_EQ(Pages()->FindChild("START/ProgressBar")->GetComponent<Slider>()->value(), 75.0f);

  Press("START/Learn");
  Settle();
  EXPECT_EQ(Shown(), "LESSON");
  // Kept for its address alone: the copy is made while this page still exists, so the two
  // addresses must differ.
  Object* first = &gm->currentPage->gameObject();

  Press("LESSON/Again");
  Settle();
  EXPECT_EQ(Shown(), "LESSON");
  EXPECT_NE(&gm->currentPage->gameObject(), first);
  EXPECT_EQ(gm->currentPage->previousPage, "LESSON");
  EXPECT_EQ(gm->FindChildObjects("LESSON").size(), 1u);

  // The back key asks; pressed again it answers the question with no.
  Object* question = Pages()->FindChild("QuitQuestion");
  // The tap is queued and fed as the next frame begins, so a Frame() has to follow before its
  // effect can be checked.
  TapNextFrame(KeyCode::Escape);
  Frame();
  EXPECT_TRUE(question->activeSelf());
  EXPECT_EQ(question->FindChild("Panel/Question")->GetComponent<Text>()->text, "Do you want to stop the test?");
  TapNextFrame(KeyCode::Escape);
  Frame();
  EXPECT_FALSE(question->activeSelf());
  EXPECT_EQ(Shown(), "LESSON");

  // Answered yes, it goes back to the start page, whose bar fills again.
  Press("LESSON/Stop");
  question->FindChild("Panel/Stop")->GetComponent<Button>()->Press();
  Settle();
  EXPECT_EQ(Shown(), "START");
  EXPECT_FALSE(question->activeSelf());
}
