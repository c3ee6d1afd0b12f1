// The app's dialog builders wire their buttons and labels: the question's labels sit where the dialog
// asks, its buttons answer through OnYes/OnNo, the notice's OK hides it, the mode pop-up's buttons
// choose a mode with their animations.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "engine/render/offscreen_backend.h"
#include "engine/render/picture_tools.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_system.h"
#include "localisation/i18n.h"
#include "localisation/i18n_text.h"
#include "localisation/translation_file.h"
#include "scene/builders/app_builders.h"
#include "scene/i18n_scene.h"
#include "tests/ui/framework/framework_fixture.h"
#include "ui/framework/test_quit_warning.h"
#include "ui/framework/warning.h"
#include "ui/practice/change_mode_pop_up.h"

using namespace engine;

namespace {
// A one-language table in the form the translation service reads: a header, then a key and its
// English text per line. The tests pass these keys to the dialogs, so the spelling must match on
// both sides, "^continnue" included. A key missing here would leave a label without its expected
// text.
const char* kFile =
    "Key,EN\n"
    "^stop,Stop\n^continnue,Continue\n^quitTest,Quit the test?\n^yes,Yes\n^no,No\n^ok,OK\n"
    "^rangeError,Wrong range\n^mode,Mode\n^division,Division\n^multiplication,Multiplication\n";

// Gives the tests a small translation service and a bare canvas to build dialogs on. The service
// is in place before a dialog is created, because the labels get their words from it.
class DialogBuildersTest : public FrameworkTest {
 protected:
  void SetUp() override {
    // Created inactive and switched on once the service holds its table, so it does not wake up
    // without one.
    Object* service = scene.CreateObject("I18N", nullptr, false);
    service->AddComponent<I18N>(TextAsset::FromText("test.csv", kFile));
    service->SetActive(true);
    canvas = UiObject("Canvas", nullptr);
  }
  // Reads the text a button shows, not its key, so a check through it covers the translation too.
  // The path Panel/<button>/Text has to exist, as the lookups are used without a null check.
  static std::string Label(Object* dialog, const std::string& button) {
    return dialog->FindChild("Panel/" + button + "/Text")->GetComponent<Text>()->text;
  }
  static Button* Btn(Object* dialog, const std::string& button) {
    return dialog->FindChild("Panel/" + button)->GetComponent<Button>();
  }
  Object* canvas = nullptr;
};

TEST_F(DialogBuildersTest, QuestionPutsTheLabelsWhereTheDialogAsksAndAnswersByItsButtons) {
  TestQuitWarning* quit = app::builders::CreateQuestionDialog(canvas, "testQuitWarning");
  // The last argument, false, swaps the places of the labels. ChangeText takes the negative key
  // first: by default that one goes on YesBtn, here the second one does.
  TestQuitWarning* sw = app::builders::CreateQuestionDialog(canvas, "switchUserPrompt", {}, false);
  Frame();
  EXPECT_FALSE(quit->gameObject().activeSelf());
  // A listener in the form the events take, an object with a member function. One instance serves
  // both dialogs, so the totals would also show a press that reached the wrong dialog.
  struct Counts {
    int yes = 0, no = 0;
    void Yes() { ++yes; }
    void No() { ++no; }
  } counts;
  for (TestQuitWarning* q : {quit, sw}) {
    q->gameObject().SetActive(true);
    q->OnYes.Add(&counts, &Counts::Yes);
    q->OnNo.Add(&counts, &Counts::No);
  }
  // The two orders side by side: "^stop" comes first and lands on YesBtn of the first dialog,
  // while "^yes" comes second and lands on YesBtn of the other.
  quit->ChangeText("^stop", "^continnue", "^quitTest");
  sw->ChangeText("^no", "^yes", "^quitTest");
  Object* q = &quit->gameObject();
  EXPECT_EQ(Label(q, "YesBtn"), "Stop");  // the destructive label names the confirming button
  EXPECT_EQ(Label(q, "NoBtn"), "Continue");
  EXPECT_EQ(q->FindChild("Panel/Text")->GetComponent<Text>()->text, "Quit the test?");
  EXPECT_EQ(Label(&sw->gameObject(), "YesBtn"), "Yes");
  EXPECT_EQ(Label(&sw->gameObject(), "NoBtn"), "No");
  // The listeners just count and do not hide the dialog, so No can still be pressed after Yes and
  // both totals end at 1.
  Btn(q, "YesBtn")->Press();
  Btn(q, "NoBtn")->Press();
  EXPECT_EQ(counts.yes, 1);
  EXPECT_EQ(counts.no, 1);
}

TEST_F(DialogBuildersTest, NoticeShowsItsMessageAndOkHidesIt) {
  Warning* w = app::builders::CreateNotice(canvas, "rangeWarning");
  Frame();
  w->gameObject().SetActive(true);
  w->ChangeWarningText("^rangeError");
  EXPECT_EQ(w->gameObject().FindChild("Panel/Text")->GetComponent<Text>()->text, "Wrong range");
  EXPECT_EQ(Label(&w->gameObject(), "OkBtn"), "OK");
  // No listener is added here: the notice closes itself, unlike the question, which leaves closing
  // to its owner.
  Btn(&w->gameObject(), "OkBtn")->Press();
  EXPECT_FALSE(w->gameObject().activeSelf());
}

TEST_F(DialogBuildersTest, ModePopUpButtonsChooseAModeWithTheirAnimations) {
  ChangeModepopUp* popUp = app::builders::CreateModePopUp(canvas, "changeModePopUp");
  Frame();
  popUp->gameObject().SetActive(true);  // no App: starts from division
  Frame();
  ASSERT_EQ(popUp->modes.size(), 2u);
  // The order of modes is part of the contract: index 0 is division and index 1 multiplication,
  // and the button names count the same way, so "ChangeMode 1" chooses multiplication.
  auto* division = popUp->modes[0]->GetComponent<Animator>();
  auto* multiplication = popUp->modes[1]->GetComponent<Animator>();
  EXPECT_EQ(division->currentTrigger(), "Clicked");
  // Ten frames, a sixth of a second, give the "Clicked" animation time to bring the chosen button
  // to its enlarged scale of 1.06.
  Frame(10);
  EXPECT_FLOAT_EQ(popUp->modes[0]->GetComponent<RectTransform>()->localScale.x, 1.06f);
  Btn(&popUp->gameObject(), "ChangeMode 1")->Press();
  EXPECT_EQ(popUp->mode, Mode::MULTIPLICATION);
  EXPECT_EQ(multiplication->currentTrigger(), "Clicked");
  // Choosing a mode must also send the previous one back to "Idle", or both buttons would look
  // chosen.
  EXPECT_EQ(division->currentTrigger(), "Idle");
  EXPECT_EQ(Label(&popUp->gameObject(), "ChangeMode 1"), "Multiplication");
  Btn(&popUp->gameObject(), "Return")->Press();
  EXPECT_FALSE(popUp->gameObject().activeSelf());
}

}  // namespace

