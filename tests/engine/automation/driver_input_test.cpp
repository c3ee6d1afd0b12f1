// The automation driver feeds input through the same entry point as a window: what `Input` reports
// after a scripted press, release, key or typed text is what it reports after the real thing.
#include <gtest/gtest.h>

#include "engine/automation/script.h"
#include "engine/automation/script_driver.h"
#include "engine/platform/application.h"
#include "engine/platform/input.h"
#include "engine/render/input_feed.h"
#include "engine/ui/button.h"
#include "tests/support/ui_fixture.h"

using namespace engine;

namespace {

class DriverInputTest : public uitest::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    Input::ResetInputAxes();
    Load([&](Object* canvas) {
      button = ui::CreateButton(canvas, "Play", "Play");
      ui::Place(button->GetComponent<RectTransform>(), {300, 500}, {400, 120});
      button->onClick.AddListener([this] { ++clicks; });
      // Where the incoming copy of a sliding page sits: beyond the right edge, and wider than the screen.
      offscreen = ui::CreateButton(canvas, "Incoming", "Incoming");
      ui::Place(offscreen->GetComponent<RectTransform>(), {1100, 500}, {400, 120});
      offscreen->onClick.AddListener([this] { ++clicks; });
      straddling = ui::CreateButton(canvas, "Straddling", "Straddling");
      ui::Place(straddling->GetComponent<RectTransform>(), {400, 300}, {400, 120});
      straddling->onClick.AddListener([this] { ++clicks; });
    });
    loop.AddBeginFrameHook([this] {
      if (driver) driver->Tick(scene);
    });
    Frame();
  }
  void TearDown() override {
    Input::ResetInputAxes();
    UiFixture::TearDown();
  }
  // Runs one step in the frame that delivers it; Input's flags of that frame hold until the next one.
  void Step(const std::string& line, int status = 0) {
    std::string error;
    auto steps = ParseScript(line, &error);
    ASSERT_TRUE(steps) << error;
    driver = std::make_unique<ScriptDriver>(*steps, "test");
    Frame();
    EXPECT_EQ(driver->exitStatus(), status) << line << ": " << driver->failure();
  }

  Button* button = nullptr;
  Button* offscreen = nullptr;
  Button* straddling = nullptr;
  int clicks = 0;
  std::unique_ptr<ScriptDriver> driver;
};

TEST_F(DriverInputTest, AScriptedPressAndReleaseReachThePointerStateAsAClickDoes) {
  Step("press Canvas/Play");
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  const Vector2 centre = button->GetComponent<RectTransform>()->worldRect().center();
  EXPECT_FLOAT_EQ(Input::mouseX(), centre.x);
  EXPECT_FLOAT_EQ(Input::mouseY(), centre.y);
  EXPECT_EQ(clicks, 0);
  Step("release Canvas/Play");
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(clicks, 1) << "the UI saw the same press and release";

  // The window's path: the same entry point, so the same state.
  driver.reset();
  loop.AddBeginFrameHook([centre] { InputFeed::PointerButton(centre, true); });
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
}

TEST_F(DriverInputTest, AScriptedTapIsAPressAndAReleaseInOneFrame) {
  Step("tap Canvas/Play");
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(clicks, 1);
}

TEST_F(DriverInputTest, ScriptedKeysAndTextReachInput) {
  Step("key Escape");
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  Step("type 42");
  EXPECT_EQ(Input::inputString(), "42");
}

TEST_F(DriverInputTest, APointerStepOnAnObjectWhoseCentreIsOffTheScreenFails) {
  ASSERT_GT(offscreen->GetComponent<RectTransform>()->worldRect().center().x, 1080);
  for (const char* step :
       {"tap Canvas/Incoming", "press Canvas/Incoming", "release Canvas/Incoming", "drag Canvas/Incoming 100"}) {
    Step(step, 1);
    EXPECT_NE(driver->failure().find("expected: 'Canvas/Incoming' on the screen"), std::string::npos)
        << driver->failure();
    EXPECT_NE(driver->failure().find("found:    its centre (1640, 1460) is outside the screen (1080 x 1920)"),
              std::string::npos)
        << driver->failure();
    Application::ClearQuitRequest();
  }
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(clicks, 0);
  // Half off the screen with its centre on it: a finger reaches it.
  Step("tap Canvas/Straddling");
  EXPECT_EQ(clicks, 1);
}

}  // namespace
