#include "engine/ui/key_navigation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/input.h"
#include "engine/render/input_feed.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_rect.h"
#include "tests/support/ui_fixture.h"

using namespace engine;

namespace {

TEST(ReadingOrder, RowsFromTheTopThenAlongTheLanguage) {
  // World pixels, y up. A 2 x 2 grid listed out of order, a wide row below it whose second button sits
  // a little higher than the first (still one row), and a lone button at the bottom.
  const std::vector<Rect> rects = {
      {600, 1400, 300, 200},  // 0: top right
      {100, 1000, 300, 200},  // 1: bottom left of the grid
      {100, 1400, 300, 200},  // 2: top left
      {600, 1000, 300, 200},  // 3: bottom right of the grid
      {600, 630, 300, 200},   // 4: third row, right, 30 px higher
      {100, 600, 300, 200},   // 5: third row, left
      {400, 100, 300, 200},   // 6: last row
  };
  EXPECT_EQ(KeyNavigation::ReadingOrder(rects, false), (std::vector<size_t>{2, 0, 1, 3, 5, 4, 6}));
  EXPECT_EQ(KeyNavigation::ReadingOrder(rects, true), (std::vector<size_t>{0, 2, 3, 1, 4, 5, 6}));
  EXPECT_TRUE(KeyNavigation::ReadingOrder({}, false).empty());
}

class KeyNavigationTest : public uitest::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    Input::ResetInputAxes();
    KeyNavigation::SetRightToLeft(false);
    loop.AddBeginFrameHook([this] {
      for (KeyCode k : m_release) InputFeed::Key(k, false);
      m_release.clear();
      for (KeyCode k : m_press) InputFeed::Key(k, true);
      m_release = std::move(m_press);
      m_press.clear();
    });
  }
  void TearDown() override {
    KeyNavigation::SetRightToLeft(false);
    Input::ResetInputAxes();
    UiFixture::TearDown();
  }
  // Counts the Enter presses a page's own per-frame step sees.
  struct EnterWatcher : ComponentT<EnterWatcher> {
    int enters = 0;
    void Update() override { enters += Input::GetKeyDown(KeyCode::Return); }
  };
  // Presses the keys together in one frame and releases them in the next.
  void Keys(std::vector<KeyCode> keys) {
    m_press = std::move(keys);
    Frame(2);
  }
  void Key(KeyCode k) { Keys({k}); }
  std::string Focused() {
    Object* o = EventSystem::currentSelectedGameObject();
    return o ? o->name() : "";
  }
  // A 2 x 2 grid of buttons (A B / C D), each counting its clicks, and a fifth button E made
  // non-interactable, one off the screen and one under a blocker: none of the last three is reachable.
  void Grid() {
    Load([&](Object* c) {
      auto add = [&](const std::string& name, Vector2 at) {
        Button* b = ui::CreateButton(c, name, name, {300, 200});
        ui::Place(b->GetComponent<RectTransform>(), at, {300, 200});
        b->onClick.AddListener([this, name] { clicks += name; });
        return b;
      };
      add("A", {-250, 300});
      add("B", {250, 300});
      add("C", {-250, -100});
      add("D", {250, -100});
      add("E", {0, -500})->interactable = false;
      add("Off", {2000, 0});
      add("Covered", {0, 800});
      Image* blocker = ui::CreateImage(c, "Blocker", Color(0, 0, 0, 0.5f), {600, 300});
      ui::Place(blocker->rectTransform(), {0, 800}, {600, 300});
      page = c->AddComponent<EnterWatcher>();
    });
    Frame();
  }
  std::string clicks;
  EnterWatcher* page = nullptr;

 private:
  std::vector<KeyCode> m_press, m_release;
};

TEST_F(KeyNavigationTest, TabGoesRoundTheReachableControlsInReadingOrderAndShiftTabBack) {
  Grid();
  std::string seen;
  for (int i = 0; i < 5; ++i) {
    Key(KeyCode::Tab);
    seen += Focused();
  }
  EXPECT_EQ(seen, "ABCDA");
  Keys({KeyCode::LeftShift, KeyCode::Tab});  // held shift: backwards, round the start
  EXPECT_EQ(Focused(), "D");
  EXPECT_TRUE(KeyNavigation::ringVisible());

  KeyNavigation::SetRightToLeft(true);
  EventSystem::SetSelectedGameObject(nullptr);
  seen.clear();
  for (int i = 0; i < 4; ++i) {
    Key(KeyCode::Tab);
    seen += Focused();
  }
  EXPECT_EQ(seen, "BADC");
}

