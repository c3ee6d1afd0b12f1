/*
 * Builds keyframe curves and evaluates them as cubic Hermite segments. The constructors pass every
 * key through AddKey, which keeps the times sorted and distinct; the slope calculation and the
 * segment search both rely on that. The factories differ only in the tangents they set, and
 * Evaluate does the rest.
 */
#include "engine/ui/animation_curve.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
  for (const Keyframe& k : keys) AddKey(k);
}

AnimationCurve AnimationCurve::Eased(std::vector<Keyframe> keys, Ease ease) {
  AnimationCurve curve(std::move(keys));
  std::vector<Keyframe>& k = curve.m_keys;
  const size_t n = k.size();
  // Distinct key times keep the divisor from being zero.
  auto slope = [&](size_t a, size_t b) { return (k[b].value - k[a].value) / (k[b].time - k[a].time); };
  for (size_t i = 0; i < n; ++i) {
    switch (ease) {
      case Ease::Linear:
        k[i].inTangent = i > 0 ? slope(i - 1, i) : 0.0f;
        k[i].outTangent = i + 1 < n ? slope(i, i + 1) : 0.0f;
        break;
      case Ease::InOut: k[i].inTangent = k[i].outTangent = 0.0f; break;
      // For keys (0,0), (1,4) and (3,6) the middle tangent is (6 - 0) / (3 - 0) = 2.
      case Ease::Smooth: k[i].inTangent = k[i].outTangent = (i > 0 && i + 1 < n) ? slope(i - 1, i + 1) : 0.0f; break;
      case Ease::Step:
        k[i].inTangent = 0.0f;
        // Evaluate recognises the infinity and holds this key's value up to the next key.
        k[i].outTangent = std::numeric_limits<float>::infinity();
        break;
      case Ease::AsGiven: break;
    }
  }
  return curve;
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
  const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
  return AnimationCurve({Keyframe(timeStart, valueStart, 0.0f, slope), Keyframe(timeEnd, valueEnd, slope, 0.0f)});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
  return AnimationCurve({Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)});
}

int AnimationCurve::AddKey(const Keyframe& key) {
  auto it =
      std::lower_bound(m_keys.begin(), m_keys.end(), key.time, [](const Keyframe& k, float t) { return k.time < t; });
  // The key already there wins and the new one is discarded.
  if (it != m_keys.end() && it->time == key.time) return -1;
  it = m_keys.insert(it, key);
  return static_cast<int>(it - m_keys.begin());
}

float AnimationCurve::Evaluate(float time) const {
  if (m_keys.empty()) return 0.0f;
  // NaN would fail both range tests below, and the search would then return end(), which must not
  // be dereferenced.
  if (std::isnan(time)) return m_keys.front().value;
  if (time <= m_keys.front().time) return m_keys.front().value;
  if (time >= m_keys.back().time) return m_keys.back().value;

  // The segment whose end key is the first with a later time.
  auto hi = std::upper_bound(m_keys.begin(), m_keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  // The range tests leave a time strictly between the first and last keys, so both neighbours
  // exist. A time equal to an inner key makes that key k0.
  const Keyframe& k1 = *hi;
  const Keyframe& k0 = *(hi - 1);
  if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;

  const float dt = k1.time - k0.time;
  const float t = (time - k0.time) / dt;
  const float t2 = t * t;
  const float t3 = t2 * t;
  const float h00 = 2 * t3 - 3 * t2 + 1;
  const float h10 = t3 - 2 * t2 + t;
  const float h01 = -2 * t3 + 3 * t2;
  const float h11 = t3 - t2;
  // Tangents are per unit of time while t runs from 0 to 1, hence the factor dt. From (0,0) to
  // (2,10) at time 0.5, t is 0.25: flat tangents give 0.15625 * 10 = 1.5625, and tangents of 5
  // give 1.40625 + 1.5625 - 0.46875 = 2.5, on the straight line.
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

}  // namespace engine
