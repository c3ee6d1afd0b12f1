/*
 * Checks toggles, sliders and scroll views that are put together by hand from components, both
 * through their methods and through pointer input. Each test wires the parts inside Load, runs a
 * frame so that the layout is in place, and then compares values, reported changes and world
 * rectangles. Listeners append to local vectors, so the order and number of notifications are
 * tested along with the final state. Pointer positions are absolute on a 1080 by 1920 canvas with
 * y growing upwards and its centre at (540, 960).
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "tests/support/ui_fixture.h"

using namespace engine;

namespace {

class ControlsTest : public uitest::UiFixture {};

TEST_F(ControlsTest, ToggleGroupKeepsOneOnAndReportsEveryChange) {
  std::vector<Toggle*> t;
  std::vector<std::string> changes;
  ToggleGroup* group = nullptr;
  Load([&](Object* c) {
    group = c->AddComponent<ToggleGroup>();
    for (int i = 0; i < 3; ++i) {
      Image* img = ui::CreateImage(c, "T" + std::to_string(i), Color::white(), {100, 100});
      // The centres lie at -200, 0 and 200 and the toggles are 100 wide, so a tap can hit only one
      // of them.
      ui::Place(img->rectTransform(), {-200.f + 200 * i, 0}, {100, 100});
      auto* toggle = img->gameObject().AddComponent<Toggle>();
      toggle->group = group;
      // The first toggle starts on without an event, and the listener is added afterwards, so the
      // list of changes begins empty.
      toggle->SetIsOnWithoutNotify(i == 0);
      // The index is captured by value because the loop variable is gone when the listener runs.
      // Entries read "0-" for switched off and "2+" for switched on.
      toggle->onValueChanged.AddListener(
          [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
      t.push_back(toggle);
    }
  });
  Frame();
  TapCenter(t[2]->GetComponent<RectTransform>());
  EXPECT_TRUE(t[2]->isOn());
  EXPECT_FALSE(t[0]->isOn());
  // The toggle that gives way reports before the one that takes over.
  EXPECT_EQ(changes, (std::vector<std::string>{"0-", "2+"}));
  TapCenter(t[2]->GetComponent<RectTransform>());  // the one that is on stays on
  EXPECT_TRUE(t[2]->isOn());
  EXPECT_EQ(changes.size(), 2u);
  // From here on a tap may switch off the last toggle that is on, leaving the group with none.
  group->allowSwitchOff = true;
  TapCenter(t[2]->GetComponent<RectTransform>());
  EXPECT_FALSE(group->AnyTogglesOn());
  // Switching on silently changes what the group sees as active but adds no entry to the changes.
  t[1]->SetIsOnWithoutNotify(true);
  EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{t[1]});
  EXPECT_EQ(changes, (std::vector<std::string>{"0-", "2+", "2-"}));
}

TEST_F(ControlsTest, SliderClampsNotifiesOnChangeAndFollowsThePointer) {
  Slider* s = nullptr;
  RectTransform* fill = nullptr;
  std::vector<float> values;
  Load([&](Object* c) {
    Image* track = ui::CreateImage(c, "Slider", Color::white(), {1000, 50});
    s = track->gameObject().AddComponent<Slider>();
    fill = ui::CreateImage(&track->gameObject(), "Fill")->rectTransform();
    ui::Stretch(fill);
    s->fillRect = fill;
    s->onValueChanged.AddListener([&](float v) { values.push_back(v); });
  });
  Frame();
  // The value stays at 0 when the maximum is raised, so nothing is reported.
  s->SetMaxValue(100);
  s->SetValue(40);
  s->SetValue(40);   // unchanged: no event
  s->SetValue(250);  // clamped
  EXPECT_EQ(values, (std::vector<float>{40, 100}));
  s->SetMaxValue(50);  // the value is clamped again, and that is a change
  EXPECT_EQ(values.back(), 50);
  s->SetValueWithoutNotify(25);
  EXPECT_EQ(values.size(), 3u);
  // The fill is sized through its anchor: 25 of 50 puts its right edge at half the track.
  EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.5f);
  s->wholeNumbers = true;
  // The track is 1000 wide and centred, so it starts at x = 40. 250 / 1000 * 50 = 12.5 is rounded
  // to 13, and 752 / 1000 * 50 = 37.6 to 38. The release at the same place adds no event.
  Pointer(PointerEvent::Type::Down, {40 + 250, 960});  // a quarter of the way
  Pointer(PointerEvent::Type::Move, {40 + 752, 960});  // three quarters
  Pointer(PointerEvent::Type::Up, {40 + 752, 960});
  Frame();
  EXPECT_EQ(values, (std::vector<float>{40, 100, 50, 13, 38}));
}

TEST_F(ControlsTest, ScrollViewScrollsByNormalisedPositionDragAndScrollbar) {
  ScrollRect* sr = nullptr;
  RectTransform* content = nullptr;
  Scrollbar* bar = nullptr;
  Load([&](Object* c) {
    Image* view = ui::CreateImage(c, "View", Color::white(), {400, 400});
    sr = view->gameObject().AddComponent<ScrollRect>();
    view->gameObject().AddComponent<RectMask2D>();
    content = ui::CreateRect(&view->gameObject(), "Content");
    // Anchored to the view's top edge with the pivot at the top, the content grows downwards when
    // its height changes. The view covers y from 760 to 1160.
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    content->sizeDelta = {0, 1000};
    for (int i = 0; i < 10; ++i) {
      Image* row = ui::CreateImage(&content->gameObject(), "Row" + std::to_string(i));
      row->gameObject().AddComponent<LayoutElement>()->preferredHeight = 100;
    }
    auto* vg = content->gameObject().AddComponent<VerticalLayoutGroup>();
    // Keeps each row at its preferred 100 instead of sharing out spare height; the fitter then
    // makes the content 10 * 100 = 1000 high.
    vg->childForceExpandHeight = false;
    content->gameObject().AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    sr->content = content;
    Image* track = ui::CreateImage(c, "Bar", Color::white(), {20, 400});
    ui::Place(track->rectTransform(), {300, 0}, {20, 400});
    bar = track->gameObject().AddComponent<Scrollbar>();
    bar->handleRect = ui::CreateImage(&track->gameObject(), "Handle")->rectTransform();
  });
  Frame();
  EXPECT_FLOAT_EQ(sr->verticalNormalizedPosition(), 1);  // at the top
  // The content is 600 higher than the view, so half way moves its top 300 above the view's top at
  // 1160.
  sr->SetVerticalNormalizedPosition(0.5f);
  EXPECT_FLOAT_EQ(content->worldRect().yMax(), 1160 + 300);
  EXPECT_FLOAT_EQ(sr->verticalNormalizedPosition(), 0.5f);
  sr->SetVerticalNormalizedPosition(0);
  EXPECT_FLOAT_EQ(content->worldRect().y, 760);  // the bottom row at the view's bottom
  // Dragging up past the end is held at the bottom; dragging down scrolls back.
  Pointer(PointerEvent::Type::Down, {540, 900});
  Pointer(PointerEvent::Type::Move, {540, 1000});
  Pointer(PointerEvent::Type::Up, {540, 1000});
  Frame();
  EXPECT_FLOAT_EQ(sr->verticalNormalizedPosition(), 0);
  Pointer(PointerEvent::Type::Down, {540, 1000});
  // Moving down by 300 of the 600 that can be scrolled goes back half way.
  Pointer(PointerEvent::Type::Move, {540, 700});
  Pointer(PointerEvent::Type::Up, {540, 700});
  Frame();
  EXPECT_NEAR(sr->verticalNormalizedPosition(), 0.5f, 1e-4);
  // An attached scrollbar shows the visible share and position, and scrolls when dragged.
  sr->verticalScrollbar = bar;
  Frame();
  // The view shows 400 of 1000.
  EXPECT_FLOAT_EQ(bar->size(), 0.4f);
  EXPECT_NEAR(bar->value(), 0.5f, 1e-4);
  // The handle is 0.4 * 400 = 160 high, so its centre is 80 below the bar's top when it is at the
  // end. The press lands above the handle, which is centred at 960 and reaches to 1040, and still
  // moves it.
  Pointer(PointerEvent::Type::Down, {840, 960 + 200 - 80});
  Pointer(PointerEvent::Type::Up, {840, 960 + 200 - 80});  // handle centre at the top end
  Frame(2);
  EXPECT_NEAR(sr->verticalNormalizedPosition(), 1, 1e-4);
  // Detached, it no longer follows.
  sr->verticalScrollbar = nullptr;
  sr->SetVerticalNormalizedPosition(0);
  Frame();
  EXPECT_NEAR(bar->value(), 1, 1e-4);
  // Content shorter than the view does not scroll and stays at the top.
  for (int i = 2; i < 10; ++i) content->gameObject().FindChild("Row" + std::to_string(i))->SetActive(false);
  // Two rows remain, so the content shrinks to 200, less than the view's 400. The frames let the
  // layout take this in before the position is set.
  Frame(2);
  sr->SetVerticalNormalizedPosition(0.5f);
  EXPECT_FLOAT_EQ(content->worldRect().yMax(), 1160);
}

}  // namespace
