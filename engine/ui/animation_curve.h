// AnimationCurve: a curve made of keyframes (time, value, incoming and outgoing tangent), evaluated the
// way animation engines do: between two keys a cubic Hermite segment that leaves the first key along
// its out-tangent and reaches the second along the second key's in-tangent; before the first key and
// after the last the curve holds the end value (clamped); an infinite tangent on either side makes the
// segment a step that holds the first key's value until the second key. Tangents are slopes (value per
// unit time), not weighted.
// The one keyframe type of the player: animation clips' tracks and the app's fill curves use it.
#pragma once
#include <initializer_list>
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;

  constexpr Keyframe() = default;
  constexpr Keyframe(float t, float v) : time(t), value(v) {}
  constexpr Keyframe(float t, float v, float in, float out) : time(t), value(v), inTangent(in), outTangent(out) {}
};

// How the tangents of keys given by time and value are set.
enum class Ease {
  Linear,   // straight lines between keys (each tangent is its segment's slope)
  InOut,    // every key flat: each segment eases out of its first key and into its second
  Smooth,   // through the keys without stopping (interior tangents from the neighbours), flat at both ends
  Step,     // each key's value holds until the next key
  AsGiven,  // the keys' own tangents
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys);
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // The keys in time order with their tangents set by `ease` (a later key of an equal time is dropped).
  static AnimationCurve Eased(std::vector<Keyframe> keys, Ease ease);
  // Straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // S-shaped curve with flat tangents at both ends.
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

  // The curve's value at `time`; 0 for a curve without keys.
  float Evaluate(float time) const;

  // Inserts a key in time order; returns its index, or -1 when a key already has that time.
  int AddKey(const Keyframe& key);
  int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
  const std::vector<Keyframe>& keys() const { return m_keys; }
  int length() const { return static_cast<int>(m_keys.size()); }

 private:
  std::vector<Keyframe> m_keys;  // sorted by time
};

}  // namespace engine
