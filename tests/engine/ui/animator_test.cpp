/*
 * Drives an Animator frame by frame through its clips and checks the animated values, the moments
 * of the events and the playing state. Each test builds its objects inside Load, starts a clip
 * with SetTrigger and then advances time with Frame. Clip events call back into Page, which
 * appends a line to the fixture's log through the global g_log. The tests empty that log with
 * Take, so a comparison sees just what was added since the previous Take. The expected frames rest
 * on steps of 1/60 s, with the first frame after a trigger showing time 0.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/time.h"
#include "engine/ui/animator.h"
#include "engine/ui/canvas.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/image.h"
#include "tests/support/ui_fixture.h"

using namespace engine;

namespace {

// Points at the running test's log and owns nothing. It is global so that a Page made by copying
// writes to the same log without being wired up. Page uses it without a null check, so events may
// only fire between SetUp and TearDown.
std::vector<std::string>* g_log = nullptr;

class Page : public ComponentT<Page> {
 public:
  // Names the instance in its log lines, which is how a copy is told from its original.
  std::string tag;
  // Writes entries such as "p:start@12", where the number is the frame count at the moment of the
  // call, so a test can check when an event ran as well as that it ran.
  void Mark(std::string what) { g_log->push_back(tag + ":" + what + "@" + std::to_string(Time::frameCount())); }
  // Runs as a clip event and starts another clip on the Animator of its own object, so the trigger
  // arrives while the first clip is still being processed. The entry has no frame number and can
  // be compared whole.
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
  // Hands over the collected entries and leaves the log empty, so entries are not counted twice by
  // later checks.
  std::vector<std::string> Take() { return std::exchange(log, {}); }
  std::vector<std::string> log;
};
using V = std::vector<std::string>;

// A 0.5 s clip: moves the child "Dot" up by 100 and fades it, with events at 0, 0.25 and 0.5 s.
AnimationClip Clip(Page* page) {
  // The events are bound to the given page. When the object holding both page and Animator is
  // instantiated, the copied clip is expected to call the copied page instead.
  AnimationClip c;
  c.length = 0.5f;
  // Keys are pairs of time and value, with straight interpolation as no ease is given: at 0.25 s
  // the height is 50 and the alpha 0.5.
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
  // Base for all frame numbers below: the frame after the unknown trigger is f0 + 1, so the clip's
  // first frame is f0 + 2.
  int64_t f0 = Time::frameCount();
  anim->SetTrigger("Nothing");  // no clip: nothing happens
  Frame();
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_EQ(Take(), V{});

  anim->SetTrigger("Go");
  // The clip counts as playing as soon as it is triggered, but its first event waits for the next
  // frame.
  EXPECT_TRUE(anim->isPlaying());
  Frame();  // time 0: pose at 0, the event at 0
  EXPECT_EQ(Take(), V{"p:start@" + std::to_string(f0 + 2)});
  EXPECT_FLOAT_EQ(dot->rectTransform()->anchoredPosition.y, 0);
  Frame(15);  // 0.25 s
  EXPECT_EQ(Take(), V{"p:middle@" + std::to_string(f0 + 17)});
  EXPECT_NEAR(dot->rectTransform()->anchoredPosition.y, 50, 0.01);
  EXPECT_NEAR(dot->color.a, 0.5, 0.001);
  // 15 + 14 frames after the start is 29/60 s, about 0.483 s, so one frame is still missing to the
  // end event.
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
    // Its only event lies exactly on the clip's end, so the end must still fire what is due there
    // before the clip stops.
    AnimationClip other;
    other.length = 0.1f;
    other.Event(0.1f, page, &Page::Mark, std::string("other"));
    anim->AddClip("Other", other);
    AnimationClip chain;
    chain.length = 0.2f;
    // The first event switches to "Other" at 0.1 s, half way through, so the second should not be
    // reached.
    chain.Event(0.1f, page, &Page::Retrigger).Event(0.2f, page, &Page::Mark, std::string("never"));
    anim->AddClip("Chain", chain);
  });
  Object* copy = scene.Instantiate(*holder, canvas);
  // Only the copy is renamed. If its events still called the page of the holder, the entries would
  // begin with "original:".
  copy->GetComponent<Page>()->tag = "copy";
  Frame();
  auto* anim = copy->GetComponent<Animator>();
  anim->SetTrigger("Go");
  // Ten frames show times 0 to 9/60 = 0.15 s, short of the middle event at 0.25 s. The log
  // therefore holds one start from before the second trigger and one from after it.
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
  // Enough for 0.1 s of "Chain" and then 0.1 s of "Other". It also passes the 15 frames "Go" would
  // need to reach its middle event, so two entries show that "Go" was replaced as well.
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
  // 40 frames are 0.67 s, longer than the whole clip. The same wait after enabling again shows
  // that the clip neither went on unseen nor resumes.
  Frame(40);
  anim->SetEnabled(true);
  Frame(40);
  EXPECT_EQ(Take().size(), 1u);  // only "start"
  EXPECT_FALSE(anim->isPlaying());
}

// One eased clip of 1 s with every kind of track, sampled at chosen times (frames of 1/60 s after the
// start frame, which shows time 0).
TEST_F(AnimatorTest, AnEasedClipWithEachTrackReachesItsValuesAtItsTimesAndFiresItsEventsOnce) {
  Page* page = nullptr;
  Animator* anim = nullptr;
  Image *box = nullptr, *child = nullptr, *bar = nullptr, *icon = nullptr;
  SpriteRenderer* sprite = nullptr;
  CanvasGroup* fade = nullptr;
  Object* mark = nullptr;
  // The pictures are compared by pointer, so each key must hand over the very object it was given.
  auto a = std::make_shared<const Picture>(2, 2), b = std::make_shared<const Picture>(4, 4);
  Load([&](Object* c) {
    page = c->AddComponent<Page>();
    page->tag = "p";
    box = ui::CreateImage(c, "Box");
    child = ui::CreateImage(&box->gameObject(), "Child");
    bar = ui::CreateImage(c, "Bar");
    bar->type = Image::Type::Filled;
    icon = ui::CreateImage(c, "Icon");
    Object* s = c->scene().CreateObject("Sprite", c);
    s->AddComponent<RectTransform>();
    sprite = s->AddComponent<SpriteRenderer>();
    fade = ui::CreateRect(c, "Fade")->gameObject().AddComponent<CanvasGroup>();
    mark = &ui::CreateImage(c, "Mark")->gameObject();
    anim = c->AddComponent<Animator>();
    AnimationClip clip;
    clip.length = 1;
    // Eases apply between neighbouring keys: the scale at 0.25 s is half way through its first
    // stretch, so 1.1. The "Icon" keys are listed latest first, yet the key at time 0 must come
    // first. The fill is keyed up to 1.5 and is expected to stop at 1.
    clip.Track("Box", AnimatedProperty::AnchoredPositionX, {{0, 0}, {1, 100}}, Ease::InOut)
        .Track("Box", AnimatedProperty::AnchoredPositionY, {{0, 0}, {1, 60}})
        .Track("Box", AnimatedProperty::SizeX, {{0, 100}, {1, 200}})
        .Track("Box", AnimatedProperty::SizeY, {{0, 50}, {1, 50}})
        .Track("Box", AnimatedProperty::Scale, {{0, 1}, {0.5f, 1.2f}, {1, 1}}, Ease::InOut)
        .Track("Box", AnimatedProperty::Rotation, {{0, 0}, {0.5f, 10}, {1, 20}}, Ease::Smooth)
        .Colors("Box/Child", {{0, Color(1, 1, 1, 1)}, {1, Color(1, 0, 0, 0.5f)}})
        .Track("Bar", AnimatedProperty::FillAmount, {{0, 0}, {1, 1.5f}}, Ease::InOut)
        .Sprites("Icon", {{0.5f, b}, {0, a}})
        .Sprites("Sprite", {{0.25f, b}})
        .Track("Fade", AnimatedProperty::Alpha, {{0, 1}, {1, 0}})
        .Track("Mark", AnimatedProperty::Active, {{0, 0}, {0.75f, 1}}, Ease::Step)
        .Event(0, page, &Page::Mark, std::string("start"))
        .Event(0.5f, page, &Page::Mark, std::string("half"))
        .Event(1, page, &Page::Mark, std::string("end"));
    anim->AddClip("Go", clip);
  });
  Frame();
  RectTransform* rt = box->rectTransform();
  // The value is a function because it has to be read after the frames of its moment have run, not
  // when the table is built.
  struct Check {
    const char* what;
    std::function<float()> value;
    float expected;
  };
  // Turns a picture comparison into 1 or 0 so that it fits the numeric checks.
  auto same = [](const PicturePtr& p, const PicturePtr& q) { return p == q ? 1.0f : 0.0f; };
  // The frames of successive moments add up: 0, 15, 15, 15 and 15 lead to 0, 15, 30, 45 and 60
  // frames, that is 0 to 1 s in quarters.
  struct Moment {
    int frames;  // after the start frame
    std::vector<Check> checks;
  };
  // The eased share is 3u² - 2u³, which for u = 0.25 gives 0.1875 - 0.03125 = 0.15625. The
  // rotation at 0.75 s is a cubic from 10 to 20 with slope 20 at its start and 0 at its end: 15 +
  // 0.125 * 0.5 * 20 = 16.25.
  const std::vector<Moment> moments = {
      {0,
       {{"x", [&] { return rt->anchoredPosition.x; }, 0},
        {"scale", [&] { return rt->localScale.x; }, 1},
        {"icon shows the first key before it is due", [&] { return same(icon->sprite, a); }, 1},
        {"sprite renderer before its only key", [&] { return same(sprite->sprite, b); }, 1},
        {"mark hidden", [&] { return mark->activeSelf() ? 1.0f : 0.0f; }, 0}}},
      // t = 0.25: the eased move is 15.625 % of the way (a straight one would be 25 %)
      {15,
       {{"eased x", [&] { return rt->anchoredPosition.x; }, 15.625f},
        {"straight y", [&] { return rt->anchoredPosition.y; }, 15},
        {"size x", [&] { return rt->sizeDelta.x; }, 125},
        {"eased scale, half way to its peak", [&] { return rt->localScale.y; }, 1.1f},
        {"fill", [&] { return bar->fillAmount; }, 1.5f * 0.15625f},
        {"child red", [&] { return child->color.r; }, 1},
        {"child green", [&] { return child->color.g; }, 0.75f},
        {"child alpha", [&] { return child->color.a; }, 0.875f},
        {"canvas group alpha", [&] { return fade->alpha; }, 0.75f},
        {"icon", [&] { return same(icon->sprite, a); }, 1}}},
      // t = 0.5: the keys of this time are reached
      {15,
       {{"eased x half way", [&] { return rt->anchoredPosition.x; }, 50},
        {"eased fill half way", [&] { return bar->fillAmount; }, 0.75f},
        {"scale at its peak", [&] { return rt->localScale.x; }, 1.2f},
        {"rotation at its key", [&] { return rt->localRotation; }, 10},
        {"icon changed", [&] { return same(icon->sprite, b); }, 1}}},
      // t = 0.75: smooth rotation goes on through its key without stopping (tangent 20 per second)
      {15,
       {{"rotation past its key", [&] { return rt->localRotation; }, 16.25f},
        {"mark shown at its step", [&] { return mark->activeSelf() ? 1.0f : 0.0f; }, 1}}},
      // t = 1: the end values
      {15,
       {{"x", [&] { return rt->anchoredPosition.x; }, 100},
        {"fill held at full", [&] { return bar->fillAmount; }, 1},
        {"y", [&] { return rt->anchoredPosition.y; }, 60},
        {"size", [&] { return rt->sizeDelta.x; }, 200},
        {"scale back", [&] { return rt->localScale.x; }, 1},
        {"rotation", [&] { return rt->localRotation; }, 20},
        {"child green", [&] { return child->color.g; }, 0},
        {"child alpha", [&] { return child->color.a; }, 0.5f}}},
  };
  anim->SetTrigger("Go");
  // Read before the first frame runs, hence the + 1: it is the number of the frame that shows time
  // 0.
  const int64_t f0 = Time::frameCount() + 1;
  int at = 0;
  for (const Moment& m : moments) {
    // The first moment has 0 frames but still needs one to show the pose at time 0; that frame is
    // not counted in at.
    Frame(m.frames == 0 ? 1 : m.frames);
    at += m.frames;
    for (const Check& c : m.checks) EXPECT_NEAR(c.value(), c.expected, 1e-3f) << c.what << " after " << at << " frames";
  }
  EXPECT_FALSE(anim->isPlaying());
  // Runs on past the end before the log is read for the first time, so an event fired a second
  // time would show up.
  Frame(30);
  EXPECT_EQ(Take(), (V{"p:start@" + std::to_string(f0), "p:half@" + std::to_string(f0 + 30),
                       "p:end@" + std::to_string(f0 + 60)}));
}

// A looping clip runs each event once per round, also when a frame's step crosses the loop's end.
TEST_F(AnimatorTest, ALoopingClipRunsEachEventOncePerRound) {
  Animator* anim = nullptr;
  Load([&](Object* c) {
    auto* page = c->AddComponent<Page>();
    page->tag = "p";
    anim = c->AddComponent<Animator>();
    AnimationClip clip;
    clip.length = 0.25f;
    clip.loop = true;
    clip.Event(0.1f, page, &Page::Mark, std::string("tick"));
    anim->AddClip("Go", clip);
  });
  Frame();
  anim->SetTrigger("Go");
  // A round is 15 frames and the event is due 6 frames into it, so it runs at 0.1, 0.35, 0.6 and
  // 0.85 s; the fifth would come at 1.1 s.
  Frame(1 + 60);  // the start frame, then 1 s: four rounds
  EXPECT_EQ(Take().size(), 4u);
  EXPECT_TRUE(anim->isPlaying());
}

}  // namespace