TEST_F(KeyNavigationTest, ArrowsMoveToTheNearestControlThatWay) {
  Grid();
  Key(KeyCode::DownArrow);  // nothing in focus: the first control
  EXPECT_EQ(Focused(), "A");
  const std::vector<std::pair<KeyCode, std::string>> moves = {
      {KeyCode::RightArrow, "B"}, {KeyCode::RightArrow, "B"},  // nothing further right: stays
      {KeyCode::DownArrow, "D"},  {KeyCode::LeftArrow, "C"},
      {KeyCode::UpArrow, "A"},    {KeyCode::UpArrow, "A"},  // the covered one above is not reachable
  };
  for (const auto& [key, where] : moves) {
    Key(key);
    EXPECT_EQ(Focused(), where) << KeyCodeName(key);
  }
}

TEST_F(KeyNavigationTest, EnterAndSpacePressTheFocusedControlOnlyAfterNavigation) {
  Grid();
  // A tap selects B but shows no ring: Enter is left to the page.
  TapCenter(scene.Find("B")->GetComponent<RectTransform>());
  EXPECT_EQ(clicks, "B");
  Key(KeyCode::Return);
  EXPECT_EQ(clicks, "B");
  Key(KeyCode::Tab);  // from B on
  EXPECT_EQ(Focused(), "C");
  const int before = page->enters;
  Key(KeyCode::Return);
  EXPECT_EQ(clicks, "BC");
  EXPECT_EQ(page->enters, before);  // the press used the key up
  Key(KeyCode::Space);
  Key(KeyCode::KeypadEnter);
  EXPECT_EQ(clicks, "BCCC");
  // A pointer press hides the ring again.
  TapCenter(scene.Find("D")->GetComponent<RectTransform>());
  EXPECT_FALSE(KeyNavigation::ringVisible());
  Key(KeyCode::Return);
  EXPECT_EQ(clicks, "BCCCD");
  EXPECT_EQ(page->enters, before + 1);
}

TEST_F(KeyNavigationTest, TheRingIsDrawnAroundTheFocusedControl) {
  Grid();
  auto ringParts = [&] {
    int n = 0;
    for (const DrawCommand& c : recording.last.commands) n += !c.picture && c.color == KeyNavigation::ringColor;
    return n;
  };
  EXPECT_EQ(ringParts(), 0);
  Key(KeyCode::Tab);
  ASSERT_EQ(ringParts(), 4);
  // The top edge lies just above A (screen pixels, y down).
  const Rect a = scene.Find("A")->GetComponent<RectTransform>()->worldRect();
  float top = 1e9f;
  for (const DrawCommand& c : recording.last.commands) {
    if (!c.picture && c.color == KeyNavigation::ringColor) top = std::min(top, c.dst.y);
  }
  EXPECT_LT(top, 1920 - a.yMax());
  EXPECT_GT(top, 1920 - a.yMax() - 40);
  TapCenter(scene.Find("D")->GetComponent<RectTransform>());
  EXPECT_EQ(ringParts(), 0);
}

TEST_F(KeyNavigationTest, TheWheelScrollsTheListUnderThePointerOnly) {
  ScrollRect* list = nullptr;
  ScrollRect* other = nullptr;
  Load([&](Object* c) {
    list = ui::CreateScrollView(c, "List", {500, 800});
    ui::Place(list->GetComponent<RectTransform>(), {-270, 0}, {500, 800});
    other = ui::CreateScrollView(c, "Other", {500, 800});
    ui::Place(other->GetComponent<RectTransform>(), {270, 0}, {500, 800});
    for (ScrollRect* s : {list, other}) {
      for (int i = 0; i < 20; ++i) {
        Image* row = ui::CreateImage(&s->content->gameObject(), "Row " + std::to_string(i));
        row->gameObject().AddComponent<LayoutElement>()->preferredHeight = 150;
      }
    }
  });
  Frame(2);
  ASSERT_FLOAT_EQ(list->verticalNormalizedPosition(), 1);
  const Vector2 over = list->GetComponent<RectTransform>()->worldRect().center();
  InputFeed::Wheel(over, {0, 300});
  Frame(2);
  const float after = list->verticalNormalizedPosition();
  EXPECT_LT(after, 1);
  EXPECT_FLOAT_EQ(other->verticalNormalizedPosition(), 1);
  InputFeed::Wheel(over, {0, -100000});  // back up past the top: held at it
  Frame(2);
  EXPECT_FLOAT_EQ(list->verticalNormalizedPosition(), 1);
  InputFeed::Wheel({540, 1900}, {0, 300});  // over nothing that scrolls
  Frame(2);
  EXPECT_FLOAT_EQ(list->verticalNormalizedPosition(), 1);
  EXPECT_FLOAT_EQ(other->verticalNormalizedPosition(), 1);
}

}  // namespace
