// The back key goes to the top-most handler first; the first that answers uses it up for the frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/input.h"
#include "engine/scene/back_key_handler.h"
#include "engine/scene/scene.h"

using namespace engine;

namespace {

std::vector<std::string> g_heard;

class Layer : public ComponentT<Layer>, public BackKeyHandler {
 public:
  bool answers = false;
  bool OnBackKey() override {
    g_heard.push_back(gameObject().name());
    return answers;
  }
};

// Reads the key in its per-frame step, as pages do.
class Reader : public ComponentT<Reader> {
 public:
  int seen = 0;

 protected:
  void Update() override {
    if (Input::GetKeyUp(KeyCode::Escape)) ++seen;
  }
};

class BackKeyTest : public ::testing::Test {
 protected:
  BackKeyTest() {
    Input::ResetInputAxes();
    g_heard.clear();
  }
  ~BackKeyTest() override { Input::ResetInputAxes(); }
  void Back() {
    Input::BeginFrame();
    Input::FeedKey(KeyCode::Escape, true);
    Input::FeedKey(KeyCode::Escape, false);
    scene.StepBeforeRender(1.f / 60);
    scene.StepAfterRender();
  }
  Scene scene;
};

TEST_F(BackKeyTest, TopMostHandlerFirstAndAnAnswerUsesTheKeyUp) {
  Object* canvas = scene.CreateObject("Canvas");
  auto* reader = scene.CreateObject("Page", canvas)->AddComponent<Reader>();
  Object* dialog = scene.CreateObject("Dialog", canvas);
  auto* outer = dialog->AddComponent<Layer>();
  scene.CreateObject("Inner", dialog)->AddComponent<Layer>();
  scene.CreateObject("Hidden", canvas, false)->AddComponent<Layer>()->answers = true;
  scene.CreateObject("Overlay")->AddComponent<Layer>();  // a later root is above the canvas

  Back();  // starts run before the key is handed out, so new handlers hear it at once
  EXPECT_EQ(g_heard, (std::vector<std::string>{"Overlay", "Inner", "Dialog"}));
  EXPECT_EQ(reader->seen, 1);  // nobody answered

  g_heard.clear();
  outer->answers = true;
  Back();
  EXPECT_EQ(g_heard, (std::vector<std::string>{"Overlay", "Inner", "Dialog"}));
  EXPECT_EQ(reader->seen, 1);  // used up before the page's step
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));

  // Used up for this frame only.
  Back();
  outer->SetEnabled(false);
  g_heard.clear();
  Back();
  EXPECT_EQ(g_heard, (std::vector<std::string>{"Overlay", "Inner"}));
  EXPECT_EQ(reader->seen, 2);
}

}  // namespace
