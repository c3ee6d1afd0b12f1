// The frame the screen keeps while nothing changes is the one a full rebuild draws: going through the
// app's pages (slides, pop-ups, the back key, a lesson's question), the last frame drawn must equal a
// frame laid out and listed from scratch once the page has settled. A change the unchanged-frame check
// missed would show here as a screen left behind.
#include <gtest/gtest.h>

#include "engine/render/offscreen_backend.h"
#include "engine/render/render_target.h"
#include "engine/ui/ui_system.h"
#include "tests/scene/app_scene_fixture.h"

namespace {

class DrawnFrameTest : public AppSceneTest {
 protected:
  void BeforeLoad() override { keys.drawTo = &screen; }
  void TearDown() override {
    keys.drawTo = nullptr;
    AppSceneTest::TearDown();
  }
  void Press(const std::string& path) {
    engine::Object* o = Find(path);
    ASSERT_NE(o, nullptr) << path;
    o->GetComponent<engine::Button>()->Press();
    Settle();
  }
  void ExpectShownIsFresh(const std::string& where) {
    engine::DrawList fresh;
    engine::UiSystem::Instance().Prepare(scene, 1080, 1920);
    engine::UiSystem::Instance().Build(scene, fresh);
    fresh.width = 1080;
    fresh.height = 1920;
    EXPECT_TRUE(fresh == recording.last) << where << ": the screen shows an older frame";
    EXPECT_GT(fresh.commands.size(), 10u) << where;
  }

  engine::RecordingRenderTarget recording;
  engine::OffscreenBackend screen{&engine::UiSystem::Instance(), true, 1080, 1920, &recording};
};

TEST_F(DrawnFrameTest, EachPageShownIsTheFrameAFullRebuildDraws) {
  Settle();
  ExpectShownIsFresh("main menu");
  Press("Canvas/GUI/Pages/START/Settings");
  ExpectShownIsFresh("settings");
  Back();
  Settle();
  ExpectShownIsFresh("main menu again");
  Press("Canvas/GUI/Pages/START/changeAppModeImg");
  ExpectShownIsFresh("mode pop-up");
  Press("Canvas/GUI/Pages/START/ModePopUp/Panel/Return");
  ExpectShownIsFresh("pop-up closed");
  Press("Canvas/GUI/Pages/START/Learn");
  ExpectShownIsFresh("lesson settings or lesson");
  Back();
  Settle();
  ExpectShownIsFresh("back from the lesson");
}

}  // namespace
