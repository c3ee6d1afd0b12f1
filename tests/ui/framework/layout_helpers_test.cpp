/*
 * Exercises three small UI helpers on a real scene: a panel that gives up height to an ad banner,
 * a button shifted along y and back, and an image recoloured from colour text. The banner height
 * comes through EventBroker::GetAdBanerHeight, which is shared by the whole test program, so the
 * fixture clears it on both sides of a test. In the resize test the order of showing, changing the
 * offset and calling Resize matters, because a new offset alone leaves the rect as it was.
 */
#include <gtest/gtest.h>

#include "ads/event_broker.h"
#include "ads/hoizontal_resize.h"
#include "engine/render/color.h"
#include "engine/runtime/log.h"
#include "engine/ui/image.h"
#include "tests/ui/framework/framework_fixture.h"
#include "ui/framework/color_change.h"
#include "ui/framework/transform_btn.h"

using namespace engine;

namespace {
class LayoutHelpersTest : public FrameworkTest {
 protected:
  void SetUp() override { EventBroker::GetAdBanerHeight.Clear(); }
  void TearDown() override { EventBroker::GetAdBanerHeight.Clear(); }
  // A panel of point anchors (its height is its size delta) with a HoizontalResize, shown now.
  RectTransform* Panel(HoizontalResize** resize) {
    Object* o = scene.CreateObject("Panel", canvas);
    auto* rt = o->AddComponent<RectTransform>();
    rt->sizeDelta = {1080, 1920};
    *resize = o->AddComponent<HoizontalResize>();
    return rt;
  }
  // Initialised while the fixture is constructed, after the base class that provides scene, so it
  // is ready before SetUp and Panel use it.
  Object* canvas = CanvasRoot(1080, 1920);
};
}  // namespace

TEST_F(LayoutHelpersTest, PanelEndsAboveTheBannerWhenShown) {
  // The capture must exist before the first frame, because the counted line is logged then.
  LogCapture cap;
  HoizontalResize* resize = nullptr;
  RectTransform* panel = Panel(&resize);
  Frame();
  EXPECT_FLOAT_EQ(panel->rect().height, 1920.0f);  // no provider: no banner
  EXPECT_FLOAT_EQ(panel->rect().width, 1080.0f);
  EXPECT_EQ(cap.Count("Panel DEBUG BANER HORIZONTAL RECIVED: 0"), 1u);

  auto id = EventBroker::GetAdBanerHeight.Add([] { return 150.0f; });
  // Showing the panel again makes it ask for the banner height anew: 1920 - 150 = 1770, with no
  // Frame needed in between.
  panel->gameObject().SetActive(false);
  panel->gameObject().SetActive(true);
  EXPECT_FLOAT_EQ(panel->rect().height, 1770.0f);
  EXPECT_FLOAT_EQ(panel->rect().width, 1080.0f);
  EXPECT_EQ(cap.Count("Panel DEBUG BANER HORIZONTAL RECIVED: 150"), 1u);
  EventBroker::GetAdBanerHeight.Remove(id);

  // SetBottomOffset has a floor: 20 becomes 50, while 300 is kept. BottomAutoOffsetToBanerHeight
  // below stores 20 as given.
  resize->SetBottomOffset(20);
  EXPECT_FLOAT_EQ(resize->bottomOffset, 50.0f);
  resize->SetBottomOffset(300);
  EXPECT_FLOAT_EQ(resize->bottomOffset, 300.0f);
  EXPECT_FLOAT_EQ(panel->rect().height, 1770.0f);  // applied only at the next Resize
  resize->BottomAutoOffsetToBanerHeight(20);
  EXPECT_FLOAT_EQ(resize->bottomOffset, 20.0f);
  // The height is worked out from the full 1920, not from the 1770 on show (1920 - 20 = 1900), so
  // repeated calls do not add up.
  resize->Resize();
  EXPECT_FLOAT_EQ(panel->rect().height, 1900.0f);
}

TEST_F(LayoutHelpersTest, TransformBtnShiftsTheLocalY) {
  Object* o = scene.CreateObject("Btn", canvas);
  auto* rt = o->AddComponent<RectTransform>();
  rt->anchoredPosition = {10, 20};
  auto* btn = o->AddComponent<TransformBtn>();
  const float y = rt->localPosition().y;
  btn->Move(-8);
  EXPECT_FLOAT_EQ(rt->localPosition().y, y - 8);
  btn->Move(8);
  EXPECT_FLOAT_EQ(rt->localPosition().y, y);
  EXPECT_FLOAT_EQ(rt->anchoredPosition.x, 10.0f);
}

TEST_F(LayoutHelpersTest, ColorChangeTakesHtmlStringsAndIgnoresTheRest) {
  Object* o = scene.CreateObject("Img", canvas);
  auto* image = o->AddComponent<Image>();
  auto* change = o->AddComponent<ColorChange>();
  struct Case {
    const char* text;
    Color expected;
  };
  // The order matters, since all cases recolour one image and a refused text must leave the black
  // set by the fifth. In the short form each digit is doubled, so the 8 in "#FFF8" is an alpha of
  // 0x88, or 136.
  const Case cases[] = {
      {"#F00", Color(1, 0, 0, 1)},
      {"#00ff00", Color(0, 1, 0, 1)},
      {"#0000FF80", Color::FromBytes(0, 0, 255, 128)},
      {"#FFF8", Color::FromBytes(255, 255, 255, 0x88)},
      {"black", Color(0, 0, 0, 1)},
      {"nonsense", Color(0, 0, 0, 1)},  // unchanged from the case before
      {"#12345", Color(0, 0, 0, 1)},
      {"", Color(0, 0, 0, 1)},
      {"00FF00", Color(0, 0, 0, 1)},
  };
  for (const Case& c : cases) {
    change->ChangeColor(c.text);
    EXPECT_EQ(image->color.R8(), c.expected.R8()) << c.text;
    EXPECT_EQ(image->color.G8(), c.expected.G8()) << c.text;
    EXPECT_EQ(image->color.B8(), c.expected.B8()) << c.text;
    EXPECT_EQ(image->color.A8(), c.expected.A8()) << c.text;
  }
}
