/*
 * Checks how anchored rectangles, canvas scaling, layout groups, rows, grids and size fitters turn
 * their settings into world rectangles. Each fixture test builds a small tree inside the Load
 * callback and keeps raw pointers to its elements, so that it can change their fields later and
 * measure again. Plain rectangle results are read straight after Load or a setter, while results
 * of groups and fitters are read after Frame(), which has to run again after each change to their
 * inputs. World coordinates grow upwards, so distances from the top are taken from yMax(). Most
 * expectations are relative to the container, which keeps them independent of where it sits on the
 * canvas.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "tests/support/ui_fixture.h"

using namespace engine;

namespace {

class LayoutTest : public uitest::UiFixture {};

// One row of the parameterised rectangle test. The initialisers below are positional, so the order
// of the fields must stay in step with them.
struct RectCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Rect world;     // expected world rectangle on a 1080 x 1920 canvas (scale 1)
  Vector3 local;  // expected local position (pivot from the parent's pivot)
};

// Combines the UI fixture with a gtest parameter, so each RectCase runs on a freshly set up scene.
class RectTransformMath : public uitest::UiFixture, public ::testing::WithParamInterface<RectCase> {};

// With equal anchors sizeDelta is the size itself; with split anchors it is added to the anchored
// span. In "stretched_with_insets" the width is 1080 - 40 = 1040, and the centred pivot leaves 20
// on either side.
TEST_P(RectTransformMath, WorldRectAndLocalPosition) {
  const RectCase& c = GetParam();
  RectTransform* rt = nullptr;
  Load([&](Object* canvasObject) {
    rt = ui::CreateRect(canvasObject, "E");
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->anchoredPosition = c.anchoredPosition;
    rt->sizeDelta = c.sizeDelta;
  });
  EXPECT_EQ(rt->worldRect(), c.world);
  // Both expectations describe the same pivot in different frames. For "bottom_left_corner" the
  // pivot is at world (10, 20), which is (10 - 540, 20 - 960) = (-530, -940) from the canvas
  // centre.
  EXPECT_EQ(rt->localPosition(), c.local);
  // Setting the reported positions back changes nothing.
  Vector2 before = rt->anchoredPosition;
  // Both setters have to convert back through anchors and pivot to anchoredPosition. The cases
  // with off-centre anchors would expose a setter that stored the local or world value directly.
  rt->SetLocalPosition(rt->localPosition());
  rt->SetPosition(rt->position());
  EXPECT_EQ(rt->anchoredPosition, before);
}

// The last argument turns the case name into the test's suffix. gtest needs these names to be
// unique and made of letters, digits and underscores, which is why the cases use underscores
// instead of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectTransformMath,
    ::testing::Values(
        RectCase{"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {490, 935, 100, 50}, {0, 0, 0}},
        RectCase{"bottom_left_corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}, {-530, -940, 0}},
        RectCase{"top_right_pivot", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {970, 1850, 100, 50}, {530, 940, 0}},
        RectCase{
            "stretched_with_insets", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-40, -100}, {20, 50, 1040, 1820}, {0, 0, 0}},
        RectCase{
            "stretched_width_only", {0, .5f}, {1, .5f}, {.5f, 0}, {0, 100}, {0, 200}, {0, 1060, 1080, 200}, {0, 100, 0}},
        RectCase{
            "split_anchors_pivot", {.25f, .25f}, {.75f, .75f}, {0, 1}, {0, 0}, {0, 0}, {270, 480, 540, 960}, {-270, 480, 0}}),
    [](const ::testing::TestParamInfo<RectCase>& i) { return std::string(i.param.name); });

TEST_F(LayoutTest, OffsetsMoveOneCornerAndKeepTheOther) {
  RectTransform* rt = nullptr;
  Load([&](Object* c) {
    rt = ui::CreateRect(c, "E");
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    // An off-centre pivot means that moving one corner must change both sizeDelta and
    // anchoredPosition. A setter that adjusted the size alone would shift the opposite corner too.
    rt->pivot = {0.3f, 0.7f};
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -40});
  });
  // The insets leave 1080 - 10 - 30 = 1040 by 1920 - 20 - 40 = 1860.
  EXPECT_EQ(rt->worldRect(), Rect(10, 20, 1040, 1860));
  rt->SetOffsetMin({0, 0});
  // The tolerance is needed because 0.3 and 0.7 have no exact float form, so the offset recomputed
  // through the pivot may differ slightly from -30 and -40.
  EXPECT_NEAR(rt->offsetMax().x, -30, 1e-3);
  EXPECT_NEAR(rt->offsetMax().y, -40, 1e-3);
  EXPECT_EQ(rt->worldRect(), Rect(0, 0, 1050, 1880));
}

TEST_F(LayoutTest, ScaleAndNestingCarryIntoWorldPositions) {
  RectTransform *parent = nullptr, *child = nullptr;
  Load([&](Object* c) {
    parent = ui::CreateRect(c, "P", {400, 400});
    parent->localScale = {2, 2, 1};
    child = ui::CreateRect(&parent->gameObject(), "C", {100, 100});
    child->anchorMin = child->anchorMax = {1, 1};
    child->pivot = {1, 1};
  });
  // Parent spans 800 x 800 around the centre (540, 960); the child sits in its upper-right corner.
  EXPECT_EQ(parent->worldRect(), Rect(140, 560, 800, 800));
  // The child's 100 units are doubled by the parent's scale. Its upper-right corner meets the
  // parent's at (940, 1360), so it starts at (940 - 200, 1360 - 200).
  EXPECT_EQ(child->worldRect(), Rect(740, 1160, 200, 200));
  // (540, 960) is the parent's own pivot in the world, so the child's pivot must end up at local
  // zero although its anchors remain in the corner.
  child->SetPosition({540, 960, 0});
  EXPECT_EQ(child->localPosition(), Vector3(0, 0, 0));
}

// The first two screens have the reference's proportions, so the width and height ratios agree. At
// 540 x 1920 they differ: matching the width (0) gives 540 / 1080 = 0.5, matching the height (1)
// gives 1920 / 1920 = 1.
TEST(CanvasScalerTest, ScalesTheReferenceToTheScreen) {
  CanvasScaler s;
  EXPECT_FLOAT_EQ(s.ScaleFor(1080, 1920), 1);
  EXPECT_FLOAT_EQ(s.ScaleFor(540, 960), 0.5f);
  s.matchWidthOrHeight = 0;
  EXPECT_FLOAT_EQ(s.ScaleFor(540, 1920), 0.5f);
  s.matchWidthOrHeight = 1;
  EXPECT_FLOAT_EQ(s.ScaleFor(540, 1920), 1);
}

TEST_F(LayoutTest, CanvasFitsTheScreenAndScalesChildren) {
  RectTransform* rt = nullptr;
  Load([&](Object* c) {
    rt = ui::CreateRect(c, "E");
    ui::Stretch(rt, 100, 0, 0, 0);
  });
  auto* c = canvas->GetComponent<Canvas>();
  c->FitToScreen(540, 960);
  EXPECT_FLOAT_EQ(c->scaleFactor(), 0.5f);
  // World rectangles are in screen pixels, while rect() stays in canvas units. The inset of 100
  // units becomes 50 pixels, and the width of 1080 - 100 = 980 units becomes 490 pixels.
  EXPECT_EQ(rt->worldRect(), Rect(50, 0, 490, 960));
  EXPECT_EQ(rt->rect().size(), Vector2(980, 1920));
}

TEST_F(LayoutTest, VerticalGroupStacksChildrenAndFitterSizesTheContent) {
  RectTransform *content = nullptr, *a = nullptr, *b = nullptr;
  Load([&](Object* c) {
    content = ui::CreateRect(c, "Content", {600, 10});
    // Anchoring and pivoting at the top keeps the upper edge in place when the fitter replaces the
    // initial height of 10.
    content->anchorMin = content->anchorMax = content->pivot = {0.5f, 1};
    auto* g = content->gameObject().AddComponent<VerticalLayoutGroup>();
    g->padding = {10, 10, 20, 30};
    g->spacing = 5;
    g->childForceExpandHeight = false;
    content->gameObject().AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    a = ui::CreateRect(&content->gameObject(), "A");
    a->gameObject().AddComponent<LayoutElement>()->preferredHeight = 100;
    b = ui::CreateRect(&content->gameObject(), "B");
    b->gameObject().AddComponent<LayoutElement>()->preferredHeight = 50;
    // The inactive child must add neither height nor a gap; a second spacing would make the total
    // below 210 instead of 205.
    auto* hidden = ui::CreateRect(&content->gameObject(), "Hidden");
    hidden->gameObject().SetActive(false);
  });
  Frame();
  EXPECT_FLOAT_EQ(content->rect().height, 20 + 100 + 5 + 50 + 30);
  Rect cw = content->worldRect();
  EXPECT_EQ(a->worldRect(), Rect(cw.x + 10, cw.yMax() - 20 - 100, 580, 100));
  EXPECT_EQ(b->worldRect(), Rect(cw.x + 10, cw.yMax() - 20 - 100 - 5 - 50, 580, 50));
}

TEST_F(LayoutTest, HorizontalGroupSharesSurplusByFlexibleWidthAndAlignsOtherwise) {
  RectTransform *row = nullptr, *a = nullptr, *b = nullptr;
  Load([&](Object* c) {
    row = ui::CreateRect(c, "Row", {1000, 100});
    auto* g = row->gameObject().AddComponent<HorizontalLayoutGroup>();
    g->childForceExpandWidth = false;
    g->childAlignment = TextAnchor::MiddleCenter;
    a = ui::CreateRect(&row->gameObject(), "A");
    a->gameObject().AddComponent<LayoutElement>()->preferredWidth = 200;
    b = ui::CreateRect(&row->gameObject(), "B");
    b->gameObject().AddComponent<LayoutElement>()->preferredWidth = 300;
  });
  Frame();
  // No flexible width: the 500 units of children are centred in the 1000-wide row.
  EXPECT_FLOAT_EQ(a->worldRect().x - row->worldRect().x, 250);
  EXPECT_FLOAT_EQ(b->worldRect().x - row->worldRect().x, 450);
  // B now takes the whole surplus of 1000 - 200 - 300 = 500 on top of its preferred 300. With
  // nothing left over, the centred alignment no longer moves A away from the left edge.
  b->GetComponent<LayoutElement>()->flexibleWidth = 1;
  Frame();
  EXPECT_FLOAT_EQ(a->worldRect().x - row->worldRect().x, 0);
  EXPECT_FLOAT_EQ(b->rect().width, 800);
  // What the row asks of its own parent does not change what it shares out among its children.
  row->gameObject().AddComponent<LayoutElement>()->preferredWidth = 1000;
  Frame();
  EXPECT_FLOAT_EQ(b->rect().width, 800);
}

// A row whose children start new lines: each line shares its own surplus, the lines stack from the
// top, and a reversed row (as a right-to-left page makes it) reverses each line on its own.
TEST_F(LayoutTest, RowWithLineBreaksLaysOutEachLineOnItsOwn) {
  RectTransform *row = nullptr, *a = nullptr, *b = nullptr, *c2 = nullptr, *d = nullptr;
  HorizontalLayoutGroup* g = nullptr;
  Load([&](Object* c) {
    row = ui::CreateRect(c, "Row", {1000, 400});
    g = ui::AddRow(&row->gameObject(), 10, TextAnchor::UpperLeft, true);
    g->rowSpacing = 20;
    g->padding.top = 5;
    // Builds one 50-high member. A flexible one gets a minimum of 0, a fixed one has its minimum
    // equal to its preferred width.
    auto add = [&](const char* name, float width, bool flexible, bool startsRow) {
      RectTransform* rt = ui::CreateRect(&row->gameObject(), name, {0, 50});
      auto* e = rt->gameObject().AddComponent<LayoutElement>();
      e->minWidth = flexible ? 0 : width;
      e->preferredWidth = width;
      e->flexibleWidth = flexible ? 1 : 0;
      e->startsRow = startsRow;
      return rt;
    };
    a = add("A", 200, false, false);
    b = add("B", 100, true, false);
    c2 = add("C", 300, false, true);
    d = add("D", 100, false, false);
  });
  Frame();
  const Rect r = row->worldRect();
  auto x = [&](RectTransform* e) { return e->worldRect().x - r.x; };
  auto top = [&](RectTransform* e) { return r.yMax() - e->worldRect().yMax(); };
  EXPECT_FLOAT_EQ(x(a), 0);
  // First line: B starts after A and the gap, 200 + 10, and gets 100 + (1000 - 200 - 100 - 10) =
  // 790. C and D have no flexible member, so their line keeps its preferred widths.
  EXPECT_FLOAT_EQ(x(b), 210);
  EXPECT_FLOAT_EQ(b->rect().width, 790);
  EXPECT_FLOAT_EQ(x(c2), 0);
  EXPECT_FLOAT_EQ(x(d), 310);
  EXPECT_FLOAT_EQ(top(a), 5);
  EXPECT_FLOAT_EQ(top(b), 5);
  // The second line starts below the top padding, the first line and the row gap: 5 + 50 + 20.
  EXPECT_FLOAT_EQ(top(c2), 75);
  EXPECT_FLOAT_EQ(top(d), 75);
  // Axis 1 is the height, 5 + 50 + 20 + 50. Axis 0 is the width of the longest line: A and B need
  // 310, C and D need 300 + 10 + 100 = 410.
  EXPECT_FLOAT_EQ(Layout::GetPreferredSize(*row, 1), 125);
  EXPECT_FLOAT_EQ(Layout::GetPreferredSize(*row, 0), 410);

  g->reverseArrangement = true;
  // The first line fills the row, so alignment shows in the second: its 410 units now end at 1000,
  // putting D at 590 and C at 590 + 100 + 10 = 700.
  g->childAlignment = TextAnchor::UpperRight;
  Frame();
  EXPECT_FLOAT_EQ(x(b), 0);
  EXPECT_FLOAT_EQ(x(a), 800);
  EXPECT_FLOAT_EQ(x(d), 590);
  EXPECT_FLOAT_EQ(x(c2), 700);
  EXPECT_FLOAT_EQ(top(d), 75);
}

// Rows of an object's own children: each LayoutRow places only its members, along the object's width
// and in its band; a longer member pushes the rest of its row; the object's other children stay put.
TEST_F(LayoutTest, LayoutRowsPlaceTheirMembersAndLeaveTheOtherChildren) {
  RectTransform *page = nullptr, *back = nullptr, *title = nullptr, *counter = nullptr, *a = nullptr, *b = nullptr,
                *loose = nullptr;
  LayoutRow* top = nullptr;
  Load([&](Object* c) {
    page = ui::CreateRect(c, "Page", {1000, 1000});
    Object* p = &page->gameObject();
    top = p->AddComponent<LayoutRow>();
    top->id = 0;
    top->centerY = 400;
    top->height = 150;
    top->spacing = 10;
    top->padding.left = 20;
    top->padding.right = 30;
    auto* bottom = p->AddComponent<LayoutRow>();
    bottom->id = 1;
    bottom->centerY = -400;
    bottom->height = 100;
    bottom->spacing = 50;
    bottom->childControlWidth = false;
    auto add = [&](const char* name, Vector2 size, int row, float preferred, float flexible) {
      RectTransform* rt = ui::CreateRect(p, name, size);
      auto* e = rt->gameObject().AddComponent<LayoutElement>();
      e->layoutRow = row;
      e->preferredWidth = preferred;
      e->flexibleWidth = flexible;
      return rt;
    };
    back = add("Back", {140, 140}, 0, 140, 0);
    // Created between Back and Title and given no LayoutElement, so it would leave a gap in the
    // row if membership went by sibling order.
    loose = ui::CreateRect(p, "Loose", {10, 10});
    loose->anchoredPosition = {300, 0};
    title = add("Title", {0, 100}, 0, 0, 1);
    counter = add("Counter", {0, 80}, 0, 200, 0);
    a = add("A", {100, 60}, 1, -1, -1);
    b = add("B", {200, 100}, 1, -1, -1);
  });
  Frame();
  const Rect r = page->worldRect();
  auto x = [&](RectTransform* e) { return e->worldRect().x - r.x; };
  auto fromTop = [&](RectTransform* e) { return r.yMax() - e->worldRect().yMax(); };
  EXPECT_FLOAT_EQ(x(back), 20);
  EXPECT_FLOAT_EQ(x(title), 170);
  // The title has a preferred width of 0 and takes what the paddings, the two fixed members and
  // two gaps leave, 590. The counter then starts at 170 + 590 + 10 = 770.
  EXPECT_FLOAT_EQ(title->rect().width, 1000 - 20 - 30 - 140 - 200 - 20);
  EXPECT_FLOAT_EQ(x(counter), 770);
  // Each member is centred in its band at its own height: the band is 25..175 from the top.
  EXPECT_FLOAT_EQ(fromTop(back), 30);
  EXPECT_FLOAT_EQ(fromTop(title), 50);
  EXPECT_FLOAT_EQ(fromTop(counter), 60);
  // The second row keeps its members' widths and centres them: 350 units in 1000.
  EXPECT_FLOAT_EQ(x(a), 325);
  EXPECT_FLOAT_EQ(x(b), 475);
  // The second band is centred 500 + 400 = 900 from the top, so the 60-high A starts at 870 and
  // the 100-high B at 850.
  EXPECT_FLOAT_EQ(fromTop(a), 870);
  EXPECT_FLOAT_EQ(fromTop(b), 850);
  EXPECT_EQ(loose->anchoredPosition, (Vector2{300, 0}));

  // A wider counter takes its room from the title, not from its neighbours' places.
  counter->GetComponent<LayoutElement>()->preferredWidth = 300;
  Frame();
  EXPECT_FLOAT_EQ(title->rect().width, 490);
  EXPECT_FLOAT_EQ(x(counter), 670);

  // Reversed, with the ends swapped, the row reads from the right.
  top->reverseArrangement = true;
  // Reversing reorders the members but leaves the paddings on their sides, so the test swaps them
  // itself to keep Back 20 from its edge.
  top->padding.left = 30;
  top->padding.right = 20;
  Frame();
  EXPECT_FLOAT_EQ(x(back), 1000 - 20 - 140);
  EXPECT_FLOAT_EQ(x(counter), 30);
  EXPECT_EQ(loose->anchoredPosition, (Vector2{300, 0}));
}

// A hidden member of a LayoutRow gives its room to the others, unless it keeps its room: then the
// title beside a corner button that hides stays where it was.
TEST_F(LayoutTest, AHiddenRowMemberKeepsItsRoomWhenAsked) {
  RectTransform *page = nullptr, *title = nullptr, *end = nullptr;
  Load([&](Object* c) {
    page = ui::CreateRect(c, "Page", {1000, 1000});
    Object* p = &page->gameObject();
    auto* row = p->AddComponent<LayoutRow>();
    row->height = 150;
    row->spacing = 20;
    auto add = [&](const char* name, float preferred, float flexible) {
      RectTransform* rt = ui::CreateRect(p, name, {preferred, 100});
      auto* e = rt->gameObject().AddComponent<LayoutElement>();
      e->layoutRow = 0;
      e->preferredWidth = preferred;
      e->flexibleWidth = flexible;
      return rt;
    };
    add("Back", 100, 0);
    title = add("Title", 0, 1);
    end = add("End", 100, 0);
  });
  Frame();
  EXPECT_FLOAT_EQ(title->rect().width, 1000 - 2 * 100 - 2 * 20);
  end->gameObject().SetActive(false);
  Frame();
  EXPECT_FLOAT_EQ(title->rect().width, 1000 - 100 - 20);
  // The flag is set while the member is inactive, and the next layout still has to honour it: the
  // title goes from 880 back to 760.
  end->GetComponent<LayoutElement>()->keepsRoomHidden = true;
  Frame();
  EXPECT_FLOAT_EQ(title->rect().width, 1000 - 2 * 100 - 2 * 20);
  // With equal room of 100 + 20 on both sides, the title's centre coincides with the page's.
  EXPECT_FLOAT_EQ(title->worldRect().center().x - page->worldRect().center().x, 0);
}

TEST_F(LayoutTest, GridPlacesCellsRowByRow) {
  std::vector<RectTransform*> cells;
  RectTransform* grid = nullptr;
  Load([&](Object* c) {
    // Three cells and two gaps need 320 of the 330 units and a fourth would need 430, so the
    // fourth cell, index 3, opens the second row, one cell height plus spacing (60) lower.
    grid = ui::CreateRect(c, "Grid", {330, 400});
    auto* g = grid->gameObject().AddComponent<GridLayoutGroup>();
    g->cellWidth = 100;
    g->cellHeight = 50;
    g->spacingX = 10;
    g->spacingY = 10;
    for (int i = 0; i < 5; ++i) cells.push_back(ui::CreateRect(&grid->gameObject(), "C" + std::to_string(i)));
  });
  Frame();
  Rect gw = grid->worldRect();
  EXPECT_EQ(cells[0]->worldRect(), Rect(gw.x, gw.yMax() - 50, 100, 50));
  EXPECT_EQ(cells[2]->worldRect(), Rect(gw.x + 220, gw.yMax() - 50, 100, 50));
  EXPECT_EQ(cells[3]->worldRect(), Rect(gw.x, gw.yMax() - 110, 100, 50));
}

TEST_F(LayoutTest, TextPreferredHeightFollowsTheWidthItWasGiven) {
  Text* t = nullptr;
  Load([&](Object* c) {
    t = ui::CreateText(c, "T", "one two three four five six seven eight nine ten", 40, {2000, 10});
    t->gameObject().AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  });
  Frame();
  float oneLine = t->rectTransform()->rect().height;
  EXPECT_GT(oneLine, 30);
  t->rectTransform()->sizeDelta.x = 300;
  Frame();
  // Narrowing to 300 must wrap the text, and the fitter must use the new width for its height. The
  // loose factor avoids depending on exact font metrics.
  EXPECT_GT(t->rectTransform()->rect().height, 2.5f * oneLine);
}

}  // namespace
