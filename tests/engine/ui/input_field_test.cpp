/*
 * Exercises text entry from selecting a field to the end of its edit, with the on-screen keyboard,
 * typed text and edit keys all feeding the same field. The fixture records two streams: finished
 * edits in ended, and keyboard heights in listener. Focus and keyboard go together: selecting a
 * field opens the keyboard, and closing the keyboard ends the edit. Input is queued or tapped and
 * takes effect as frames run. The keyboard is shared static state, so the fixture hides it before
 * and after each test.
 */
#include <gtest/gtest.h>

#include "engine/platform/on_screen_keyboard.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/player_overlays.h"
#include "engine/ui/text.h"
#include "tests/support/ui_fixture.h"

using namespace engine;

namespace {

// Keeps every reported height in order, so a test can tell one opening from several.
struct HeightListener {
  std::vector<int> heights;
  void OnHeight(int h) { heights.push_back(h); }
};

class InputFieldTest : public uitest::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    // Hidden before the listener is added, so closing a keyboard left over from elsewhere is not
    // recorded.
    OnScreenKeyboard::Current()->Hide();
    OnScreenKeyboard::onHeightChanged().Add(&listener, &HeightListener::OnHeight);
  }
  void TearDown() override {
    // The listener is a member of the fixture and must be taken off the static event before the
    // fixture is destroyed; a later height change would otherwise call into freed memory.
    OnScreenKeyboard::onHeightChanged().Remove(&listener, &HeightListener::OnHeight);
    OnScreenKeyboard::Current()->Hide();
    UiFixture::TearDown();
  }
  // Builds a 400 by 100 field with a stretched text child; center is an offset from the middle of
  // the parent. All fields made here report to the same list, so the order of edits across fields
  // can be checked.
  InputField* MakeField(Object* parent, const std::string& name, Vector2 center) {
    Image* bg = ui::CreateImage(parent, name, Color::white(), {400, 100});
    ui::Place(bg->rectTransform(), center, {400, 100});
    auto* f = bg->gameObject().AddComponent<InputField>();
    Text* t = ui::CreateText(&bg->gameObject(), "Text", "", 40);
    ui::Stretch(t->rectTransform());
    f->textComponent = t;
    f->onEndEdit.AddListener([this](std::string s) { ended.push_back(s); });
    return f;
  }
  // Looks the key up by label and taps its centre. A missing label is recorded as a failure, but
  // the test goes on.
  void TapKey(const std::string& label) {
    for (const auto& k : PlayerOverlays::KeyboardKeys(1080, 1920)) {
      if (k.label == label) {
        Tap(k.rect.center());
        return;
      }
    }
    ADD_FAILURE() << "no key " << label;
  }
  HeightListener listener;
  std::vector<std::string> ended;
};

TEST_F(InputFieldTest, SelectingOpensTheKeyboardAndTypingEditsUntilEnter) {
  InputField* f = nullptr;
  Load([&](Object* c) { f = MakeField(c, "Field", {0, 600}); });
  Frame();
  TapCenter(f->GetComponent<RectTransform>());
  EXPECT_TRUE(f->isFocused());
  EXPECT_EQ(EventSystem::currentSelectedGameObject(), &f->gameObject());
  ASSERT_TRUE(OnScreenKeyboard::visible());
  EXPECT_EQ(listener.heights, std::vector<int>{OnScreenKeyboard::kReferenceHeight});

  TapKey("4");                 // the on-screen keyboard
  // Both sources add to one text: "4" becomes "42a", and DEL then takes off the last character,
  // giving "42".
  InputQueue::PushText("2a");  // the physical keyboard
  Frame();
  TapKey("DEL");
  EXPECT_EQ(f->text(), "42");
  // The caret belongs to the displayed text only; the field's own text stays without it.
  EXPECT_EQ(f->textComponent->text, "42|");  // caret while editing
  InputQueue::PushEditKey(EditKey::Enter);
  Frame();
  EXPECT_FALSE(f->isFocused());
  EXPECT_FALSE(OnScreenKeyboard::visible());
  EXPECT_EQ(ended, std::vector<std::string>{"42"});
  // One opening and one closing, with no repeats between them.
  EXPECT_EQ(listener.heights, (std::vector<int>{OnScreenKeyboard::kReferenceHeight, 0}));
  EXPECT_EQ(EventSystem::currentSelectedGameObject(), nullptr);
  // Typing with nothing selected goes nowhere.
  InputQueue::PushText("9");
  Frame();
  EXPECT_EQ(f->text(), "42");
}