namespace {
// The dialogs and controls as a child sees them, in English, Arabic and Japanese; kept as pictures
// when TT_SCREENSHOT_DIR names a directory.
class BuildersLook : public FrameworkTest {};
}  // namespace

// Builds one canvas with sample controls and two dialogs, then renders each dialog in each
// language. The assertions check just that a picture was produced; how it looks is for a person to
// judge from the saved files.
TEST_F(BuildersLook, DialogsAndControlsInThreeLanguages) {
  Object* services = scene.CreateObject("Services", nullptr, false);
  // Uses the app's own translations instead of the small table above, which has no Arabic or
  // Japanese.
  app::AddTranslationService(*services);
  services->SetActive(true);
  Object* canvas = ui::CreateCanvas(scene);
  Image* back = ui::CreateImage(canvas, "Background", Color(0.96f, 0.97f, 0.99f, 1));
  ui::Stretch(back->rectTransform());
  // Controls, in the upper half, under the dialogs.
  ToggleGroup* group = ui::CreateToggleGroup(canvas, "Modes", {900, 180});
  ui::Place(group->GetComponent<RectTransform>(), {0, 760}, {900, 180});
  for (const char* sign : {"x", ":"}) ui::AddToggle(group, std::string("Mode ") + sign, sign, {180, 180});
  Slider* slider = ui::CreateSlider(canvas, "Slider", {800, 40}, 0, 100, true);
  ui::Place(slider->GetComponent<RectTransform>(), {0, 580}, {800, 40});
  slider->SetValue(40);
  InputField* field = ui::CreateNumberField(canvas, "From", "1", {260, 150});
  ui::Place(field->GetComponent<RectTransform>(), {-200, 420}, {260, 150});
  field->SetText("12");
  ScrollRect* list = ui::CreateScrollView(canvas, "List", {460, 420});
  ui::Place(list->GetComponent<RectTransform>(), {250, 370}, {460, 420});
  // Eight rows of 90 need at least 720 units in a view 420 high, so the list overflows and the
  // picture shows it cut off at the view's edge.
  for (int i = 1; i <= 8; ++i) {
    auto* row = ui::CreateImage(&list->content->gameObject(), "Row " + std::to_string(i), Color::white());
    row->gameObject().AddComponent<LayoutElement>()->preferredHeight = 90;
    Text* t = ui::CreateText(&row->gameObject(), "Text", std::to_string(i) + " x 3 = " + std::to_string(3 * i), 48);
    ui::Stretch(t->rectTransform(), 24, 0, 0, 0);
    t->alignment = TextAnchor::MiddleLeft;
  }
  TestQuitWarning* quit = app::builders::CreateQuestionDialog(canvas, "testQuitWarning");
  ChangeModepopUp* mode = app::builders::CreateModePopUp(canvas, "changeModePopUp");
  Frame();
  for (LanguageCode lang : {LanguageCode::EN, LanguageCode::AR, LanguageCode::JA}) {
    // The language is set before ChangeText and before the pop-up is shown, so both pictures of
    // this round are in the same language.
    I18N::instance()->setLanguage(lang);
    const std::string tag(translation_file::LanguageName(lang));
    quit->gameObject().SetActive(true);
    quit->ChangeText("^stop", "^continnue", "^quitTest");
    Frame(2);
    std::optional<Picture> shot = RenderOffscreen(UiSystem::Instance(), scene, 1080, 1920);
    ASSERT_TRUE(shot);
    // Without the variable getenv returns null and nothing is written, but the rendering above is
    // still checked.
    if (const char* dir = std::getenv("TT_SCREENSHOT_DIR"))
      SavePng(*shot, std::string(dir) + "/builders_question-" + tag + ".png");
    // Hidden before the pop-up appears, so that each picture holds a single dialog.
    quit->gameObject().SetActive(false);
    mode->gameObject().SetActive(true);
    // Twenty frames are twice what the test above allows for the chosen mode to reach full size,
    // so the picture is not taken in mid-animation.
    Frame(20);
    shot = RenderOffscreen(UiSystem::Instance(), scene, 1080, 1920);
    ASSERT_TRUE(shot);
    if (const char* dir = std::getenv("TT_SCREENSHOT_DIR"))
      SavePng(*shot, std::string(dir) + "/builders_mode-" + tag + ".png");
    // Hidden again so the next language's question picture is free of it, and so that showing it
    // next time is a real activation.
    mode->gameObject().SetActive(false);
  }
}
