/*
 * Drives coroutines through a list of entries that own their frames. Start runs a routine to its
 * first wait, where the awaiter leaves a RoutineWait in the promise; later Tick calls read it,
 * decide whether it is met and continue the routine through Resume. Ending takes two steps: the
 * entry is marked stopped, then Sweep destroys it once no tick or child start is under way and it
 * is not running. The global current scheduler tells an awaited child where to start.
 */
#include "engine/runtime/routine_scheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/runtime/log.h"
#include "engine/runtime/time.h"

namespace engine {
namespace {
RoutineScheduler* g_current = nullptr;
}

// Returning from here takes the routine to its final suspend, so Resume sees it done and ends it.
// A parent waiting on it continues as after a normal end.
void Routine::promise_type::unhandled_exception() {
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& e) {
    Debug::LogError(std::string("Routine failed: ") + e.what());
  } catch (...) {
    Debug::LogError("Routine failed");
  }
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
  RoutineScheduler* s = RoutineScheduler::Current();
  // Returning false lets the parent continue at once, here without the child having run.
  if (!s) return false;
  bool finished = false;
  childId = s->StartChild(std::move(child), parent, &finished);
  // A child that ended during its first run leaves nothing to wait for, so the parent goes on
  // without suspending.
  if (finished) return false;
  parent.promise().wait = RoutineWait{};
  parent.promise().wait.kind = RoutineWait::Kind::Child;
  parent.promise().wait.child = childId;
  return true;
}

RoutineScheduler* RoutineScheduler::Current() { return g_current; }
void RoutineScheduler::SetCurrent(RoutineScheduler* s) { g_current = s; }

RoutineScheduler::~RoutineScheduler() {
  for (auto& e : m_entries) {
    // Release handed the coroutine frames over to the entries, so they must be destroyed here.
    if (e->handle) e->handle.destroy();
  }
  if (g_current == this) g_current = nullptr;
}

RoutineScheduler::Entry* RoutineScheduler::Find(uint64_t id) const {
  for (const auto& e : m_entries) {
    if (e->id == id) return e.get();
  }
  return nullptr;
}

void RoutineScheduler::Resume(Entry& e) {
  e.running = true;
  // Cleared first, so that an old wait cannot outlive its resume; the next awaiter fills it in.
  e.handle.promise().wait = RoutineWait{};
  e.handle.resume();
  e.running = false;
  e.suspendFrame = Time::frameCount();
  e.suspendedAtEnd = (m_phase == Phase::EndOfFrame);
  e.elapsed = 0.0;
  if (e.handle.done()) e.stopped = true;
}

RoutineHandle RoutineScheduler::Start(Routine routine, EntityId owner) {
  if (!routine) return {};
  auto entry = std::make_unique<Entry>();
  entry->id = ++m_nextId;
  entry->owner = owner;
  entry->handle = routine.Release();
  Entry& e = *entry;
  // Entries sit behind unique_ptr, so `e` stays valid when routines started inside Resume grow the
  // vector.
  m_entries.push_back(std::move(entry));
  RoutineScheduler* previous = g_current;
  g_current = this;
  Resume(e);
  g_current = previous;
  // Copied out now, as Sweep may free the entry.
  uint64_t id = e.id;
  bool ended = e.stopped;
  if (m_ticking == 0) Sweep();
  return ended ? RoutineHandle{} : RoutineHandle{id};
}

uint64_t RoutineScheduler::StartChild(Routine routine, Routine::Handle parent, bool* finished) {
  EntityId owner;
  for (const auto& e : m_entries) {
    if (e->handle == parent) owner = e->owner;
  }
  ++m_ticking;  // the parent is running: do not sweep under it
  RoutineHandle h = Start(std::move(routine), owner);
  --m_ticking;
  *finished = !h;
  return h.id;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  // A routine may stop itself: it is only marked, since Sweep skips running entries, and is
  // destroyed by a later sweep.
  if (Entry* e = Find(handle.id)) e->stopped = true;
  if (m_ticking == 0) Sweep();
}

