#include <gtest/gtest.h>

#include "engine/ui/slider.h"
#include "tests/ui/framework/framework_fixture.h"
#include "ui/framework/animate_progress.h"

namespace {
class AnimateProgressTest : public FrameworkTest {
 protected:
  void SetUp() override {
    bar = scene.CreateObject("Bar")->AddComponent<engine::Slider>();
    progress = scene.CreateObject("Progress")->AddComponent<AnimateProgress>();
    progress->animationCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    progress->OnFillEnd.Add([this] { ++ends; });
  }
  engine::Slider* bar = nullptr;
  AnimateProgress* progress = nullptr;
  int ends = 0;
};
}  // namespace

TEST_F(AnimateProgressTest, ZeroLengthFillEndsAfterTwoFrameEndsWithoutTheCurve) {
  // A curve that never reaches 1 would never end a fill that evaluates it.
  progress->animationCurve = AnimationCurve{::Keyframe(0, 0), ::Keyframe(1, 0)};
  progress->Animate(bar, 0, 0);
  EXPECT_FLOAT_EQ(bar->maxValue(), 100.0f);
  Frame();
  EXPECT_EQ(ends, 0);
  Frame();
  EXPECT_EQ(ends, 1);
  EXPECT_FLOAT_EQ(bar->value(), 0.0f);
  Frame(5);
  EXPECT_EQ(ends, 1);
}

TEST_F(AnimateProgressTest, FillFollowsTheCurveForItsTimeAndLandsExactly) {
  progress->Animate(bar, 50, 0);
  EXPECT_DOUBLE_EQ(progress->GetSum(), 50.0);  // the end value at once, not the bar's value
  EXPECT_FLOAT_EQ(bar->value(), 0.0f);
  // After k frames the curve has seen (k - 1) / 60 s of a 0.5 s fill.
  Frame(7);  // t = 0.1 s: a fifth of the time, 0.104 of the way on the eased curve (linear: 0.2)
  EXPECT_NEAR(bar->value(), 50 * 0.104f, 0.01f);
  EXPECT_DOUBLE_EQ(progress->GetSum(), 50.0);
  Frame(23);  // t = 0.5 s minus one frame
  EXPECT_LT(bar->value(), 50.0f);
  EXPECT_EQ(ends, 0);
  Frame(3);
  EXPECT_EQ(ends, 1);
  EXPECT_FLOAT_EQ(bar->value(), 50.0f);
}

TEST_F(AnimateProgressTest, NewFillStopsTheOldOneWithoutItsEnd) {
  progress->Animate(bar, 100, 0);
  Frame(10);
  progress->Animate(bar, 20, 10);
  EXPECT_FLOAT_EQ(bar->value(), 10.0f);
  EXPECT_DOUBLE_EQ(progress->GetSum(), 20.0);
  Frame(120);
  EXPECT_EQ(ends, 1);
  EXPECT_FLOAT_EQ(bar->value(), 20.0f);

  // A falling fill works the same way.
  progress->Animate(bar, 5, 20);
  Frame(30);
  EXPECT_EQ(ends, 2);
  EXPECT_FLOAT_EQ(bar->value(), 5.0f);
}

TEST_F(AnimateProgressTest, BarDestroyedDuringTheFillDoesNotStopIt) {
  progress->Animate(bar, 30, 0);
  Frame(3);
  scene.Destroy(&bar->gameObject());
  Frame(40);
  EXPECT_EQ(ends, 1);
}