TEST_F(InputFieldTest, TapElsewhereOrClosingTheKeyboardEndsTheEditAndFiltersApply) {
  InputField *a = nullptr, *b = nullptr;
  Load([&](Object* c) {
    a = MakeField(c, "A", {0, 700});
    b = MakeField(c, "B", {0, 500});
    b->contentType = InputField::ContentType::IntegerNumber;
    b->characterLimit = 3;
  });
  Frame();
  TapCenter(a->GetComponent<RectTransform>());
  // The last letter takes two bytes in UTF-8, so the text must come through whole, not byte by
  // byte.
  InputQueue::PushText("Zoë");
  Frame();
  TapCenter(b->GetComponent<RectTransform>());  // a ends, b begins; the keyboard stays open
  EXPECT_EQ(ended, std::vector<std::string>{"Zoë"});
  EXPECT_TRUE(b->isFocused());
  EXPECT_TRUE(OnScreenKeyboard::visible());
  // The minus and the 1 are taken, x is filtered out, and 2 fills the limit of three, to which the
  // sign counts. The remaining digits are dropped.
  InputQueue::PushText("-1x2345");
  Frame();
  EXPECT_EQ(b->text(), "-12");
  OnScreenKeyboard::Current()->Hide();  // e.g. the app hides the keyboard
  // The field notices a keyboard closed from outside when the frame runs, then ends its edit and
  // reports it.
  Frame();
  EXPECT_FALSE(b->isFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"Zoë", "-12"}));
  // A field that is not interactable cannot be selected.
  b->interactable = false;
  TapCenter(b->GetComponent<RectTransform>());
  EXPECT_FALSE(b->isFocused());
  EXPECT_FALSE(OnScreenKeyboard::visible());
}

TEST_F(InputFieldTest, KeyboardCoversTheBottomAndSwallowsTapsThere) {
  InputField* f = nullptr;
  Image* under = nullptr;
  bool clicked = false;
  Load([&](Object* c) {
    f = MakeField(c, "Field", {0, 600});
    under = ui::CreateImage(c, "Under", Color::white(), {1080, 200});
    // Puts the button over y from 0 to 200, entirely beneath the keyboard's 700.
    ui::Place(under->rectTransform(), {0, -860}, {1080, 200});
    under->gameObject().AddComponent<Button>()->onClick.AddListener([&] { clicked = true; });
  });
  Frame();
  TapCenter(f->GetComponent<RectTransform>());
  Tap({540, 60});  // on the keyboard's panel, over the button
  EXPECT_FALSE(clicked);
  EXPECT_EQ(OnScreenKeyboard::height(), 700);
  // The height follows the screen: half the screen, half the height.
  OnScreenKeyboard::SetScreenHeight(960);
  EXPECT_EQ(listener.heights.back(), 350);
  // The screen height is static too and is restored for what follows.
  OnScreenKeyboard::SetScreenHeight(1920);
  // The system keyboard can be opened and closed at once (closing any keyboard that is open).
  OnScreenKeyboard::Open("")->SetActive(false);
  EXPECT_FALSE(OnScreenKeyboard::visible());
  EXPECT_EQ(listener.heights.back(), 0);
  Frame();
  EXPECT_FALSE(f->isFocused());
}

}  // namespace
