/*
 * Tests the settings page from typed text to the stored profile, together with the number parsing
 * and formatting helpers. Build wires a hidden page, and Show activates it, which loads App's
 * values into the fields and a working copy; whatever a test wants loaded must therefore be set on
 * App before Show. Edits change the working copy, and BackBtn passes it to App and the store only
 * if the ranges are consistent. Resetting progress differs: it changes the profile in memory at
 * once and waits for BackBtn only to be stored.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/platform/application.h"
#include "engine/platform/on_screen_keyboard.h"
#include "tests/ui/settings/settings_fixture.h"
#include "ui/settings/settings.h"
#include "ui/settings/settings_inputs.h"

using namespace engine;

namespace {
class SettingsPageTest : public SettingsTest {
 protected:
  // The page with every control it refers to, hidden until Show().
  void Build() {
    Object* canvas = CanvasRoot(1080, 1920);
    Object* o = UiObject("SETTINGS", canvas, false);
    // The leading :: is needed: with engine's names pulled in, plain Settings would be ambiguous
    // between this page and engine::Settings.
    page = o->AddComponent<::Settings>();
    page->factorAMinValueInputField = Field("factorAMin", o);
    page->factorAMaxValueInputField = Field("factorAMax", o);
    page->factorBMinValueInputField = Field("factorBMin", o);
    page->factorBMaxValueInputField = Field("factorBMax", o);
    page->productFromInput = Field("productFrom", o);
    page->productToInput = Field("productTo", o);
    page->percentToWrittenLearn = Field("percent", o);
    page->timeForAnswerInput = Field("time", o);
    page->timeForAnswerInput->contentType = InputField::ContentType::DecimalNumber;
    page->productFromTextActive = UiObject("productFromTextActive", o);
    page->productToTextActive = UiObject("productToTextActive", o);
    page->productFromTextInActive = UiObject("productFromTextInActive", o)->AddComponent<Text>();
    page->productToTextInActive = UiObject("productToTextInActive", o)->AddComponent<Text>();
    // Two separate pictures, so that comparing a field's sprite tells which look it has.
    page->activeInputField = Share(Picture(2, 2));
    page->inActiveInputField = Share(Picture(3, 3));
    page->additionalRangeToogle = MakeToggle("additionalRange", o);
    // The toggles get their listeners here, as a scene would supply them. The number fields get
    // none, so the page itself has to react to the end of their edits.
    page->additionalRangeToogle->onValueChanged.AddPersistentListener(page, &::Settings::AdditionalRangeChanged);
    page->testWrittenAnswers = MakeToggle("testWritten", o);
    page->testWrittenAnswers->onValueChanged.AddPersistentListener(page, &::Settings::TestWrittenAnswer,
                                                                   page->testWrittenAnswers.get());
    page->showCubesToggle = MakeToggle("showCubes", o);
    page->showCubesToggle->onValueChanged.AddPersistentListener(page, &::Settings::ChangeShowCubes,
                                                                page->showCubesToggle.get());
    page->versionText = UiObject("versionText", o)->AddComponent<Text>();
    division = Animated(UiObject("ChangeMode 0", o));
    multiplication = Animated(UiObject("ChangeMode 1", o));
    // The order matters: index 0 is division, the same number that is stored as the mode after
    // DIVISION is chosen.
    page->modes = {&division->gameObject(), &multiplication->gameObject()};
    page->settingsError = Notice(o);
    page->quitWarning = Question(o);
    Record(page);
  }
  // Activation is what loads the values, so a page that is already showing must be hidden first to
  // load again. The frame lets the animators run.
  void Show() {
    page->gameObject().SetActive(true);
    Frame();
  }
  // Types into a field as the child would and ends the edit.
  static void Type(Ref<InputField>& field, const std::string& text) {
    field->SetText(text);
    field->onEndEdit.Invoke(field->text());
  }
  // Each value ends its own edit, so a pair may be inconsistent for a moment: with 1..4 loaded,
  // typing 5 as the minimum gives 5..4 until the maximum follows.
  void Ranges(int aMin, int aMax, int bMin, int bMax) {
    Type(page->factorAMinValueInputField, std::to_string(aMin));
    Type(page->factorAMaxValueInputField, std::to_string(aMax));
    Type(page->factorBMinValueInputField, std::to_string(bMin));
    Type(page->factorBMaxValueInputField, std::to_string(bMax));
  }

  ::Settings* page = nullptr;
  TriggerLog* division = nullptr;
  TriggerLog* multiplication = nullptr;
};
}  // namespace

TEST(SettingsInputs, ReadsWhatAChildMayTypeWithoutFailing) {
  struct Case {
    const char* text;
    bool parses;
    int32_t value;
  };
  // Spaces around the number and one sign are accepted, a fraction is not. A number too large for
  // the type still parses, as the nearest limit, so a caller can clamp it instead of taking it for
  // unreadable text.
  for (const Case& c :
       {Case{"12", true, 12}, Case{" 7 ", true, 7}, Case{"-5", true, -5}, Case{"+3", true, 3}, Case{"007", true, 7},
        Case{"99999999999", true, std::numeric_limits<int32_t>::max()},
        Case{"-99999999999", true, std::numeric_limits<int32_t>::min()}, Case{"", false, 0}, Case{"-", false, 0},
        Case{"abc", false, 0}, Case{"1-2", false, 0}, Case{"2.5", false, 0}, Case{"+-1", false, 0}}) {
    int32_t v = 0;
    EXPECT_EQ(settings_inputs::ParseInt32(c.text, v), c.parses) << c.text;
    // The output is checked only after a successful parse; what it holds after a failure is left
    // open.
    if (c.parses) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
  struct RealCase {
    const char* text;
    bool parses;
    double value;
  };
  const double inf = std::numeric_limits<double>::infinity();
  // Either separator and an exponent are accepted. Overflow gives infinity, which a clamp can
  // still bring into range, while "nan" is refused because it compares false with both limits and
  // would slip through one.
  for (const RealCase& c :
       {RealCase{"2.5", true, 2.5}, RealCase{"2,5", true, 2.5}, RealCase{".5", true, 0.5}, RealCase{"1e3", true, 1000},
        RealCase{" 15 ", true, 15}, RealCase{"1e999", true, inf}, RealCase{"-1e999", true, -inf},
        RealCase{"1e-999", true, 0}, RealCase{"-", false, 0}, RealCase{"nan", false, 0}, RealCase{"2.5.1", false, 0},
        RealCase{"", false, 0}, RealCase{"0x10", false, 0}}) {
    // Starts at -1 so that the 0 expected for "1e-999" cannot be mistaken for an output that was
    // never written.
    double v = -1;
    EXPECT_EQ(settings_inputs::ParseDouble(c.text, v), c.parses) << c.text;
    if (c.parses) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
  // 1.1f widened to double is about 1.10000002, yet it has to print as the short number the user
  // typed.
  EXPECT_EQ(settings_inputs::FormatDouble(static_cast<double>(1.1f)), "1.1");
  EXPECT_EQ(settings_inputs::FormatDouble(15), "15");
  EXPECT_EQ(settings_inputs::FormatDouble(0.1), "0.1");
}

TEST_F(SettingsPageTest, EndOfEditClampsAndWritesTheValueBack) {
  Build();
  Show();
  struct Case {
    const char* typed;
    const char* shown;
    int32_t stored;
  };
  // Factors are kept within 0 to 300. Text that is empty or no number counts as 0, and the field
  // is rewritten to show the value actually held.
  for (const Case& c : {Case{"500", "300", 300}, Case{"-5", "0", 0}, Case{"", "0", 0}, Case{"   ", "0", 0},
                        Case{"-", "0", 0}, Case{"abc", "0", 0}, Case{"99999999999", "300", 300}, Case{"12", "12", 12}}) {
    Type(page->factorAMaxValueInputField, c.typed);
    EXPECT_EQ(page->factorAMaxValueInputField->text(), c.shown) << c.typed;
    EXPECT_EQ(page->_factorAMaxValue, c.stored) << c.typed;
  }
  // The product limit is the largest product of two factors, 300 x 300 = 90000; the percentage
  // stops at 100.
  Type(page->productToInput, "123456");
  EXPECT_EQ(page->productTo, 90000);
  Type(page->percentToWrittenLearn, "150");
  EXPECT_EQ(page->percent, 100);

  struct TimeCase {
    const char* typed;
    const char* shown;
    double stored;
  };
  // The time has a lower limit of 1, so unreadable text gives 1 here and not 0. The last case
  // expects 1.1 rounded to float, because the comparison is exact and the double 1.1 is a
  // different number.
  for (const TimeCase& c :
       {TimeCase{"0.5", "1", 1}, TimeCase{"1000", "999", 999}, TimeCase{"2.5", "2.5", 2.5}, TimeCase{"0", "1", 1},
        TimeCase{"", "1", 1}, TimeCase{"1500", "999", 999}, TimeCase{"2,5", "2.5", 2.5}, TimeCase{"-", "1", 1},
        TimeCase{"1.1", "1.1", static_cast<double>(1.1f)}}) {
    Type(page->timeForAnswerInput, c.typed);
    EXPECT_EQ(page->timeForAnswerInput->text(), c.shown) << c.typed;
    EXPECT_EQ(page->timeForAnswer, c.stored) << c.typed;
  }
}

// In a language that writes "2,5" the number pad's separator key is a comma, and the field writes its
// value back with the comma too, whichever separator was typed; loading the page does the same.
TEST_F(SettingsPageTest, DecimalFieldsWriteTheSeparatorOfTheNumberPad) {
  // The separator is shared by the whole process. The destructor puts the dot back however the
  // test ends, so that tests expecting "2.5" are not affected.
  struct Restore {
    ~Restore() { OnScreenKeyboard::SetDecimalSeparator("."); }
  } restore;
  OnScreenKeyboard::SetDecimalSeparator(",");
  app->SetTime(7.5);
  Build();
  Show();
  EXPECT_EQ(page->timeForAnswerInput->text(), "7,5");
  for (const char* typed : {"2,5", "2.5"}) {
    Type(page->timeForAnswerInput, typed);
    EXPECT_EQ(page->timeForAnswerInput->text(), "2,5") << typed;
    EXPECT_EQ(page->timeForAnswer, 2.5) << typed;
  }
  // The check must be able to read the comma text the page wrote itself, otherwise 2.5 would be
  // lost here.
  page->ChangeTimeForAnswer(page->timeForAnswerInput.get());
  EXPECT_EQ(page->timeForAnswerInput->text(), "2,5");
  Type(page->timeForAnswerInput, "30");
  EXPECT_EQ(page->timeForAnswerInput->text(), "30");
}

TEST_F(SettingsPageTest, ShowingLoadsTheProfileIntoTheFieldsAndMarksTheMode) {
  app->SetFactorARange(2, 9);
  app->SetFactorBRange(3, 8);
  app->SetAdditionalRange(false);
  // 50 above 40 would fail the range check if the product range were on. Loading must not correct
  // or hide the values.
  app->SetProductRangeFrom(50);
  app->SetProductRangeTo(40);
  app->SetTime(7.5);
  app->SetWrittenLearnPercent(60);
  app->SetTestWrittenAnswers(true);
  app->SetShowCubes(true);
  app->SetMode(Mode::MULTIPLICATION);
  Build();
  Show();
  // A trigger is counted by an event in its clip, so the animator gets another frame to start it.
  Frame();
  EXPECT_EQ(page->factorAMinValueInputField->text(), "2");
  EXPECT_EQ(page->factorBMaxValueInputField->text(), "8");
  EXPECT_EQ(page->productFromInput->text(), "50");  // the stored values, although not in force
  EXPECT_EQ(page->productToInput->text(), "40");
  EXPECT_EQ(page->timeForAnswerInput->text(), "7.5");
  EXPECT_EQ(page->percentToWrittenLearn->text(), "60");
  EXPECT_TRUE(page->testWrittenAnswers->isOn());
  EXPECT_TRUE(page->showCubesToggle->isOn());
  EXPECT_FALSE(page->additionalRangeToogle->isOn());
  EXPECT_EQ(multiplication->fired["Clicked"], 1);
  // Looking up a trigger that never fired creates a zero entry, so this reads 0.
  EXPECT_EQ(division->fired["Clicked"], 0);
  EXPECT_EQ(page->versionText->text, "v " + Application::version());

  // Product range off: its fields are not editable and show the inactive look.
  EXPECT_FALSE(page->productFromInput->interactable);
  EXPECT_EQ(page->productFromInput->background()->sprite, page->inActiveInputField);
  EXPECT_FALSE(page->productFromTextActive->activeSelf());
  EXPECT_TRUE(page->productToTextInActive->gameObject().activeSelf());
  // The listener added in Build runs inside this call, so the new look can be checked without a
  // frame.
  page->additionalRangeToogle->SetIsOn(true);
  EXPECT_TRUE(page->additionalRange);
  EXPECT_TRUE(page->productToInput->interactable);
  EXPECT_EQ(page->productToInput->background()->sprite, page->activeInputField);
  EXPECT_TRUE(page->productToTextActive->activeSelf());
  EXPECT_FALSE(page->productFromTextInActive->gameObject().activeSelf());

  // The mode buttons: choosing the chosen one fires nothing.
  page->ChangeMode(Mode::MULTIPLICATION);
  Frame();
  EXPECT_EQ(multiplication->fired["Clicked"], 1);
  // A real change fires two triggers: Idle on the button that was chosen and Clicked on the new
  // one.
  page->ChangeMode(Mode::DIVISION);
  Frame();
  EXPECT_EQ(multiplication->fired["Idle"], 1);
  EXPECT_EQ(division->fired["Clicked"], 1);
  EXPECT_EQ(app->GetMode(), Mode::MULTIPLICATION);  // only the working copy
}

TEST_F(SettingsPageTest, LeavingChecksTheRangesAndStoresOnlyConsistentOnes) {
  struct Case {
    const char* what;
    bool productRange;
    int from, to, aMin, aMax, bMin, bMax;
    bool valid;
  };
  // With the range on, its start may not exceed aMax x bMax and its end may not be below aMin x
  // bMin. So 101 fails against 10 x 10 = 100, and an end of 1 fails against 2 x 1 = 2, while 1 to
  // 100 meets both limits exactly and passes.
  const Case cases[] = {
      {"product range off", false, 0, 0, 2, 10, 3, 10, true},
      {"from above to", true, 50, 40, 1, 10, 1, 10, false},
      {"largest product below from", true, 101, 200, 1, 10, 1, 10, false},
      {"smallest product above to", true, 1, 1, 2, 10, 1, 10, false},
      {"products 1 to 100 of 1..10", true, 1, 100, 1, 10, 1, 10, true},
      {"factor A 5..3", false, 0, 0, 5, 3, 1, 10, false},
      {"factor B 9..2", false, 0, 0, 1, 10, 9, 2, false},
      {"off, with 50..40 typed in", false, 50, 40, 1, 10, 1, 10, true},
  };
  Build();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // No case uses a maximum of 4 for A or a product end of 16, so finding them afterwards proves
    // that a rejected case stored nothing.
    app->SetFactorARange(1, 4);
    app->SetFactorBRange(1, 4);
    app->SetProductRangeFrom(1);
    app->SetProductRangeTo(16);
    app->SetAdditionalRange(false);
    // One page serves all the cases. It is hidden so that Show loads the values just set, and the
    // notice is hidden because a rejected case leaves it open.
    page->gameObject().SetActive(false);
    page->settingsError->gameObject().SetActive(false);
    changes.clear();
    Show();
    Ranges(c.aMin, c.aMax, c.bMin, c.bMax);
    page->additionalRangeToogle->SetIsOn(c.productRange);
    Type(page->productFromInput, std::to_string(c.from));
    Type(page->productToInput, std::to_string(c.to));
    page->BackBtn();
    if (c.valid) {
      EXPECT_FALSE(page->settingsError->gameObject().activeSelf());
      // Stops the test on a wrong count, since the next lines would read past the end of an empty
      // list.
      ASSERT_EQ(changes.size(), 1u);
      EXPECT_EQ(changes[0].first, "START");
      EXPECT_EQ(changes[0].second, AnimationDirection::LEFT);
      const User stored = Stored();
      EXPECT_EQ(stored.factorAMinValue, c.aMin);
      EXPECT_EQ(stored.factorBMaxValue, c.bMax);
      EXPECT_EQ(stored.additionalRange, c.productRange);
      EXPECT_EQ(stored.productRangeFrom, c.from);  // stored also when the range is off
      EXPECT_EQ(stored.productRangeTo, c.to);
    } else {
      EXPECT_TRUE(page->settingsError->gameObject().activeSelf());
      EXPECT_EQ(Shown(page->settingsError.get()), "Wrong range");
      EXPECT_TRUE(changes.empty());
      EXPECT_EQ(app->GetFactorValue(App::FactorType::A, App::RangeValueType::Max), 4);  // nothing stored
      EXPECT_EQ(app->GetProductTo(false), 16);
    }
  }
}

TEST_F(SettingsPageTest, EverySaveFiresTheModeEventAndStoresTheWholeWorkingCopy) {
  int modeChanges = 0;
  app->OnModeChanged.Add([&](App*, const EventArgs&) { ++modeChanges; });
  Build();
  Show();
  // The event comes with the save even if the mode is the same, so a listener cannot take it as a
  // sign that the mode differs.
  page->BackBtn();  // nothing changed
  EXPECT_EQ(modeChanges, 1);

  // Page changes are only recorded here, so the page is still active after BackBtn and has to be
  // hidden by hand before it can load again.
  page->gameObject().SetActive(false);
  Show();
  page->ChangeMode(Mode::DIVISION);
  Type(page->timeForAnswerInput, "2.5");
  Type(page->percentToWrittenLearn, "40");
  page->testWrittenAnswers->SetIsOn(true);
  page->showCubesToggle->SetIsOn(false);
  page->BackBtn();
  EXPECT_EQ(modeChanges, 2);
  const User stored = Stored();
  EXPECT_EQ(stored.mode, 0);
  EXPECT_EQ(stored.timeForAnswer, 2.5);
  EXPECT_EQ(stored.learnWrittenAnswer, 40);
  EXPECT_TRUE(stored.testWrittenAnswer);
  EXPECT_FALSE(stored.showCubes);
}

TEST_F(SettingsPageTest, ResetIsAskedAppliedInMemoryAndStoredOnlyOnLeaving) {
  // Saved with values other than the reset ones, so that memory and store can be told apart after
  // the reset.
  app->GetCurrentUserProfile().multiplicationSeries->operator()(3, 4) = 5;
  app->GetCurrentUserProfile().multiplicationSession = 7;
  app->Save();
  Build();
  Show();

  page->ResetProgress();
  TestQuitWarning* question = page->quitWarning.get();
  EXPECT_TRUE(question->gameObject().activeSelf());
  // The names run crosswise: negativeText gets the Reset text and positiveText the Keep text,
  // while below YesBtn carries out the reset and NoBtn keeps the progress.
  EXPECT_EQ(question->negativeText->GetComponent<Text>()->text, "Reset");
  EXPECT_EQ(question->positiveText->GetComponent<Text>()->text, "Keep");
  EXPECT_EQ(question->questionsText->GetComponent<Text>()->text, "Start again?");
  question->NoBtn();  // keep
  EXPECT_FALSE(question->gameObject().activeSelf());
  // Either answer must remove both handlers. One left behind would run again when the question is
  // next answered.
  EXPECT_EQ(question->OnYes.Count() + question->OnNo.Count(), 0u);
  EXPECT_EQ(app->GetCurrentUserProfile().multiplicationSeries->Get(3, 4), 5);

  page->ResetProgress();
  page->ResetProgress();  // a second tap while open adds no second pair of handlers
  EXPECT_EQ(question->OnYes.Count(), 1u);
  question->YesBtn();
  EXPECT_FALSE(question->gameObject().activeSelf());
  EXPECT_EQ(question->OnYes.Count() + question->OnNo.Count(), 0u);
  EXPECT_EQ(app->GetCurrentUserProfile().multiplicationSeries->Get(3, 4), 0);
  // The session number starts again at 1, not at 0 like the series.
  EXPECT_EQ(app->GetCurrentUserProfile().multiplicationSession, 1);
  // Stored waits for queued writes first, so a save started by the reset would show up here.
  EXPECT_EQ(Stored().multiplicationSeries->Get(3, 4), 5);  // not yet stored

  page->BackBtn();
  EXPECT_EQ(Stored().multiplicationSeries->Get(3, 4), 0);
  EXPECT_EQ(Stored().multiplicationSession, 1);
}

TEST_F(SettingsPageTest, ProductChecksAndTheTimeCheckFollowTheirOwnRules) {
  Build();
  Show();
  // These checks are called directly, without ending an edit, so the clamping at the end of an
  // edit does not get in first. Empty text brings back the working value 12, where an ended edit
  // would give 0.
  page->productFrom = 12;
  page->productFromInput->SetText("");
  page->CheckProductFrom(page->productFromInput.get());
  EXPECT_EQ(page->productFromInput->text(), "12");
  page->productToInput->SetText("95000");
  page->CheckProductTo(page->productToInput.get());
  EXPECT_EQ(page->productTo, 90000);
  EXPECT_EQ(page->productToInput->text(), "90000");
  page->productToInput->SetText("-7");  // no lower clamp here
  page->CheckProductTo(page->productToInput.get());
  EXPECT_EQ(page->productTo, -7);
  // A lone minus sign is no number and gives 0; the earlier -7 is not brought back.
  page->productToInput->SetText("-");
  page->CheckProductTo(page->productToInput.get());
  EXPECT_EQ(page->productTo, 0);
  // A null field must be tolerated; the test only requires that the call returns.
  page->CheckProductFrom(nullptr);

  // A time of 0 is refused here and the working value 8 is written back, whereas ending an edit
  // with 0 gives 1.
  page->timeForAnswer = 8;
  page->timeForAnswerInput->SetText("0");
  page->ChangeTimeForAnswer(page->timeForAnswerInput.get());
  EXPECT_EQ(page->timeForAnswer, 8);
  EXPECT_EQ(page->timeForAnswerInput->text(), "8");
  // Text that is no number falls back to 15, not to the 8 held before.
  page->timeForAnswerInput->SetText("x");
  page->ChangeTimeForAnswer(page->timeForAnswerInput.get());
  EXPECT_EQ(page->timeForAnswer, 15);
}