void RoutineScheduler::StopOwnedBy(EntityId owner) {
  for (auto& e : m_entries) {
    if (e->owner == owner) e->stopped = true;
  }
  if (m_ticking == 0) Sweep();
}

void RoutineScheduler::StopAll() {
  for (auto& e : m_entries) e->stopped = true;
  if (m_ticking == 0) Sweep();
}

size_t RoutineScheduler::Count() const {
  return static_cast<size_t>(std::count_if(m_entries.begin(), m_entries.end(), [](const auto& e) { return !e->stopped; }));
}

void RoutineScheduler::Sweep() {
  // Only routines that are not on the stack may be destroyed.
  for (auto it = m_entries.begin(); it != m_entries.end();) {
    Entry& e = **it;
    if (e.stopped && !e.running) {
      if (e.handle) e.handle.destroy();
      it = m_entries.erase(it);
    } else {
      ++it;
    }
  }
}

void RoutineScheduler::Tick(bool endPhase, float dt) {
  RoutineScheduler* previous = g_current;
  g_current = this;
  ++m_ticking;
  const int64_t frame = Time::frameCount();
  // Routines started during this tick wait for a later one: walk only those present now, by id. A
  // tick inside a tick (a routine driving a scene of its own) takes a list of its own.
  std::vector<uint64_t> nested;
  std::vector<uint64_t>& ids = m_ticking == 1 ? m_tickIds : nested;
  ids.clear();
  for (const auto& e : m_entries) ids.push_back(e->id);
  for (uint64_t id : ids) {
    Entry* e = Find(id);
    if (!e || e->stopped || e->running) continue;
    const RoutineWait& w = e->handle.promise().wait;
    bool later = frame > e->suspendFrame;
    bool resume = false;
    if (endPhase) {
      // A wait begun on frame 10 before the end phase resumes at the end of frame 10; one begun in
      // the end phase waits for frame 11.
      resume = w.kind == RoutineWait::Kind::EndOfFrame && (later || !e->suspendedAtEnd);
    } else {
      switch (w.kind) {
        case RoutineWait::Kind::None:
        case RoutineWait::Kind::NextFrame: resume = later; break;
        case RoutineWait::Kind::Seconds:
          if (later) {
            // Time counts from the frame after the wait began: 0.05 s begun on frame 10 with steps
            // of 0.02 s resumes on frame 13, at 0.06; Resume drops the excess.
            e->elapsed += static_cast<double>(dt);
            resume = e->elapsed >= w.seconds;
          }
          break;
        case RoutineWait::Kind::Until: resume = later && (!w.until || w.until()); break;
        case RoutineWait::Kind::Child: {
          const Entry* c = Find(w.child);
          // Swept and merely marked both count as ended. Ids are walked in ascending order and a
          // parent's is lower than its child's, so a child that ends on its own turn in this tick
          // is noticed by its parent in a later one.
          resume = !c || c->stopped;
          break;
        }
        case RoutineWait::Kind::EndOfFrame: break;
      }
    }
    // The condition may have stopped this routine (or others): look it up again.
    e = Find(id);
    if (resume && e && !e->stopped) Resume(*e);
  }
  --m_ticking;
  g_current = previous;
  if (m_ticking == 0) Sweep();
}

RoutineScheduler::NextWake RoutineScheduler::Next() const {
  NextWake next;
  for (const auto& e : m_entries) {
    if (e->stopped) continue;
    const RoutineWait& w = e->handle.promise().wait;
    switch (w.kind) {
      case RoutineWait::Kind::Seconds: {
        // With 0.05 s asked and 0.02 s elapsed, 0.03 s is left; the smallest such rest wins.
        double left = std::max(0.0, w.seconds - e->elapsed);
        if (next.seconds < 0 || left < next.seconds) next.seconds = left;
        break;
      }
      case RoutineWait::Kind::Child: break;  // the child is an entry of its own
      // Nothing is more urgent than the next frame, so the search ends here.
      default: next.everyFrame = true; return next;
    }
  }
  return next;
}

void RoutineScheduler::TickAfterUpdate(float dt) { Tick(false, dt); }
void RoutineScheduler::TickEndOfFrame() { Tick(true, 0.0f); }

}  // namespace engine
