/*
 * Exercises Event, Connection, MainThread and Random by having handlers append to a list or bump a
 * counter, then comparing that record with the expected order and number of calls. Handlers come
 * in through Add and leave by identity or id, or come in through Connect, whose Connection takes
 * them out when reset or destroyed. The component tests also need a Scene, because a destroyed
 * object goes only at StepAfterRender. The work queue and the random generator are shared by the
 * whole program, so their tests start by clearing the one and seeding the other.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/event.h"
#include "engine/runtime/main_thread.h"
#include "engine/scene/scene.h"

using namespace engine;

namespace {
// Two operations of one signature on one object, so that removal can be tried by object and by
// operation. The "o" tells them apart in the record: listener "a" raised with 1 writes "a1" from
// On and "ao1" from Other.
struct Listener {
  std::vector<std::string>* out;
  std::string name;
  void On(int v) { out->push_back(name + std::to_string(v)); }
  void Other(int v) { out->push_back(name + "o" + std::to_string(v)); }
};
// A free function has no object to carry its output, so a test must point this at its own list
// before FreeHandler runs; until then it is null.
std::vector<std::string>* g_free = nullptr;
void FreeHandler(int v) { g_free->push_back("f" + std::to_string(v)); }

class Sink : public ComponentT<Sink> {
 public:
  int hits = 0;
  void On(int) { ++hits; }
};
}  // namespace

TEST(Event, OrderDuplicatesAndRemovalOfTheLastOccurrence) {
  std::vector<std::string> out;
  g_free = &out;
  Listener a{&out, "a"}, b{&out, "b"};
  Event<int> e;
  e.Add(&a, &Listener::On);
  e.Add(&b, &Listener::On);
  e.Add(&a, &Listener::On);
  e.Add(&FreeHandler);
  e.Invoke(1);
  EXPECT_EQ(out, (std::vector<std::string>{"a1", "b1", "a1", "f1"}));
  out.clear();
  e.Remove(&a, &Listener::On);     // the last "a" goes: a, b, f remain
  e.Remove(&a, &Listener::Other);  // never added: nothing happens
  e.Remove(&FreeHandler);
  e.Invoke(2);
  // The order shows which "a" was removed: had the first one gone, the raise would have given b2,
  // a2.
  EXPECT_EQ(out, (std::vector<std::string>{"a2", "b2"}));
}

TEST(Event, AddAndRemoveDuringDispatchDoNotDisturbIt) {
  std::vector<std::string> out;
  Listener a{&out, "a"}, b{&out, "b"};
  Event<int> e;
  // Declared before the handler is added, because the lambda captures it by reference and Add
  // returns the id only afterwards. The handler reads it during Invoke, when it is set.
  HandlerId self = 0;
  self = e.Add([&](int v) {
    out.push_back("x" + std::to_string(v));
    e.Remove(&b, &Listener::On);
    e.Add(&a, &Listener::On);
    e.Remove(self);
  });
  e.Add(&b, &Listener::On);
  e.Invoke(1);
  EXPECT_EQ(out, (std::vector<std::string>{"x1", "b1"}));  // b still ran; a waits for the next raise
  out.clear();
  // The first raise removed b and the lambda itself and added a once, so a is all that is left to
  // run.
  e.Invoke(2);
  EXPECT_EQ(out, (std::vector<std::string>{"a2"}));
}

TEST(Event, EmptyRaiseDoesNothingAndCopiesStartEmpty) {
  Event<int> e;
  e.Invoke(3);
  int n = 0;
  e.Add([&](int) { ++n; });
  Event<int> copy(e);
  copy.Invoke(1);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(copy.Count(), 0u);
}

TEST(Event, HandlersOfDestroyedComponentsAreSkipped) {
  Scene scene;
  Sink* s = scene.CreateObject("o")->AddComponent<Sink>();
  Event<int> e;
  e.Add(s, &Sink::On);
  e.Invoke(1);
  EXPECT_EQ(s->hits, 1);
  scene.Destroy(&s->gameObject());
  // Destroy leaves the object in place until this step frees it. From here s dangles, so its count
  // cannot be read again and the test passes by getting through the next raise.
  scene.StepAfterRender();
  e.Invoke(2);  // must not touch freed memory
  SUCCEED();
}

TEST(EventConnection, RemovesItsHandlerWhenDestroyedOrResetAndKeepsTheOrder) {
  std::vector<std::string> out;
  Listener a{&out, "a"}, b{&out, "b"};
  Event<int> e;
  e.Add(&a, &Listener::On);
  Connection kept = e.Connect(&b, &Listener::On);
  {
    Connection scoped = e.Connect([&](int v) { out.push_back("l" + std::to_string(v)); });
    e.Add(&a, &Listener::Other);
    e.Invoke(1);
  }
  EXPECT_EQ(out, (std::vector<std::string>{"a1", "b1", "l1", "ao1"})) << "connected handlers run in order of adding";
  out.clear();
  e.Invoke(2);
  EXPECT_EQ(out, (std::vector<std::string>{"a2", "b2", "ao2"})) << "the destroyed connection removed its handler";
  // Removal by identity does not take a connected handler of the same object and operation.
  e.Remove(&b, &Listener::On);
  // The three are a's On, b's connected On and a's Other; b's can be taken out only through its
  // connection.
  EXPECT_EQ(e.Count(), 3u);
  kept.Reset();
  EXPECT_FALSE(kept);
  kept.Reset();  // a second reset does nothing
  EXPECT_EQ(e.Count(), 2u);
}

TEST(EventConnection, CopiesStartEmptyMovesCarryTheSubscriptionAndTheEventMayGoFirst) {
  int hits = 0;
  auto e = std::make_unique<Event<int>>();
  Connection original = e->Connect([&](int) { ++hits; });
  Connection copy = original;
  EXPECT_TRUE(original);
  EXPECT_FALSE(copy);
  copy.Reset();  // an empty handle removes nothing
  EXPECT_EQ(e->Count(), 1u);
  // From here one handle owns the subscription. If the reset of the moved-from handle below still
  // removed the handler, the raise after it would leave hits at 0.
  Connection moved = std::move(original);
  EXPECT_TRUE(moved);
  // NOLINTNEXTLINE(bugprone-use-after-move): a moved-from handle must remove nothing
  original.Reset();
  e->Invoke(0);
  EXPECT_EQ(hits, 1);
  Connection assigned = e->Connect([&](int) { hits += 10; });
  assigned = moved;  // copy-assigning drops the handle's own subscription and takes none
  EXPECT_FALSE(assigned);
  // Of two handlers only the one held by moved is left; the one adding 10 went when its handle was
  // assigned to.
  EXPECT_EQ(e->Count(), 1u);
  Event<int> copyOfEvent = *e;
  EXPECT_EQ(copyOfEvent.Count(), 0u) << "a copied event starts without the connected handlers";
  e.reset();
  EXPECT_FALSE(moved) << "the event is gone";
  moved.Reset();  // and resetting after it is safe
}

TEST(EventConnection, AConnectedComponentIsSkippedOnceDestroyed) {
  Scene scene;
  Sink* sink = scene.CreateObject("s")->AddComponent<Sink>();
  Event<int> e;
  Connection c = e.Connect(sink, &Sink::On);
  e.Invoke(1);
  EXPECT_EQ(sink->hits, 1);
  scene.Destroy(&sink->gameObject());
  scene.StepAfterRender();
  e.Invoke(2);  // the handler's owner is gone: skipped, not called on freed memory
  // Resetting must also work when the component behind the handler is already gone.
  c.Reset();
  EXPECT_EQ(e.Count(), 0u);
}

TEST(MainThreadQueue, RunsPostedWorkInOrderAndDefersWhatIsPostedWhileDraining) {
  MainThread::Clear();
  std::vector<int> out;
  MainThread::Post([&] {
    out.push_back(1);
    MainThread::Post([&] { out.push_back(3); });
  });
  MainThread::Post([&] { out.push_back(2); });
  // The task that adds 3 is posted while the first task runs, so this call counts just the two
  // that were waiting when it began.
  EXPECT_EQ(MainThread::Drain(), 2u);
  EXPECT_EQ(out, (std::vector<int>{1, 2}));
  MainThread::Drain();
  EXPECT_EQ(out, (std::vector<int>{1, 2, 3}));
}

#include "engine/runtime/random.h"

TEST(SharedRandom, SameSeedSameSequenceAndRangesStayInBounds) {
  Random::InitState(42);
  std::vector<int> first;
  for (int i = 0; i < 20; ++i) first.push_back(Random::Range(0, 10));
  Random::InitState(42);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0, 10), first[static_cast<size_t>(i)]);
  for (int i = 0; i < 1000; ++i) {
    // The integer range leaves out its upper bound, so this gives -3 to 3, while the float range
    // below may reach 2.0 itself.
    int v = Random::Range(-3, 4);
    EXPECT_GE(v, -3);
    EXPECT_LT(v, 4);
    float f = Random::Range(1.0f, 2.0f);
    EXPECT_GE(f, 1.0f);
    EXPECT_LE(f, 2.0f);
  }
  // An empty integer range gives its lower bound.
  EXPECT_EQ(Random::Range(5, 5), 5);
}
