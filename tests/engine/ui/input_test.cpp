#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/support/ui_fixture.h"

using namespace engine;

namespace {

std::vector<std::string>* g_calls = nullptr;

// Stands for a page whose operations the scene binds to buttons.
class FakePage : public ComponentT<FakePage> {
 public:
  std::string tag;
  void Answer(int i) { g_calls->push_back(tag + ".Answer(" + std::to_string(i) + ")"); }
  void Back() { g_calls->push_back(tag + ".Back"); }
  void Colour(std::string_view c) { g_calls->push_back(tag + ".Colour(" + std::string(c) + ")"); }
  void Pressed(RectTransform* rt) {
    g_calls->push_back(tag + ".Pressed(" + (rt ? rt->gameObject().name() : "none") + ")");
  }
};

class InputTest : public uitest::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    g_calls = &calls;
  }
  void TearDown() override {
    g_calls = nullptr;
    UiFixture::TearDown();
  }
  Button* MakeButton(Object* parent, const std::string& name, Vector2 center, FakePage* page, int arg) {
    Button* b = ui::CreateButton(parent, name, name, {200, 100});
    ui::Place(b->GetComponent<RectTransform>(), center, {200, 100});
    b->onClick.AddPersistentListener(page, &FakePage::Answer, arg);
    return b;
  }
  std::vector<std::string> Take() { return std::exchange(calls, {}); }
  std::vector<std::string> calls;
};
using V = std::vector<std::string>;

TEST_F(InputTest, TopMostHitWinsBlockersSwallowAndInactiveOrNonTargetsAreIgnored) {
  Button *under = nullptr, *over = nullptr;
  Image* blocker = nullptr;
  Image* decoration = nullptr;
  Load([&](Object* c) {
    auto* page = c->AddComponent<FakePage>();
    page->tag = "p";
    under = MakeButton(c, "Under", {0, 0}, page, 1);
    over = MakeButton(c, "Over", {100, 0}, page, 2);  // overlaps the right half of Under, drawn later
    decoration = ui::CreateImage(c, "Decoration", Color(1, 1, 1, 0.5f), {1000, 1000});
    decoration->raycastTarget = false;
    blocker = ui::CreateImage(c, "Blocker", Color(0, 0, 0, 0.3f));
    ui::Stretch(blocker->rectTransform());
    blocker->gameObject().SetActive(false);
  });
  Frame();
  Tap({540 - 80, 960});  // only Under there
  Tap({540 + 50, 960});  // both: Over is on top
  EXPECT_EQ(Take(), (V{"p.Answer(1)", "p.Answer(2)"}));

  blocker->gameObject().SetActive(true);
  Frame();
  Tap({540 + 50, 960});
  EXPECT_EQ(Take(), V{});
  EXPECT_EQ(EventSystem::currentSelectedGameObject(), nullptr);

  blocker->gameObject().SetActive(false);
  over->interactable = false;
  Frame();
  Tap({540 + 50, 960});  // a disabled button still covers what lies beneath
  Tap({540 - 80, 960});
  EXPECT_EQ(Take(), V{"p.Answer(1)"});
  over->GetComponent<Image>()->raycastTarget = false;
  over->gameObject().GetComponentInChildren<Text>()->raycastTarget = false;
  Frame();
  Tap({540 + 50, 960});  // now Over is not hit at all
  EXPECT_EQ(Take(), V{"p.Answer(1)"});
}

TEST_F(InputTest, ReleaseElsewhereIsNoClickAndPressSelects) {
  Button* b = nullptr;
  Load([&](Object* c) {
    auto* page = c->AddComponent<FakePage>();
    page->tag = "p";
    b = MakeButton(c, "B", {0, 0}, page, 7);
  });
  Frame();
  Pointer(PointerEvent::Type::Down, {540, 960});
  Frame();
  EXPECT_TRUE(b->isPressed());
  EXPECT_EQ(EventSystem::currentSelectedGameObject(), &b->gameObject());
  Pointer(PointerEvent::Type::Up, {100, 100});
  Frame();
  EXPECT_FALSE(b->isPressed());
  EXPECT_EQ(Take(), V{});
  Tap({100, 100});  // empty space clears the selection
  EXPECT_EQ(EventSystem::currentSelectedGameObject(), nullptr);
}

