/*
 * Drives the static Input state by hand and checks what its queries answer within a frame and
 * across frames. BeginFrame opens a frame, the Feed calls bring in events, and the queries read
 * the result. The state outlives a single test, so the fixture resets it before and after. A last
 * test, without the fixture, turns key codes into names and back.
 */
#include "engine/platform/input.h"

#include <gtest/gtest.h>

using engine::Input;
using engine::KeyCode;

namespace {

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { Input::ResetInputAxes(); }
  void TearDown() override { Input::ResetInputAxes(); }
};

TEST_F(InputTest, WentDownAndReleasedLastOneFrame) {
  Input::BeginFrame();
  Input::FeedKey(KeyCode::Escape, true);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_TRUE(Input::anyKeyDown());

  Input::BeginFrame();                    // held on
  Input::FeedKey(KeyCode::Escape, true);  // auto-repeat is not a new press
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  EXPECT_FALSE(Input::anyKeyDown());

  Input::BeginFrame();
  Input::FeedKey(KeyCode::Escape, false);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));

  // The new frame has to clear the release by itself, before anything is fed.
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
  Input::FeedKey(KeyCode::Escape, false);  // release without a press: nothing
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKey(KeyCode::Return));
}

TEST_F(InputTest, PressAndReleaseInOneFrameReadAsBoth) {
  Input::BeginFrame();
  Input::FeedKey(KeyCode::Return, true);
  // The release must not wipe out the press of the same frame, or a quick tap would go unseen.
  Input::FeedKey(KeyCode::Return, false);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Return));
  EXPECT_FALSE(Input::GetKey(KeyCode::Return));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
}

TEST_F(InputTest, PointerTextAndReset) {
  Input::BeginFrame();
  Input::FeedPointer(10, 20, true);
  Input::FeedText("4");
  Input::FeedText("2");
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetMouseButtonDown(1));
  EXPECT_EQ(Input::mouseX(), 10);
  EXPECT_EQ(Input::mouseY(), 20);
  EXPECT_EQ(Input::inputString(), "42");
  // The button is still down here, so the reset has to drop the held state, the press and the
  // typed text together, without a new BeginFrame.
  Input::ResetInputAxes();
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::inputString(), "");
  Input::FeedPointer(11, 21, false);  // the release of the forgotten press is ignored
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST(KeyCodeNames, RoundTripForEveryKey) {
  // Codes must run from 1 to Count - 1 without gaps and with distinct names: a shared name could
  // map back to just one of its codes.
  for (int i = 1; i < static_cast<int>(KeyCode::Count); ++i) {
    auto key = static_cast<KeyCode>(i);
    auto name = engine::KeyCodeName(key);
    ASSERT_FALSE(name.empty()) << i;
    EXPECT_EQ(engine::KeyCodeFromName(name), key) << name;
  }
  EXPECT_EQ(engine::KeyCodeFromName("Escape"), KeyCode::Escape);
  EXPECT_EQ(engine::KeyCodeFromName("Alpha7"), KeyCode::Alpha7);
  // Lookup minds the case, and None is not a name it knows.
  EXPECT_FALSE(engine::KeyCodeFromName("escape").has_value());
  EXPECT_FALSE(engine::KeyCodeFromName("None").has_value());
}

}  // namespace
