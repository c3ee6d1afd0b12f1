/*
 * Drives a Scene through a FrameLoop with a null backend and checks which life-cycle calls its
 * components receive and in what order, along with copying, lookup, sibling order, deferred
 * destruction and reloading. Components log "<tag>.<step>" lines into a vector owned by the
 * fixture and reached through g_trace. Frame() advances the loop by one fixed step, and Take()
 * returns the lines gathered since the last Take(), so a test calls it before a step to discard
 * set-up calls. Whole lists are compared, so an extra call fails a test just as a missing or
 * misplaced one does.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/backend.h"
#include "engine/player/frame_loop.h"
#include "engine/scene/scene.h"

using namespace engine;

namespace {
// Components are built inside the scene and know only their tag, so they reach the log through
// this global. TearDown sets it to null before the fixture's members are destroyed, and Log then
// drops whatever callbacks still run.
std::vector<std::string>* g_trace = nullptr;

// Writes every life-cycle call as "<tag>.<step>".
class Recorder : public ComponentT<Recorder> {
 public:
  explicit Recorder(std::string tag = "") : tag(std::move(tag)) {}
  std::string tag;
  Ref<Object> child;
  Ref<Object> outside;
  Ref<Recorder> peer;
  // Presents the handles to a visitor. The copy test depends on this: handles to objects inside
  // the copied subtree must end up pointing into the copy.
  void VisitRefs(RefVisitor& v) override {
    v(child);
    v(outside);
    v(peer);
  }

 protected:
  void Log(const char* step) {
    if (g_trace) g_trace->push_back(tag + "." + step);
  }
  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  void Update() override { Log("Update"); }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }
};

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override { g_trace = &trace; }
  void TearDown() override { g_trace = nullptr; }
  void Frame() { loop.RunFrame(FrameLoop::kFixedStep); }
  std::vector<std::string> Take() {
    auto t = trace;
    trace.clear();
    return t;
  }
  std::vector<std::string> trace;
  Scene scene;
  NullBackend backend;
  // Built from scene and backend, so it has to be declared after both; reverse destruction then
  // takes the loop down first.
  FrameLoop loop{scene, backend};
};
using V = std::vector<std::string>;
}  // namespace

// Awake and OnEnable come as a pair for one object before the next object gets its own, parent
// before child. Start waits for the first frame, where all three Starts precede the first Update.
// The object "h" is inactive and so appears in neither list.
TEST_F(SceneTest, SceneStartWakesAndShowsInHierarchyOrderThenStarts) {
  scene.Load([](Scene& s) {
    Object* a = s.CreateObject("a");
    a->AddComponent<Recorder>("a");
    Object* b = s.CreateObject("b", a);
    b->AddComponent<Recorder>("b");
    Object* hidden = s.CreateObject("h", a, false);
    hidden->AddComponent<Recorder>("h");
    s.CreateObject("c")->AddComponent<Recorder>("c");
  });
  EXPECT_EQ(Take(), (V{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "c.Awake", "c.OnEnable"}));
  Frame();
  EXPECT_EQ(Take(), (V{"a.Start", "b.Start", "c.Start", "a.Update", "b.Update", "c.Update"}));
}

TEST_F(SceneTest, InactiveObjectShownLaterIsCreatedThenStartedBeforeItsFirstUpdate) {
  Object* o = scene.CreateObject("o", nullptr, false);
  o->AddComponent<Recorder>("o");
  Frame();
  EXPECT_TRUE(Take().empty());
  // Activation runs Awake and OnEnable inside the SetActive call, without waiting for a frame;
  // Start is left to the next frame.
  o->SetActive(true);
  EXPECT_EQ(Take(), (V{"o.Awake", "o.OnEnable"}));
  Frame();
  EXPECT_EQ(Take(), (V{"o.Start", "o.Update"}));
  o->SetActive(false);
  o->SetActive(true);
  Frame();
  EXPECT_EQ(Take(), (V{"o.OnDisable", "o.OnEnable", "o.Update"}));
}

TEST_F(SceneTest, DisabledComponentSkipsUpdatesAndIsShownAgainWithoutSecondAwakeOrStart) {
  Object* o = scene.CreateObject("o");
  Recorder* r = o->AddComponent<Recorder>("r");
  Frame();
  Take();
  r->SetEnabled(false);
  // This frame must log nothing, so the single Update expected below belongs to the third frame.
  Frame();
  r->SetEnabled(true);
  Frame();
  EXPECT_EQ(Take(), (V{"r.OnDisable", "r.OnEnable", "r.Update"}));
}

// Runs `action` in its Update (once), after logging the step.
class Actor : public ComponentT<Actor, Recorder> {
 public:
  explicit Actor(std::string tag = "") : ComponentT(std::move(tag)) {}
  std::function<void()> action;

 protected:
  void Update() override {
    Recorder::Update();
    // The member is emptied before the call, so an action runs once and may itself store a new
    // action for the next frame without destroying the function being run.
    if (auto a = std::exchange(action, nullptr)) a();
  }
};

TEST_F(SceneTest, PerFrameStepsFollowChangesMadeBetweenAndDuringFrames) {
  // The list of components taking steps is kept from frame to frame; each change that decides it must
  // show in the very next step.
  Object* a = scene.CreateObject("a");
  Actor* actor = a->AddComponent<Actor>("a");
  Object* b = scene.CreateObject("b");
  b->AddComponent<Recorder>("b");
  Object* c = scene.CreateObject("c");
  Recorder* rc = c->AddComponent<Recorder>("c");
  // Two frames get Awake, OnEnable and Start out of the way, so the lists below hold only steady
  // per-frame calls.
  Frame(), Frame(), Take();
  Frame();
  EXPECT_EQ(Take(), (V{"a.Update", "b.Update", "c.Update"}));

  actor->action = [&] { b->SetActive(false); };  // an earlier step hides a later object
  Frame();
  // b is hidden during a's Update, before its own turn, so it logs OnDisable in place of Update.
  EXPECT_EQ(Take(), (V{"a.Update", "b.OnDisable", "c.Update"}));
  actor->action = [&] { rc->SetEnabled(false); };
  Frame();
  EXPECT_EQ(Take(), (V{"a.Update", "c.OnDisable"}));

  b->SetActive(true);
  rc->SetEnabled(true);
  c->SetAsFirstSibling();
  Take();
  Frame();
  EXPECT_EQ(Take(), (V{"c.Update", "a.Update", "b.Update"}));

  // d is created in the middle of a's Update: its Awake and OnEnable are logged there, ahead of
  // b.Update. Its Start and first Update wait for the following frame, with Start coming before
  // that frame's updates.
  actor->action = [&] { scene.CreateObject("d")->AddComponent<Recorder>("d"); };
  Frame();
  Frame();
  EXPECT_EQ(Take(), (V{"c.Update", "a.Update", "d.Awake", "d.OnEnable", "b.Update",  //
                       "d.Start", "c.Update", "a.Update", "b.Update", "d.Update"}));

  scene.Destroy(rc);  // still steps this frame, gone from the next
  // The order becomes c, its child b, then a and d. Only the component rc is destroyed, so object
  // c remains and b keeps updating beneath it in the second frame.
  b->SetParent(c);
  Frame();
  Frame();
  EXPECT_EQ(Take(), (V{"c.Update", "b.Update", "a.Update", "d.Update", "c.OnDisable", "c.OnDestroy",  //
                       "b.Update", "a.Update", "d.Update"}));
}

// Awake depends on the object becoming active, while OnEnable, Start and Update also need the
// component to be enabled.
TEST_F(SceneTest, ComponentDisabledBeforeActivationIsAwokenButNotShown) {
  Object* o = scene.CreateObject("o", nullptr, false);
  Recorder* r = o->AddComponent<Recorder>("r");
  r->SetEnabled(false);
  o->SetActive(true);
  Frame();
  EXPECT_EQ(Take(), (V{"r.Awake"}));
}

TEST_F(SceneTest, DestroyIsDeferredToEndOfFrameAndTakesChildren) {
  Object* p = scene.CreateObject("p");
  p->AddComponent<Recorder>("p");
  Object* c = scene.CreateObject("c", p);
  c->AddComponent<Recorder>("c");
  // These handles turn empty once their target is gone. The one for c shows that destroying p
  // takes the child too, although c is not passed to Destroy.
  Ref<Object> pr(p), cr(c);
  Frame();
  Take();
  scene.Destroy(p);
  EXPECT_TRUE(pr);  // still there for the rest of this frame step
  EXPECT_TRUE(p->isDestroying());
  Frame();
  EXPECT_FALSE(pr);
  EXPECT_FALSE(cr);
  EXPECT_EQ(Take(), (V{"p.Update", "c.Update", "p.OnDisable", "p.OnDestroy", "c.OnDisable", "c.OnDestroy"}));
  EXPECT_EQ(scene.roots().size(), 0u);
}

TEST_F(SceneTest, DestroyingAnObjectAndCopiesReleasesEveryEntity) {
  // The count is static and may include entities from elsewhere, so the test compares against a
  // baseline.
  const size_t before = Entity::LiveCount();
  Object* p = scene.CreateObject("p");
  p->AddComponent<Recorder>("p");
  scene.CreateObject("c", p)->AddComponent<Recorder>("c");
  Object* copy = scene.Instantiate(*p);
  // Two objects plus one component on each make 4, and the copy adds another 4.
  EXPECT_EQ(Entity::LiveCount(), before + 8) << "two objects with two components each, and the copy";
  scene.Destroy(p);
  scene.Destroy(copy);
  Frame();
  EXPECT_EQ(Entity::LiveCount(), before) << "objects and components leave nothing registered";
}

// An object that was not awakened gets no OnDisable or OnDestroy either, so the two calls stay
// paired with Awake.
TEST_F(SceneTest, NeverActivatedObjectGetsNoDestroyCallback) {
  Object* o = scene.CreateObject("o", nullptr, false);
  o->AddComponent<Recorder>("o");
  scene.Destroy(o);
  Frame();
  EXPECT_TRUE(Take().empty());
}

TEST_F(SceneTest, CopyRemapsReferencesIntoTheSubtreeAndKeepsOutsideOnes) {
  Object* outside = scene.CreateObject("outside");
  Object* page = scene.CreateObject("page");
  Object* title = scene.CreateObject("title", page);
  Recorder* r = page->AddComponent<Recorder>("page");
  Recorder* t = title->AddComponent<Recorder>("title");
  r->child = title;
  r->outside = outside;
  // The two recorders refer to each other, so whichever is copied first holds a handle to one that
  // comes later; both must still be redirected.
  r->peer = t;
  t->peer = r;

  Object* copy = scene.Instantiate(*page, nullptr);
  EXPECT_EQ(copy->name(), "page(Clone)");
  Recorder* rc = copy->GetComponent<Recorder>();
  Object* titleCopy = copy->FindChild("title");
  ASSERT_NE(rc, nullptr);
  ASSERT_NE(titleCopy, nullptr);
  EXPECT_NE(rc, r);
  EXPECT_EQ(rc->child.get(), titleCopy);
  EXPECT_EQ(rc->outside.get(), outside);
  EXPECT_EQ(rc->peer.get(), titleCopy->GetComponent<Recorder>());
  EXPECT_EQ(titleCopy->GetComponent<Recorder>()->peer.get(), rc);
  EXPECT_EQ(rc->tag, "page");
  EXPECT_EQ(r->child.get(), title);  // the original is untouched
}

TEST_F(SceneTest, LookupByNameAndTypeIsDepthFirstAndHonoursInactive) {
  Object* a = scene.CreateObject("a");
  Object* hidden = scene.CreateObject("x", a, false);
  hidden->AddComponent<Recorder>("hidden");
  Object* b = scene.CreateObject("b", a);
  // The name "x" occurs twice, and the inactive one comes first in depth-first order. Lookups skip
  // it by default and return it when inactive objects are included.
  scene.CreateObject("x", b)->AddComponent<Recorder>("visible");
  EXPECT_EQ(scene.Find("x")->parent(), b);
  EXPECT_EQ(scene.Find("x", true), hidden);
  EXPECT_EQ(scene.FindObjectOfType<Recorder>()->tag, "visible");
  EXPECT_EQ(scene.FindObjectOfType<Recorder>(true)->tag, "hidden");
  EXPECT_EQ(scene.FindObjectsOfType<Recorder>(true).size(), 2u);
  EXPECT_EQ(scene.FindPath("a/b/x"), b->GetChild(0));
  EXPECT_EQ(a->FindChild("b/x"), b->GetChild(0));
  EXPECT_EQ(a->FindChild("nope"), nullptr);
}

TEST_F(SceneTest, SiblingOrderAndReparenting) {
  Object* p = scene.CreateObject("p");
  Object* a = scene.CreateObject("a", p);
  Object* b = scene.CreateObject("b", p);
  Object* c = scene.CreateObject("c", p);
  c->SetSiblingIndex(0);
  EXPECT_EQ(p->children(), (std::vector<Object*>{c, a, b}));
  // The children go from a, b, c to c, a, b and now to c, b, a, which gives a the index 2.
  a->SetAsLastSibling();
  EXPECT_EQ(a->GetSiblingIndex(), 2);
  Object* q = scene.CreateObject("q", nullptr, false);
  // q is inactive, so this component logs nothing, and the move below shows up as b.OnDisable
  // alone.
  q->AddComponent<Recorder>("q");
  b->AddComponent<Recorder>("b");
  Frame();
  Take();
  b->SetParent(q);  // moves under an inactive parent: hidden
  EXPECT_EQ(Take(), (V{"b.OnDisable"}));
  // The first child is c at this point, so the call would put p beneath its own child; p has to
  // stay a root.
  p->SetParent(p->GetChild(0));  // a cycle is refused
  EXPECT_EQ(p->parent(), nullptr);
}

TEST_F(SceneTest, ReloadKeepsSurvivorsAndRebuildsTheFirstScene) {
  int builds = 0;
  // The scene has to keep this function, because the reload below takes no argument and yet builds
  // the level again. It captures a local by reference, so it must not run after the test body
  // ends.
  scene.Load([&](Scene& s) {
    ++builds;
    s.CreateObject("level")->AddComponent<Recorder>("level");
  });
  Object* keep = scene.CreateObject("keep");
  keep->AddComponent<Recorder>("keep");
  scene.DontDestroyOnLoad(keep);
  Frame();
  Take();
  scene.ReloadFirstScene();
  Frame();
  EXPECT_EQ(builds, 2);
  EXPECT_NE(scene.Find("keep"), nullptr);
  EXPECT_NE(scene.Find("level"), nullptr);
  auto t = Take();
  // The first level's Awake was discarded by the earlier Take(), so these counts cover the reload
  // alone: one old level destroyed, one new level awakened, and the survivor left alone.
  EXPECT_EQ(std::count(t.begin(), t.end(), "level.OnDestroy"), 1);
  EXPECT_EQ(std::count(t.begin(), t.end(), "keep.OnDestroy"), 0);
  EXPECT_EQ(std::count(t.begin(), t.end(), "level.Awake"), 1);
}

TEST_F(SceneTest, HandlesReadEmptyAfterDestroyOfAComponent) {
  Object* o = scene.CreateObject("o");
  Recorder* r = o->AddComponent<Recorder>("r");
  Ref<Recorder> ref(r);
  scene.Destroy(r);
  Frame();
  // r is a dangling pointer by now; the handle is what can still be asked. The object o outlives
  // its component.
  EXPECT_FALSE(ref);
  EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
}
