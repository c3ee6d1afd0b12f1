/*
 * Builds clips out of curve and picture tracks and plays one clip at a time on the animator's
 * object and those below it. SetTrigger only notes which entry to start; the next Update shows it
 * at time 0, and later Updates move m_time on, write the values with Apply and then run the passed
 * events with RunEvents. A handler may fire another trigger or disable the animator, and Update
 * then leaves the new state alone.
 */
#include "engine/ui/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_renderer.h"

namespace engine {

AnimationClip& AnimationClip::Track(std::string path, AnimatedProperty property, std::vector<Keyframe> keys, Ease ease) {
  tracks.push_back({std::move(path), property, AnimationCurve::Eased(std::move(keys), ease)});
  return *this;
}

AnimationClip& AnimationClip::TrackCurve(std::string path, AnimatedProperty property, AnimationCurve curve) {
  tracks.push_back({std::move(path), property, std::move(curve)});
  return *this;
}

AnimationClip& AnimationClip::Colors(std::string path, const std::vector<ColorKey>& keys, Ease ease) {
  std::vector<Keyframe> r, g, b, a;
  for (const ColorKey& k : keys) {
    r.emplace_back(k.time, k.color.r);
    g.emplace_back(k.time, k.color.g);
    b.emplace_back(k.time, k.color.b);
    a.emplace_back(k.time, k.color.a);
  }
  Track(path, AnimatedProperty::ColorR, std::move(r), ease);
  Track(path, AnimatedProperty::ColorG, std::move(g), ease);
  Track(path, AnimatedProperty::ColorB, std::move(b), ease);
  return Track(std::move(path), AnimatedProperty::ColorA, std::move(a), ease);
}

AnimationClip& AnimationClip::Sprites(std::string path, std::vector<SpriteKey> keys) {
  // At stops at the first later key, so it needs this order. Being stable, the sort keeps keys of
  // equal time as given, and the last of them is the one shown.
  std::stable_sort(keys.begin(), keys.end(), [](const SpriteKey& x, const SpriteKey& y) { return x.time < y.time; });
  spriteTracks.push_back({std::move(path), std::move(keys)});
  return *this;
}

// The result points into keys, so it holds only until they change. With keys at 0.2 and 0.6, t =
// 0.1 and 0.5 give the first picture and t = 0.6 the second.
const PicturePtr* SpriteTrack::At(float t) const {
  if (keys.empty()) return nullptr;
  const SpriteKey* shown = &keys.front();
  for (const SpriteKey& k : keys) {
    if (k.time > t) break;
    shown = &k;
  }
  return &shown->sprite;
}

// Replacing in place keeps the entry's index, so a clip that is playing goes on with the new
// tracks at the same m_time.
void Animator::AddClip(std::string trigger, AnimationClip clip) {
  for (Entry& e : m_entries) {
    if (e.trigger == trigger) {
      e.clip = std::move(clip);
      return;
    }
  }
  m_entries.push_back({std::move(trigger), std::move(clip)});
}

bool Animator::HasTrigger(const std::string& trigger) const {
  return std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.trigger == trigger; });
}

void Animator::SetTrigger(const std::string& trigger) {
  for (size_t i = 0; i < m_entries.size(); ++i) {
    if (m_entries[i].trigger == trigger) {
      m_current = static_cast<int>(i);
      m_pendingStart = true;
      m_time = 0;
      // Counts even a restart of the same trigger, which m_current alone would not reveal to
      // RunEvents.
      ++m_generation;
      return;
    }
  }
}

// Takes back only a start that Update has not reached yet. SetTrigger already dropped the clip
// that played before, so nothing plays afterwards.
void Animator::ResetTrigger(const std::string& trigger) {
  if (m_pendingStart && m_current >= 0 && m_entries[m_current].trigger == trigger) {
    m_pendingStart = false;
    m_current = -1;
  }
}

std::string Animator::currentTrigger() const { return m_current >= 0 ? m_entries[m_current].trigger : std::string(); }

void Animator::VisitRefs(RefVisitor& v) {
  for (Entry& e : m_entries) {
    for (AnimationEvent& ev : e.clip.events) ev.action.VisitRefs(v);
  }
}

void Animator::OnDisable() {
  m_current = -1;
  m_pendingStart = false;
}

