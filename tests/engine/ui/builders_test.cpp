// The control builders make working controls: toggles in a laid-out group, a slider with its fill, a
// number field with the number pad, a scroll view whose scrollbar follows its content, layout groups.
#include <gtest/gtest.h>

#include "engine/platform/on_screen_keyboard.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout.h"
#include "engine/ui/player_overlays.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "tests/support/ui_fixture.h"

using namespace engine;

namespace {

class BuildersTest : public uitest::UiFixture {
 protected:
  void TearDown() override {
    // The keyboard is shared by all tests in the process, so one left open by a failed check must
    // not reach the next test.
    OnScreenKeyboard::Current()->Hide();
    UiFixture::TearDown();
  }
};

TEST_F(BuildersTest, ToggleGroupLaysOutItsTogglesAndKeepsOneOn) {
  ToggleGroup* group = nullptr;
  std::vector<Toggle*> t;
  Load([&](Object* c) {
    group = ui::CreateToggleGroup(c, "Modes", {900, 200});
    for (const char* name : {"A", "B", "C"}) t.push_back(ui::AddToggle(group, name, name, {200, 200}));
  });
  Frame();
  // No toggle was switched on by hand: the group starts with its first one on.
  EXPECT_TRUE(t[0]->isOn());
  EXPECT_FALSE(t[1]->isOn());
  // A row: left to right, spaced, each its own size.
  float x0 = t[0]->GetComponent<RectTransform>()->worldRect().x;
  float x1 = t[1]->GetComponent<RectTransform>()->worldRect().x;
  // 200 for the toggle's own width plus a gap of 24. Three toggles and two gaps take 648 of the
  // group's 900, and the rest is not shared out among them.
  EXPECT_FLOAT_EQ(x1 - x0, 224);
  EXPECT_FLOAT_EQ(t[1]->GetComponent<RectTransform>()->worldRect().width, 200);
  TapCenter(t[1]->GetComponent<RectTransform>());
  EXPECT_TRUE(t[1]->isOn());
  EXPECT_FALSE(t[0]->isOn());
  // The mark and its white label show only while on; the dark label stays.
  Object* mark0 = t[0]->gameObject().FindChild("Checkmark");
  // Whether the mark shows is read from canvasAlpha, 0 for hidden and 1 for shown.
  EXPECT_EQ(mark0->GetComponent<Image>()->canvasAlpha, 0.f);
  EXPECT_EQ(t[1]->gameObject().FindChild("Checkmark")->GetComponent<Image>()->canvasAlpha, 1.f);
  EXPECT_EQ(t[0]->gameObject().FindChild("Label")->GetComponent<Text>()->text, "A");
}

TEST_F(BuildersTest, SliderFollowsATapAndStretchesItsFill) {
  Slider* s = nullptr;
  std::vector<float> values;
  Load([&](Object* c) {
    s = ui::CreateSlider(c, "Volume", {800, 40}, 0, 100, true);
    s->onValueChanged.AddListener([&](float v) { values.push_back(v); });
  });
  Frame();
  EXPECT_EQ(s->value(), 0);
  Rect track = s->GetComponent<RectTransform>()->worldRect();
  // Three quarters along a track 800 wide is 600, which on the range 0 to 100 gives 75. The fill
  // ends and the handle is centred at that same 600.
  Tap({track.x + track.width * 0.75f, track.center().y});
  EXPECT_EQ(s->value(), 75);
  // A whole tap, press and release, reports a single change.
  EXPECT_EQ(values, std::vector<float>{75});
  EXPECT_NEAR(s->fillRect->worldRect().width, 600, 1);
  EXPECT_NEAR(s->handleRect->worldRect().center().x, track.x + 600, 1);
}

TEST_F(BuildersTest, NumberFieldOpensTheNumberPadAndTakesDigitsUpToItsLimit) {
  InputField* f = nullptr;
  Load([&](Object* c) { f = ui::CreateNumberField(c, "From", "0", {300, 150}, 2); });
  Frame();
  // The placeholder shows while the field is empty.
  EXPECT_EQ(f->placeholder->canvasAlpha, 1.f);
  TapCenter(f->GetComponent<RectTransform>());
  ASSERT_TRUE(OnScreenKeyboard::visible());
  EXPECT_EQ(OnScreenKeyboard::Current()->type(), OnScreenKeyboard::Type::NumberPad);
  // The keys' rectangles are computed for the 1080 by 1920 screen, so tapping their centres goes
  // through the same input path as a finger.
  auto keys = PlayerOverlays::KeyboardKeys(1080, 1920);
  ASSERT_EQ(keys.size(), 12u);
  // The limit is two characters: "1" and "2" are taken and "3" is dropped.
  for (const char* label : {"1", "2", "3"}) {
    for (const auto& k : keys) {
      if (k.label == label) Tap(k.rect.center());
    }
  }
  EXPECT_EQ(f->text(), "12");
  // Typed text reaches the focused field without the pad; the field is already full, so nothing is
  // added.
  InputQueue::PushText("x");
  Frame();
  EXPECT_EQ(f->text(), "12");
  f->DeactivateInputField();
  EXPECT_FALSE(OnScreenKeyboard::visible());
}

// A decimal field opens the number pad with the language's separator key, so "2,5" is typed by taps.
TEST_F(BuildersTest, DecimalFieldOpensTheDecimalPadWithTheSeparatorKey) {
  InputField* f = nullptr;
  Load([&](Object* c) {
    f = ui::CreateNumberField(c, "Seconds", "0", {300, 150}, 5);
    // Set before the tap, because the kind of pad follows from the content type when the field is
    // selected.
    f->contentType = InputField::ContentType::DecimalNumber;
  });
  Frame();
  // Has to come before the keys are fetched, since the separator is the label of one of them.
  OnScreenKeyboard::SetDecimalSeparator(",");
  TapCenter(f->GetComponent<RectTransform>());
  ASSERT_TRUE(OnScreenKeyboard::visible());
  EXPECT_EQ(OnScreenKeyboard::Current()->type(), OnScreenKeyboard::Type::DecimalPad);
  auto keys = PlayerOverlays::KeyboardKeys(1080, 1920);
  // The text goes "2", "2,", "2,5"; the second separator is refused and DEL leaves "2,". Had it
  // been accepted, DEL would have removed it and left "2,5".
  for (const char* label : {"2", ",", "5", ",", "DEL"}) {
    const PlayerOverlays::Key* key = nullptr;
    for (const auto& k : keys) {
      if (k.label == label) key = &k;
    }
    // Stops the test here, as the key is dereferenced right below.
    ASSERT_NE(key, nullptr) << label;
    EXPECT_GE(key->rect.width, 130) << label;
    EXPECT_GE(key->rect.height, 120) << label;
    Tap(key->rect.center());
  }
  EXPECT_EQ(f->text(), "2,");  // one separator only; DEL took the 5
  // The separator is shared state that outlives the test, so it is put back to the point.
  OnScreenKeyboard::SetDecimalSeparator(".");
  f->DeactivateInputField();
}

TEST_F(BuildersTest, ScrollViewContentGrowsWithItsRowsAndTheScrollbarShowsTheShare) {
  ScrollRect* view = nullptr;
  Load([&](Object* c) {
    view = ui::CreateScrollView(c, "Answers", {800, 600}, true, 0);
    for (int i = 0; i < 20; ++i) {
      Image* row = ui::CreateImage(&view->content->gameObject(), "Row " + std::to_string(i));
      // An image has no height the layout could rely on here, so each row states its own: 20 rows
      // of 100 without spacing give the 2000 checked below.
      row->gameObject().AddComponent<LayoutElement>()->preferredHeight = 100;
    }
  });
  Frame(2);
  EXPECT_FLOAT_EQ(view->content->rect().height, 2000);
  Scrollbar* bar = view->verticalScrollbar.get();
  ASSERT_TRUE(bar);
  // Read from the view instead of assumed. With a viewport of 600, for example, the bar's size
  // would be 600 / 2000 = 0.3.
  float viewport = view->viewport->rect().height;
  EXPECT_NEAR(bar->size(), viewport / 2000, 0.01);
  // Position 1 is the top and 0 the bottom, so a new view starts at its first row.
  EXPECT_NEAR(view->verticalNormalizedPosition(), 1, 1e-4);
  view->SetVerticalNormalizedPosition(0);
  Frame();
  EXPECT_NEAR(bar->value(), 0, 1e-4);
}

TEST_F(BuildersTest, RowColumnAndGridPlaceTheirChildren) {
  GridLayoutGroup* grid = nullptr;
  VerticalLayoutGroup* column = nullptr;
  Load([&](Object* c) {
    // Three columns of 100 by 100 cells with gaps of 20, so the fourth child wraps to the second
    // row, 100 + 20 = 120 lower. World y grows upwards, which is why the earlier row has the
    // larger y.
    grid = ui::CreateGrid(c, "Keys", {400, 400}, {100, 100}, {20, 20}, 3);
    for (int i = 0; i < 4; ++i) ui::CreateImage(&grid->gameObject(), "Key " + std::to_string(i));
    column = ui::CreateColumn(c, "Menu", {300, 1000}, 30);
    for (int i = 0; i < 2; ++i)
      ui::CreateImage(&column->gameObject(), "Item " + std::to_string(i), Color::white(), {300, 200});
  });
  Frame();
  Rect k0 = grid->gameObject().GetChild(0)->GetComponent<RectTransform>()->worldRect();
  Rect k3 = grid->gameObject().GetChild(3)->GetComponent<RectTransform>()->worldRect();
  EXPECT_FLOAT_EQ(k3.x, k0.x);  // fourth key starts the second row
  EXPECT_FLOAT_EQ(k0.y - k3.y, 120);
  Rect i0 = column->gameObject().GetChild(0)->GetComponent<RectTransform>()->worldRect();
  Rect i1 = column->gameObject().GetChild(1)->GetComponent<RectTransform>()->worldRect();
  // The item's height of 200 plus the spacing of 30. The items keep that height although the
  // column, at 1000, has room to spare.
  EXPECT_FLOAT_EQ(i0.y - i1.y, 230);
  EXPECT_FLOAT_EQ(i1.height, 200);
}

}  // namespace
