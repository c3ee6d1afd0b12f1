/*
 * Pins down how AnimationCurve interpolates and stores its keys. A key is written as time, value,
 * in-tangent and out-tangent; between two keys the curve is a cubic Hermite segment, and outside
 * them it holds the nearest key's value. One table compares evaluated points with values worked
 * out by hand, including tangents derived from an ease, and a second test covers inserting keys.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/ui/animation_curve.h"

using namespace engine;

TEST(AnimationCurveTest, EvaluatesHermiteSegmentsAndClampsOutsideTheKeys) {
  // An infinite out-tangent marks a step: the segment holds its left key's value until the next
  // key's time, so 0.99 still gives 0.
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    AnimationCurve curve;
    float time;
    float expected;
  };
  // With flat tangents the segment reduces to 3t^2 - 2t^3. At t = 0.25 that is 0.1875 - 0.03125 =
  // 0.15625, and the in-out row over values 0 to 10 gives ten times as much, 1.5625.
  const Case cases[] = {
      {"linear middle", AnimationCurve::Linear(0, 0, 1, 1), 0.3f, 0.3f},
      {"linear other span", AnimationCurve::Linear(0, 0, 2, 100), 0.5f, 25.0f},
      {"ease middle", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
      {"ease quarter", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
      {"before first key", AnimationCurve::EaseInOut(0.2f, 3, 1, 5), -1.0f, 3.0f},
      {"after last key", AnimationCurve::EaseInOut(0, 0, 1, 1), 1.5f, 1.0f},
      {"at a key", AnimationCurve{{0, 0}, {0.5f, 0.8f}, {1, 1}}, 0.5f, 0.8f},
      // out-tangent 2 of the first key: 0.125 * 2 + 0.5 * 1
      {"own tangents", AnimationCurve{{0, 0, 0, 2}, {1, 1, 0, 0}}, 0.5f, 0.75f},
      // the segment's time span scales the tangents: dt 2, t 0.5 -> 0.125 * 2 * 1 + 0.5 * 2
      {"tangents scaled by span", AnimationCurve{{0, 0, 0, 1}, {2, 2, 0, 0}}, 1.0f, 1.25f},
      {"step", AnimationCurve{{0, 0, 0, inf}, {1, 1, 0, 0}}, 0.99f, 0.0f},
      {"single key", AnimationCurve{{0.5f, 7}}, 0.0f, 7.0f},
      {"no keys", AnimationCurve{}, 0.5f, 0.0f},
      {"keys out of order", AnimationCurve{{1, 1, 1, 1}, {0, 0, 1, 1}}, 0.25f, 0.25f},
      // Tangents set by an ease, over the keys (0, 0), (1, 10), (2, 0) or (0, 0), (1, 10), (2, 20).
      {"eased linear up", AnimationCurve::Eased({{0, 0}, {1, 10}, {2, 0}}, Ease::Linear), 0.5f, 5.0f},
      {"eased linear down", AnimationCurve::Eased({{0, 0}, {1, 10}, {2, 0}}, Ease::Linear), 1.75f, 2.5f},
      {"eased in-out", AnimationCurve::Eased({{0, 0}, {1, 10}, {2, 0}}, Ease::InOut), 0.25f, 1.5625f},
      {"eased in-out at a key", AnimationCurve::Eased({{0, 0}, {1, 10}, {2, 0}}, Ease::InOut), 1.0f, 10.0f},
      // interior tangent (20 - 0) / 2 = 10, flat end: 0.5 * 10 + 0.125 * 10 + 0.5 * 20
      {"eased smooth", AnimationCurve::Eased({{0, 0}, {1, 10}, {2, 20}}, Ease::Smooth), 1.5f, 16.25f},
      {"eased step before a key", AnimationCurve::Eased({{0, 0}, {1, 10}, {2, 0}}, Ease::Step), 0.99f, 0.0f},
      {"eased step after a key", AnimationCurve::Eased({{0, 0}, {1, 10}, {2, 0}}, Ease::Step), 1.5f, 10.0f},
      {"eased step at the end", AnimationCurve::Eased({{0, 0}, {1, 10}, {2, 0}}, Ease::Step), 2.0f, 0.0f},
      {"eased as given", AnimationCurve::Eased({{0, 0, 0, 2}, {1, 1, 0, 0}}, Ease::AsGiven), 0.5f, 0.75f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.name;
  }
}

TEST(AnimationCurveTest, AddKeyKeepsTimeOrderAndRefusesADuplicateTime) {
  AnimationCurve curve;
  EXPECT_EQ(curve.AddKey(1, 1), 0);
  // AddKey returns the index the key lands on: time 0 goes in front of time 1, and 0.5 then lands
  // between them at index 1.
  EXPECT_EQ(curve.AddKey(0, 0), 0);
  EXPECT_EQ(curve.AddKey(0.5f, 0.2f), 1);
  EXPECT_EQ(curve.AddKey(0.5f, 0.9f), -1);
  ASSERT_EQ(curve.length(), 3);
  // The refused key had value 0.9, so finding 0.2 here shows that the existing key was not
  // overwritten.
  EXPECT_EQ(curve.keys()[1].value, 0.2f);
}
