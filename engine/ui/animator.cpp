#include "engine/ui/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

float AnimationTrack::Evaluate(float t) const {
  if (keys.empty()) return 0;
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].time) {
      const Keyframe& a = keys[i - 1];
      const Keyframe& b = keys[i];
      float span = b.time - a.time;
      return span > 0 ? a.value + (b.value - a.value) * (t - a.time) / span : b.value;
    }
  }
  return keys.back().value;
}

AnimationClip& AnimationClip::Track(std::string path, AnimatedProperty property, std::vector<Keyframe> keys) {
  std::sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  tracks.push_back({std::move(path), property, std::move(keys)});
  return *this;
}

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
      ++m_generation;
      return;
    }
  }
}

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

bool Animator::RunEvents(float from, float to, bool fromStart) {
  unsigned generation = m_generation;
  const int clipIndex = m_current;
  // Copy: a handler may replace the clips.
  std::vector<AnimationEvent> events = m_entries[clipIndex].clip.events;
  std::stable_sort(events.begin(), events.end(), [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  for (const AnimationEvent& e : events) {
    bool due = fromStart ? e.time <= to : (e.time > from && e.time <= to);
    if (!due) continue;
    e.action.Invoke();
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
  float from = m_time;
  float to = m_time + Time::deltaTime();
  bool ended = false;
  if (clip.loop && clip.length > 0) {
    if (to >= clip.length) {
      // Wrap: the events up to the end, then from the start again.
      Apply(clip, clip.length);
      if (!RunEvents(from, clip.length, false)) return;
      to = std::fmod(to, clip.length);
      m_time = to;
      Apply(m_entries[m_current].clip, to);
      RunEvents(0, to, true);
      return;
    }
  } else if (to >= clip.length) {
    to = clip.length;
    ended = true;
  }
  m_time = to;
  Apply(clip, to);
  unsigned generation = m_generation;
  if (!RunEvents(from, to, false)) return;
  if (ended && m_generation == generation) m_current = -1;
}

void Animator::Apply(const AnimationClip& clip, float t) {
  for (const AnimationTrack& track : clip.tracks) {
    Object* target = track.path.empty() ? &gameObject() : gameObject().FindChild(track.path);
    if (!target) continue;
    float v = track.Evaluate(t);
    auto* rt = target->GetComponent<RectTransform>();
    auto* g = target->GetComponent<Graphic>();
    switch (track.property) {
      case AnimatedProperty::AnchoredPositionX: if (rt) rt->anchoredPosition.x = v; break;
      case AnimatedProperty::AnchoredPositionY: if (rt) rt->anchoredPosition.y = v; break;
      case AnimatedProperty::ScaleX: if (rt) rt->localScale.x = v; break;
      case AnimatedProperty::ScaleY: if (rt) rt->localScale.y = v; break;
      case AnimatedProperty::Scale: if (rt) rt->localScale.x = rt->localScale.y = v; break;
      case AnimatedProperty::ColorR: if (g) g->color.r = v; break;
      case AnimatedProperty::ColorG: if (g) g->color.g = v; break;
      case AnimatedProperty::ColorB: if (g) g->color.b = v; break;
      case AnimatedProperty::ColorA: if (g) g->color.a = v; break;
      case AnimatedProperty::Alpha:
        if (auto* cg = target->GetComponent<CanvasGroup>()) cg->alpha = v;
        else if (g) g->color.a = v;
        break;
      case AnimatedProperty::Active: target->SetActive(v > 0.5f); break;
    }
  }
}

}  // namespace engine
