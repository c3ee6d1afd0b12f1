#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/time.h"
#include "engine/ui/animator.h"
#include "engine/ui/image.h"
#include "tests/support/ui_fixture.h"

using namespace engine;

namespace {

std::vector<std::string>* g_log = nullptr;

class Page : public ComponentT<Page> {
 public:
  std::string tag;
  void Mark(std::string what) { g_log->push_back(tag + ":" + what + "@" + std::to_string(Time::frameCount())); }
  void Retrigger() {
    g_log->push_back(tag + ":retrigger");
    GetComponent<Animator>()->SetTrigger("Other");
  }
};

class AnimatorTest : public uitest::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    g_log = &log;
  }
  void TearDown() override {
    g_log = nullptr;
    UiFixture::TearDown();
  }
  std::vector<std::string> Take() { return std::exchange(log, {}); }
  std::vector<std::string> log;
};
using V = std::vector<std::string>;

// A 0.5 s clip: moves the child "Dot" up by 100 and fades it, with events at 0, 0.25 and 0.5 s.
AnimationClip Clip(Page* page) {
  AnimationClip c;
  c.length = 0.5f;
  c.Track("Dot", AnimatedProperty::AnchoredPositionY, {{0, 0}, {0.5f, 100}})
      .Track("Dot", AnimatedProperty::ColorA, {{0, 1}, {0.5f, 0}})
      .Event(0, page, &Page::Mark, std::string("start"))
      .Event(0.25f, page, &Page::Mark, std::string("middle"))
      .Event(0.5f, page, &Page::Mark, std::string("end"));
  return c;
}

TEST_F(AnimatorTest, ClipRunsOverFrameTimeWithItsEventsAtTheirMoments) {
  Page* page = nullptr;
  Animator* anim = nullptr;
  Image* dot = nullptr;
  Load([&](Object* c) {
    page = c->AddComponent<Page>();
    page->tag = "p";
    dot = ui::CreateImage(c, "Dot");
    anim = c->AddComponent<Animator>();
    anim->AddClip("Go", Clip(page));
  });
  Frame();
  int64_t f0 = Time::frameCount();
  anim->SetTrigger("Nothing");  // no clip: nothing happens
  Frame();
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_EQ(Take(), V{});

  anim->SetTrigger("Go");
  EXPECT_TRUE(anim->isPlaying());
  Frame();  // time 0: pose at 0, the event at 0
  EXPECT_EQ(Take(), V{"p:start@" + std::to_string(f0 + 2)});
  EXPECT_FLOAT_EQ(dot->rectTransform()->anchoredPosition.y, 0);
  Frame(15);  // 0.25 s
  EXPECT_EQ(Take(), V{"p:middle@" + std::to_string(f0 + 17)});
  EXPECT_NEAR(dot->rectTransform()->anchoredPosition.y, 50, 0.01);
  EXPECT_NEAR(dot->color.a, 0.5, 0.001);
  Frame(14);
  EXPECT_EQ(Take(), V{});
  EXPECT_TRUE(anim->isPlaying());
  Frame();  // reaches 0.5 s
  EXPECT_EQ(Take(), V{"p:end@" + std::to_string(f0 + 32)});
  EXPECT_FALSE(anim->isPlaying());
  Frame(5);  // the last pose holds
  EXPECT_FLOAT_EQ(dot->rectTransform()->anchoredPosition.y, 100);
  EXPECT_EQ(Take(), V{});
}

TEST_F(AnimatorTest, ATriggerDuringAClipRestartsAndCopiesCallTheirOwnComponents) {
  Object* holder = nullptr;
  Load([&](Object* c) {
    holder = c->scene().CreateObject("Holder", c);
    holder->AddComponent<RectTransform>();
    auto* page = holder->AddComponent<Page>();
    page->tag = "original";
    ui::CreateImage(holder, "Dot");
    auto* anim = holder->AddComponent<Animator>();
    anim->AddClip("Go", Clip(page));
    AnimationClip other;
    other.length = 0.1f;
    other.Event(0.1f, page, &Page::Mark, std::string("other"));
    anim->AddClip("Other", other);
    AnimationClip chain;
    chain.length = 0.2f;
    chain.Event(0.1f, page, &Page::Retrigger).Event(0.2f, page, &Page::Mark, std::string("never"));
    anim->AddClip("Chain", chain);
  });
  Object* copy = scene.Instantiate(*holder, canvas);
  copy->GetComponent<Page>()->tag = "copy";
  Frame();
  auto* anim = copy->GetComponent<Animator>();
  anim->SetTrigger("Go");
  Frame(10);
  anim->SetTrigger("Go");  // starts over
  Frame();
  auto t = Take();
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].substr(0, 11), "copy:start@");
  EXPECT_EQ(t[1].substr(0, 11), "copy:start@");
  EXPECT_FLOAT_EQ(copy->FindChild("Dot")->GetComponent<RectTransform>()->anchoredPosition.y, 0);
  // An event that fires another trigger hands over: later events of the old clip do not run.
  anim->SetTrigger("Chain");
  Frame(20);
  t = Take();
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0], "copy:retrigger");
  EXPECT_EQ(t[1].substr(0, 11), "copy:other@");
  EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimatorTest, DisablingStopsTheClip) {
  Animator* anim = nullptr;
  Load([&](Object* c) {
    auto* page = c->AddComponent<Page>();
    page->tag = "p";
    ui::CreateImage(c, "Dot");
    anim = c->AddComponent<Animator>();
    anim->AddClip("Go", Clip(page));
  });
  Frame();
  anim->SetTrigger("Go");
  Frame(5);
  anim->SetEnabled(false);
  Frame(40);
  anim->SetEnabled(true);
  Frame(40);
  EXPECT_EQ(Take().size(), 1u);  // only "start"
  EXPECT_FALSE(anim->isPlaying());
}

}  // namespace
