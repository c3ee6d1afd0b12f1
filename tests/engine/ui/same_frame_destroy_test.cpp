// An object destroyed in a frame is gone at once for layout, drawing, hit tests and lookups, although
// its memory stays until the end of the frame: a list rebuilt in an update never shows old and new rows
// together.
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "tests/support/ui_fixture.h"

using namespace engine;

namespace {

// Replaces the first child of `row` by a new one in its per-frame step, once asked.
class Rebuilder : public ComponentT<Rebuilder> {
 public:
  Ref<Object> row;
  bool replace = false;
  Ref<Object> added;
  size_t childrenSeen = 0;
  Object* foundOld = nullptr;

 protected:
  void Update() override {
    if (!replace || !row) return;
    replace = false;
    Object* old = row->GetChild(0);
    scene().Destroy(old);
    Image* fresh = ui::CreateImage(row.get(), "Row", Color(0, 0.5f, 1, 1));
    added = &fresh->gameObject();
    childrenSeen = row->childCount();
    foundOld = row->FindChild("Old");
  }
};

class SameFrameDestroyTest : public uitest::UiFixture {};

TEST_F(SameFrameDestroyTest, ReplacedChildIsLaidOutDrawnAndHitAlone) {
  Rebuilder* rebuilder = nullptr;
  Object* rowObject = nullptr;
  Load([&](Object* c) {
    RectTransform* row = ui::CreateRect(c, "List", {1080, 200});
    rowObject = &row->gameObject();
    auto* g = rowObject->AddComponent<HorizontalLayoutGroup>();
    g->childForceExpandWidth = true;
    ui::CreateImage(rowObject, "Old", Color(1, 0, 0, 1));
    rebuilder = c->AddComponent<Rebuilder>();
    rebuilder->row = rowObject;
  });
  Frame();
  Ref<Object> old = rowObject->FindChild("Old");
  ASSERT_TRUE(old);
  EXPECT_FLOAT_EQ(old->GetComponent<RectTransform>()->rect().width, 1080);

  rebuilder->replace = true;
  Frame();
  // Still in memory during the frame it was destroyed in, but nobody saw it after the call.
  EXPECT_EQ(rebuilder->childrenSeen, 1u);
  EXPECT_EQ(rebuilder->foundOld, nullptr);
  ASSERT_TRUE(rebuilder->added);
  // Laid out alone: the whole row, not half of it.
  EXPECT_FLOAT_EQ(rebuilder->added->GetComponent<RectTransform>()->rect().width, 1080);
  // Drawn alone: exactly one command of the row's height, in the new colour.
  int rowCommands = 0;
  for (const DrawCommand& cmd : recording.last.commands) {
    if (cmd.dst.height == 200) {
      ++rowCommands;
      EXPECT_EQ(cmd.color, Color(0, 0.5f, 1, 1));
      EXPECT_FLOAT_EQ(cmd.dst.width, 1080);
    }
  }
  EXPECT_EQ(rowCommands, 1);
  // Hit-tested alone.
  for (const HitTarget& t : UiSystem::Instance().hitTargets()) {
    if (Graphic* g = t.graphic.get()) {
      EXPECT_NE(g->gameObject().name(), "Old");
    }
  }
  EXPECT_FALSE(old);  // and gone at the end of the frame
}

TEST_F(SameFrameDestroyTest, LookupsSiblingIndicesAndCopiesLeaveMarkedObjectsOut) {
  Object *a = nullptr, *b = nullptr, *c2 = nullptr;
  Load([&](Object* c) {
    a = &ui::CreateRect(c, "A")->gameObject();
    b = &ui::CreateRect(c, "B")->gameObject();
    c2 = &ui::CreateRect(c, "C")->gameObject();
    ui::CreateImage(b, "Picture");
  });
  Frame();
  scene.Destroy(b);
  EXPECT_TRUE(b->markedForDestroy());
  EXPECT_EQ(canvas->childCount(), 2u);
  EXPECT_EQ(canvas->GetChild(1), c2);
  EXPECT_EQ(c2->GetSiblingIndex(), 1);
  EXPECT_EQ(canvas->children(), (std::vector<Object*>{a, c2}));
  EXPECT_EQ(scene.Find("B"), nullptr);
  EXPECT_EQ(scene.Find("Picture", true), nullptr);
  EXPECT_EQ(scene.FindPath("Canvas/B"), nullptr);
  EXPECT_EQ(canvas->GetComponentsInChildren<Image>(true).size(), 0u);
  // Sibling moves count the remaining siblings only.
  a->SetSiblingIndex(1);
  EXPECT_EQ(canvas->children(), (std::vector<Object*>{c2, a}));
  a->SetAsFirstSibling();
  EXPECT_EQ(canvas->children(), (std::vector<Object*>{a, c2}));
  // A copy made now does not bring the doomed child back.
  Object* copy = scene.Instantiate(*canvas);
  EXPECT_EQ(copy->childCount(), 2u);
  EXPECT_EQ(copy->FindChild("B"), nullptr);
  scene.Destroy(copy);
  Frame();
  EXPECT_EQ(canvas->childCount(), 2u);
  EXPECT_EQ(scene.roots().size(), 1u);
}

}  // namespace