bool Animator::RunEvents(double from, double to, bool fromStart) {
  unsigned generation = m_generation;
  const int clipIndex = m_current;
  // Copy: a handler may replace the clips.
  std::vector<AnimationEvent> events = m_entries[clipIndex].clip.events;
  std::stable_sort(events.begin(), events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  for (const AnimationEvent& e : events) {
    // The open lower end keeps an event on a step's boundary from running twice: one at 0.5 runs
    // in the step to 0.5 and not in the step from 0.5. A start has no earlier step, so time 0
    // counts.
    bool due = fromStart ? e.time <= to : (e.time > from && e.time <= to);
    if (!due) continue;
    e.action.Invoke();
    // Disabling does not raise m_generation, so it is tested separately; the remaining events are
    // dropped in both cases.
    if (m_generation != generation || !isActiveAndEnabled()) return false;
  }
  return true;
}

void Animator::Update() {
  if (m_current < 0) return;
  if (m_pendingStart) {
    m_pendingStart = false;
    m_time = 0;
    Apply(m_entries[m_current].clip, 0);
    RunEvents(0, 0, true);
    return;
  }
  const AnimationClip& clip = m_entries[m_current].clip;
  // Time adds up in double, so that n frames of 1/n s reach 1 s on the n-th (float sums fall short).
  double from = m_time;
  double to = m_time + Time::deltaTime();
  bool ended = false;
  // A looping clip of length 0 falls to the other branch and ends, which keeps fmod from dividing
  // by 0. With length 2, a step of 0.25 from 1.9 reaches 2.15 and play goes on at 0.15.
  if (clip.loop && clip.length > 0) {
    if (to >= clip.length) {
      // Wrap: the events up to the end, then from the start again.
      Apply(clip, clip.length);
      if (!RunEvents(from, clip.length, false)) return;
      to = std::fmod(to, clip.length);
      m_time = to;
      Apply(m_entries[m_current].clip, static_cast<float>(to));
      RunEvents(0, to, true);
      return;
    }
  } else if (to >= clip.length) {
    // Cut to the end, so a long frame still lands on the final values and events timed past the
    // length do not run.
    to = clip.length;
    ended = true;
  }
  // Stored before the events run, so handlers read the new playbackTime and a reset by SetTrigger
  // is not overwritten.
  m_time = to;
  Apply(clip, static_cast<float>(to));
  unsigned generation = m_generation;
  if (!RunEvents(from, to, false)) return;
  if (ended && m_generation == generation) m_current = -1;
}

void Animator::Apply(const AnimationClip& clip, float t) {
  for (const AnimationTrack& track : clip.tracks) {
    // Looked up at each call; a path with no object is skipped, and of two tracks on one property
    // the later wins.
    Object* target = track.path.empty() ? &gameObject() : gameObject().FindChild(track.path);
    if (!target) continue;
    float v = track.Evaluate(t);
    auto* rt = target->GetComponent<RectTransform>();
    auto* g = target->GetComponent<Graphic>();
    switch (track.property) {
      case AnimatedProperty::AnchoredPositionX:
        if (rt) rt->anchoredPosition.x = v;
        break;
      case AnimatedProperty::AnchoredPositionY:
        if (rt) rt->anchoredPosition.y = v;
        break;
      case AnimatedProperty::SizeX:
        if (rt) rt->sizeDelta.x = v;
        break;
      case AnimatedProperty::SizeY:
        if (rt) rt->sizeDelta.y = v;
        break;
      case AnimatedProperty::ScaleX:
        if (rt) rt->localScale.x = v;
        break;
      case AnimatedProperty::ScaleY:
        if (rt) rt->localScale.y = v;
        break;
      case AnimatedProperty::Scale:
        if (rt) rt->localScale.x = rt->localScale.y = v;
        break;
      case AnimatedProperty::Rotation:
        if (rt) rt->localRotation = v;
        break;
      case AnimatedProperty::ColorR:
        if (g) g->color.r = v;
        break;
      case AnimatedProperty::ColorG:
        if (g) g->color.g = v;
        break;
      case AnimatedProperty::ColorB:
        if (g) g->color.b = v;
        break;
      case AnimatedProperty::ColorA:
        if (g) g->color.a = v;
        break;
      case AnimatedProperty::Alpha:
        if (auto* cg = target->GetComponent<CanvasGroup>()) cg->alpha = v;
        else if (g) g->color.a = v;
        break;
      case AnimatedProperty::FillAmount:
        if (auto* image = target->GetComponent<Image>()) image->fillAmount = std::clamp(v, 0.0f, 1.0f);
        break;
      case AnimatedProperty::Active: target->SetActive(v > 0.5f); break;
    }
  }
  for (const SpriteTrack& track : clip.spriteTracks) {
    Object* target = track.path.empty() ? &gameObject() : gameObject().FindChild(track.path);
    const PicturePtr* sprite = target ? track.At(t) : nullptr;
    if (!sprite) continue;
    if (auto* image = target->GetComponent<Image>()) image->sprite = *sprite;
    else if (auto* renderer = target->GetComponent<SpriteRenderer>()) renderer->sprite = *sprite;
  }
}

}  // namespace engine
