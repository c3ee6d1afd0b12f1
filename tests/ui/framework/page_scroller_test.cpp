#include <gtest/gtest.h>

#include "engine/platform/on_screen_keyboard.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "tests/ui/framework/framework_fixture.h"
#include "ui/framework/page.h"
#include "ui/framework/page_scroller.h"

using namespace engine;

namespace {
class PlainPage : public ComponentT<PlainPage, Page> {
 public:
  void BackBtn() override {}
};

class PageScrollerTest : public FrameworkTest {
 protected:
  // Canvas / Page / Content / Field: the field's centre is at world y = 500, 100 high.
  void SetUp() override {
    Object* canvas = CanvasRoot(1080, 1920);
    Object* pageObj = UiObject("Page", canvas);
    page = pageObj->AddComponent<PlainPage>();
    content = UiObject("Content", pageObj)->GetComponent<RectTransform>();
    content->anchoredPosition = {0, 40};
    Object* fieldObj = scene.CreateObject("Field", &content->gameObject());
    field = fieldObj->AddComponent<RectTransform>();
    field->sizeDelta = {600, 100};
    field->anchorMin = field->anchorMax = {0.5f, 0};
    field->anchoredPosition = {0, 460};
    fieldObj->AddComponent<InputField>();
    Object* scrollerObj = scene.CreateObject("Scroller", pageObj, false);
    scroller = scrollerObj->AddComponent<PageScroller>();
    scroller->_page = page;
    scroller->_pageContent = content;
    Frame();
    EventSystem::SetSelectedGameObject(fieldObj);  // opens the keyboard before anyone listens
    scrollerObj->SetActive(true);
    rest = content->localPosition();
  }
  void TearDown() override {
    EventSystem::SetSelectedGameObject(nullptr);
    OnScreenKeyboard::Current()->SetActive(false);
  }
  void Report(int height) { OnScreenKeyboard::onHeightChanged().Invoke(height); }
  float Lift() { return content->localPosition().y - rest.y; }

  PlainPage* page = nullptr;
  RectTransform* content = nullptr;
  RectTransform* field = nullptr;
  PageScroller* scroller = nullptr;
  Vector3 rest;
};
}  // namespace

TEST_F(PageScrollerTest, KeyboardOverTheFieldLiftsTheContentAndClosingRestoresIt) {
  ASSERT_FLOAT_EQ(field->position().y, 500.0f);
  EXPECT_EQ(scroller->_pageLocalPos, rest);
  Report(800);
  EXPECT_FLOAT_EQ(Lift(), 301.0f + 50.0f);  // 800 - 500 + 1, then half the field's height
  Report(800);                              // the field is above the keyboard now
  EXPECT_FLOAT_EQ(Lift(), 351.0f);
  Report(1000);  // a taller keyboard lifts again from where the content is
  EXPECT_FLOAT_EQ(Lift(), 351.0f + (1000 - 851 + 1) + 50);
  Report(0);
  EXPECT_EQ(content->localPosition(), rest);
}

TEST_F(PageScrollerTest, FieldAboveTheKeyboardOrNoFieldSelectedMovesNothing) {
  Report(500);  // the field's centre is not below the keyboard's top
  EXPECT_FLOAT_EQ(Lift(), 0.0f);
  EventSystem::SetSelectedGameObject(&page->gameObject());
  Report(800);
  EXPECT_FLOAT_EQ(Lift(), 0.0f);
  EventSystem::SetSelectedGameObject(nullptr);
  Report(800);
  EXPECT_FLOAT_EQ(Lift(), 0.0f);
}

TEST_F(PageScrollerTest, LeavingThePageOrEndingTheEditPutsTheContentBack) {
  Report(800);
  page->ChangePage("NEXT", AnimationDirection::LEFT);
  EXPECT_EQ(content->localPosition(), rest);
  Report(800);
  scroller->OnEndEditHandler("12", InputField::EndEditReason::Submitted);
  EXPECT_EQ(content->localPosition(), rest);
  // Hidden, it no longer listens.
  scroller->gameObject().SetActive(false);
  Report(800);
  EXPECT_EQ(content->localPosition(), rest);
  EXPECT_TRUE(page->OnChangePage.Empty());
}

// A field that shows its text draws it in front while edited: the page lifts by that overlay.
TEST_F(PageScrollerTest, FieldBeingEditedReportsItsOverlayAndThePageLiftsByIt) {
  EventSystem::SetSelectedGameObject(nullptr);
  auto* input = field->GetComponent<InputField>();
  Object* textObj = scene.CreateObject("Text", &field->gameObject());
  auto* text = textObj->AddComponent<RectTransform>();
  text->sizeDelta = {500, 80};
  input->textComponent = textObj->AddComponent<Text>();
  EXPECT_TRUE(InputField::ActiveFrontRenderers().empty());  // not being edited
  OnScreenKeyboard::SetScreenHeight(1920);
  // Selecting the field opens the keyboard (700 units of 1920 here), which reports its height.
  EventSystem::SetSelectedGameObject(&field->gameObject());
  ASSERT_TRUE(input->isFocused());
  EXPECT_EQ(InputField::ActiveFrontRenderers(), std::vector<RectTransform*>{text});
  EXPECT_FLOAT_EQ(Lift(), 700.0f - 500.0f + 1.0f + 40.0f);  // then half the overlay's height, not the field's
  Report(0);
  // The overlay's own test: at y = 500 with offset 1 it is covered by a keyboard of 500.
  Report(500);
  EXPECT_FLOAT_EQ(Lift(), 1.0f + 40.0f);
  Report(0);
  input->DeactivateInputField();
  EXPECT_TRUE(InputField::ActiveFrontRenderers().empty());
}