// The caller's strings die before the button is pressed; the bindings keep their own copies, also for
// an operation that takes a view (run under AddressSanitizer with detect_stack_use_after_return=1).
TEST_F(InputTest, BindingsOwnTheirTextArguments) {
  Button* b = nullptr;
  Load([&](Object* c) {
    auto* page = c->AddComponent<FakePage>();
    page->tag = "p";
    b = ui::CreateButton(c, "B", "B");
    auto bind = [&](int n) {
      std::string text = n == 0 ? "#f80" : std::string(40, 'a');  // short (in place) and long (on the heap)
      b->onClick.AddPersistentListener(page, &FakePage::Colour, text);
    };
    bind(0);
    bind(1);
  });
  Frame();
  b->Press();
  EXPECT_EQ(Take(), (V{"p.Colour(#f80)", "p.Colour(" + std::string(40, 'a') + ")"}));
  PersistentEvent<> copy = b->onClick;  // a copied page's button keeps working on its own copy
  b->onClick.RemoveAllPersistentListeners();
  copy.Invoke();
  EXPECT_EQ(Take().size(), 2u);
}

TEST_F(InputTest, SceneBindingsFollowACopyAndCodeBindingsAreRemovedTogether) {
  Object* pageObject = nullptr;
  Load([&](Object* c) {
    pageObject = c->scene().CreateObject("Page", c);
    pageObject->AddComponent<RectTransform>()->FillParent();
    auto* page = pageObject->AddComponent<FakePage>();
    page->tag = "original";
    Button* b = MakeButton(pageObject, "B", {0, 0}, page, 3);
    b->onClick.AddPersistentListener(page, &FakePage::Pressed, b->GetComponent<RectTransform>());
    b->onClick.AddListener([] { g_calls->push_back("code"); });
  });
  Object* copy = scene.Instantiate(*pageObject, canvas);
  copy->GetComponent<FakePage>()->tag = "copy";
  pageObject->SetActive(false);
  Frame();
  Button* cb = copy->FindChild("B")->GetComponent<Button>();
  EXPECT_EQ(cb->onClick.persistentCount(), 2u);
  EXPECT_EQ(cb->onClick.listenerCount(), 0u);  // code bindings belong to the original only
  TapCenter(cb->GetComponent<RectTransform>());
  EXPECT_EQ(Take(), (V{"copy.Answer(3)", "copy.Pressed(B)"}));

  pageObject->SetActive(true);
  Button* ob = pageObject->FindChild("B")->GetComponent<Button>();
  ob->onClick.AddListener([] { g_calls->push_back("code2"); });
  ob->Press();
  EXPECT_EQ(Take(), (V{"original.Answer(3)", "original.Pressed(B)", "code", "code2"}));
  // An event assigned to itself keeps its code bindings (assigning another event drops them).
  const PersistentEvent<>& same = ob->onClick;
  ob->onClick = same;
  EXPECT_EQ(ob->onClick.listenerCount(), 2u);
  ob->onClick.RemoveAllListeners();
  ob->Press();
  EXPECT_EQ(Take(), (V{"original.Answer(3)", "original.Pressed(B)"}));
  // A binding whose target is gone is skipped.
  scene.Destroy(pageObject->GetComponent<FakePage>());
  Frame();
  ob->Press();
  EXPECT_EQ(Take(), V{});
}

TEST_F(InputTest, EventTriggerReportsPressAndReleaseAndCanvasGroupsSwitchInteractionOff) {
  Load([&](Object* c) {
    auto* page = c->AddComponent<FakePage>();
    page->tag = "p";
    Button* b = MakeButton(c, "B", {0, 0}, page, 1);
    auto* trig = b->gameObject().AddComponent<EventTrigger>();
    trig->onPointerDown.AddPersistentListener(page, &FakePage::Pressed, b->GetComponent<RectTransform>());
    trig->onPointerUp.AddPersistentListener(page, &FakePage::Back);
  });
  Frame();
  Tap({540, 960});
  EXPECT_EQ(Take(), (V{"p.Pressed(B)", "p.Back", "p.Answer(1)"}));
  canvas->AddComponent<CanvasGroup>()->interactable = false;
  Tap({540, 960});
  EXPECT_EQ(Take(), (V{"p.Pressed(B)", "p.Back"}));  // the trigger is not a control; the button is off
}

}  // namespace
