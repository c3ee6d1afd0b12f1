// Runs the routines of one scene: resumes each at the point of the frame its wait names, ends them
// when their owner asks, and never destroys a routine while it is running (it is ended as soon as it
// next suspends).
#pragma once
#include <memory>
#include <vector>

#include "engine/runtime/routine.h"
#include "engine/runtime/entity.h"

namespace engine {

class RoutineScheduler {
 public:
  enum class Phase { Update, AfterUpdate, EndOfFrame };

  RoutineScheduler() = default;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  // Runs the routine up to its first wait, then keeps it. Returns an empty handle if it ended at once.
  RoutineHandle Start(Routine routine, EntityId owner);
  void Stop(RoutineHandle handle);
  void StopOwnedBy(EntityId owner);
  void StopAll();
  size_t Count() const;

  // After the per-frame steps: next-frame, seconds and condition waits.
  void TickAfterUpdate(float dt);
  // After drawing: end-of-frame waits.
  void TickEndOfFrame();
  // What the waiting routines ask of the coming frames, for a loop that would rather sleep: whether
  // one must run on the next frame (waits for the next frame, the end of the frame or a condition),
  // else the frame time until the first timed wait ends (negative: no timed wait).
  struct NextWake {
    bool everyFrame = false;
    double seconds = -1;
  };
  NextWake Next() const;
  // Tells the scheduler where in the frame the loop is, so that a wait begun this frame resumes later.
  void SetPhase(Phase phase) { m_phase = phase; }

  static RoutineScheduler* Current();
  static void SetCurrent(RoutineScheduler* s);

 private:
  struct Entry {
    uint64_t id = 0;
    EntityId owner;
    Routine::Handle handle;
    int64_t suspendFrame = 0;
    bool suspendedAtEnd = false;
    double elapsed = 0.0;
    bool running = false;
    bool stopped = false;
  };
  friend struct Routine::ChildAwaiter;

  Entry* Find(uint64_t id) const;
  void Resume(Entry& e);
  void Tick(bool endPhase, float dt);
  void Sweep();
  uint64_t StartChild(Routine routine, Routine::Handle parent, bool* finished);

  std::vector<std::unique_ptr<Entry>> m_entries;
  std::vector<uint64_t> m_tickIds;  // kept so that a frame's tick allocates nothing
  uint64_t m_nextId = 0;
  Phase m_phase = Phase::Update;
  int m_ticking = 0;
};

}  // namespace engine
