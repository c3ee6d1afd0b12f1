// Animator: plays named clips when their triggers are fired. A clip animates properties of the animator's
// object or of objects below it (by a relative path of names; "" is the object itself): anchored
// position, size, scale, rotation, colour and alpha, an image's fill, the active flag and the picture
// shown. A track's keys are joined by the player's curve (engine/ui/animation_curve.h): straight, eased
// in and out, smooth, stepped, or by the keys' own tangents; the last value holds after the clip ends.
// A clip can also call operations of components at chosen moments (animation events, scene bindings
// that copies remap like a button's).
// Timing: SetTrigger starts the trigger's clip at the animator's next per-frame step, which shows the
// clip at time 0 and runs the events at time 0; each later step advances by the frame time and runs the
// events whose time has been passed (an event at the clip's length runs on the step that reaches the end).
// Each event runs once per play (once per round of a looping clip). A trigger fired while a clip plays
// starts the new clip over it. A trigger with no clip does nothing. Disabling the animator stops the clip
// where it is.
#pragma once
#include <string>
#include <vector>

#include "engine/render/color.h"
#include "engine/render/picture_tools.h"
#include "engine/scene/component.h"
#include "engine/ui/animation_curve.h"
#include "engine/ui/persistent_event.h"

namespace engine {

enum class AnimatedProperty {
  AnchoredPositionX,
  AnchoredPositionY,
  SizeX,
  SizeY,  // the size delta
  ScaleX,
  ScaleY,
  Scale,     // Scale sets x and y together
  Rotation,  // degrees anticlockwise about the pivot
  ColorR,
  ColorG,
  ColorB,
  ColorA,      // the first graphic of the object
  Alpha,       // the object's CanvasGroup if it has one, else its graphic's alpha
  FillAmount,  // the object's image's fill fraction
  Active,      // the object's active flag (value above 0.5 is active)
};

struct AnimationTrack {
  std::string path;
  AnimatedProperty property = AnimatedProperty::AnchoredPositionY;
  AnimationCurve curve;
  float Evaluate(float t) const { return curve.Evaluate(t); }
};

// A picture shown from `time` on.
struct SpriteKey {
  float time = 0;
  PicturePtr sprite;
};

// The picture of the object's image (or, without one, of its sprite renderer), changed at the keys'
// times; before the first key the first key's picture is shown.
struct SpriteTrack {
  std::string path;
  std::vector<SpriteKey> keys;  // sorted by time
  const PicturePtr* At(float t) const;
};

struct ColorKey {
  float time = 0;
  Color color;
};

struct AnimationEvent {
  float time = 0;
  PersistentEvent<> action;
};

struct AnimationClip {
  std::string name;
  float length = 0;
  bool loop = false;
  std::vector<AnimationTrack> tracks;
  std::vector<SpriteTrack> spriteTracks;
  std::vector<AnimationEvent> events;

  // A track of `property` through `keys` (any order), joined as `ease` says.
  AnimationClip& Track(std::string path, AnimatedProperty property, std::vector<Keyframe> keys, Ease ease = Ease::Linear);
  AnimationClip& TrackCurve(std::string path, AnimatedProperty property, AnimationCurve curve);
  // The whole colour (red, green, blue and alpha) of the first graphic at `path`.
  AnimationClip& Colors(std::string path, const std::vector<ColorKey>& keys, Ease ease = Ease::Linear);
  AnimationClip& Sprites(std::string path, std::vector<SpriteKey> keys);
  // An event at `time` calling target->method(args...) (same forms as PersistentEvent::AddPersistentListener).
  template <class T, class... A>
  AnimationClip& Event(float time, T* target, A&&... methodAndArgument) {
    AnimationEvent e;
    e.time = time;
    e.action.AddPersistentListener(target, std::forward<A>(methodAndArgument)...);
    events.push_back(std::move(e));
    return *this;
  }
};

class Animator : public ComponentT<Animator> {
 public:
  void AddClip(std::string trigger, AnimationClip clip);
  bool HasTrigger(const std::string& trigger) const;
  void SetTrigger(const std::string& trigger);
  void ResetTrigger(const std::string& trigger);
  bool isPlaying() const { return m_current >= 0; }
  // The trigger of the clip playing (or pending), empty when none.
  std::string currentTrigger() const;
  float playbackTime() const { return static_cast<float>(m_time); }

  void VisitRefs(RefVisitor& v) override;

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  struct Entry {
    std::string trigger;
    AnimationClip clip;
  };
  void Apply(const AnimationClip& clip, float t);
  // Runs the events in (from, to], or [0, to] when `fromStart`; false if a handler started another clip.
  bool RunEvents(double from, double to, bool fromStart);

  std::vector<Entry> m_entries;
  int m_current = -1;
  bool m_pendingStart = false;
  double m_time = 0;
  unsigned m_generation = 0;
};

}  // namespace engine
