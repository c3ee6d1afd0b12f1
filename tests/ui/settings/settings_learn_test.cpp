/*
 * Drives the lesson and test start pages through their controls and checks the three places a
 * value can be: the page's working copy, the running App and the stored profile. Build wires a
 * hidden page, shows it and runs a frame, and Type stands in for a finished edit. An edit changes
 * only the working copy; a save or a start passes it on to App, and Stored reads the profile back
 * once the queued writes are done. Page changes that the pages ask for collect in the fixture's
 * changes list.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/runtime/log.h"
#include "engine/ui/button.h"
#include "tests/ui/settings/settings_fixture.h"
#include "ui/settings/settings_learn.h"
#include "ui/settings/test_start.h"

using namespace engine;

namespace {
// Build is a template because the tests need the concrete page type, while the shared checks take
// a SettingsLearn pointer, which a TestStart also converts to.
class SettingsLearnTest : public SettingsTest {
 protected:
  // A lesson (or test) start page; `optional` adds the written-answers toggle and the percent field.
  template <class P>
  P* Build(const std::string& name, bool optional, std::function<void(P*)> more = {}) {
    Object* canvas = CanvasRoot(1080, 1920);
    // Created inactive so that the page is not shown before all its references are set;
    // SetActive(true) near the end of Build is what shows it.
    Object* o = UiObject(name, canvas, false);
    P* page = o->template AddComponent<P>();
    page->_backBtn = UiObject("BackBtn", o)->AddComponent<Button>();
    page->_settingsBtn = UiObject("SettingsBtn", o)->AddComponent<Button>();
    page->_startBtn = UiObject("StartBtn", o)->AddComponent<Button>();
    // The panel starts closed. Some tests type into its fields without opening it, which works
    // because Type calls the field directly.
    Object* panel = UiObject("settingsPanel", o, false);
    page->_settingsPanel = panel;
    page->settingsError = Notice(o);
    page->factorAMinValueInputField = Field("factorAMin", panel);
    page->factorAMaxValueInputField = Field("factorAMax", panel);
    page->factorBMinValueInputField = Field("factorBMin", panel);
    page->factorBMaxValueInputField = Field("factorBMax", panel);
    page->productFromInput = Field("productFrom", panel);
    page->productToInput = Field("productTo", panel);
    page->additionalRangeToogle = MakeToggle("additionalRange", panel);
    page->productFromTextActive = UiObject("productFromTextActive", panel);
    page->productToTextActive = UiObject("productToTextActive", panel);
    page->productFromTextInActive = UiObject("productFromTextInActive", panel)->AddComponent<Text>();
    page->productToTextInActive = UiObject("productToTextInActive", panel)->AddComponent<Text>();
    // When these are left out the page's references to them stay empty, and it has to cope without
    // the two controls.
    if (optional) {
      page->testWrittenAnswers = MakeToggle("testWritten", panel);
      page->percentToWrittenLearn = Field("percent", panel);
    }
    // Runs before activation so that controls only one page type has, such as TestStart's time
    // field, are in place when the page loads its values.
    if (more) more(page);
    Record(page);
    o->SetActive(true);
    Frame();
    return page;
  }
  // Raises the end-of-edit event by hand, so the page reacts at once without focus or a frame. The
  // event carries the field's own text, not the argument, in case the field altered what was put
  // in.
  static void Type(Ref<InputField>& field, const std::string& text) {
    field->SetText(text);
    field->onEndEdit.Invoke(field->text());
  }
  static bool PanelOpen(SettingsLearn* page) { return page->_settingsPanel->activeSelf(); }
};
}  // namespace

TEST_F(SettingsLearnTest, BackClosesTheOpenPanelFirstThenSavesAndReturns) {
  auto* page = Build<SettingsLearn>("NAUKA START", true);
  page->isLoaded = true;  // as the switcher leaves a shown page
  page->_settingsBtn->Press();
  EXPECT_TRUE(PanelOpen(page));
  Type(page->factorAMaxValueInputField, "7");

  // With the panel open the first Escape closes only the panel. The key arrives on a later frame,
  // so frames must run before the result is checked.
  TapNextFrame(KeyCode::Escape);
  Frame(2);
  EXPECT_FALSE(PanelOpen(page));
  EXPECT_TRUE(page->_settingsBtn->gameObject().activeSelf());
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(app->GetFactorValue(App::FactorType::A, App::RangeValueType::Max), 10);  // not saved
  EXPECT_EQ(page->_factorAMaxValue, 7);                                              // but kept

  // The same key with the panel closed leaves the page, and only now does the 7 reach the stored
  // profile.
  TapNextFrame(KeyCode::Escape);
  Frame(2);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0], std::make_pair(std::string("START"), AnimationDirection::RIGHT));
  EXPECT_EQ(Stored().factorAMaxValue, 7);
}

TEST_F(SettingsLearnTest, StartSavesInOrderStartsTheLessonAndClosesThePanel) {
  auto* page = Build<SettingsLearn>("NAUKA START", true);
  page->_settingsBtn->Press();
  // A 2..3 with B 4..4 leaves two questions, 2 x 4 and 3 x 4. That is the pool size expected
  // below, and it makes 4 the only possible second factor.
  Type(page->factorAMinValueInputField, "2");
  Type(page->factorAMaxValueInputField, "3");
  Type(page->factorBMinValueInputField, "4");
  Type(page->factorBMaxValueInputField, "4");
  Type(page->percentToWrittenLearn, "0");
  page->testWrittenAnswers->SetIsOn(true);
  // The ranges must be saved before the lesson builds its pool, otherwise the pool would still
  // come from the earlier ranges.
  page->_startBtn->Press();

  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0], std::make_pair(std::string("NAUKA"), AnimationDirection::LEFT));
  EXPECT_FALSE(PanelOpen(page));
  EXPECT_TRUE(page->_settingsBtn->gameObject().activeSelf());
  // The lesson's pool comes from the new ranges, and written answers follow the new percentage.
  EXPECT_EQ(app->GetAvailableOperations().size(), 2u);
  // At 0 percent written answers are due at once, before any question has been answered.
  EXPECT_TRUE(app->GetLearnWrittenAnswer());
  ASSERT_TRUE(app->CreateQuestion(true));
  EXPECT_EQ(app->GetSecondFactor(), 4);
  const User stored = Stored();
  EXPECT_EQ(stored.factorAMinValue, 2);
  EXPECT_EQ(stored.factorBMaxValue, 4);
  EXPECT_TRUE(stored.testWrittenAnswer);
}

TEST_F(SettingsLearnTest, InconsistentRangesShowTheNoticeAndStartNothing) {
  auto* page = Build<SettingsLearn>("NAUKA START", true);
  page->_settingsBtn->Press();
  // Each edit is accepted on its own, even though 5..3 is an empty range; the pair is judged only
  // when the lesson is started.
  Type(page->factorAMinValueInputField, "5");
  Type(page->factorAMaxValueInputField, "3");
  page->_startBtn->Press();
  EXPECT_TRUE(page->settingsError->gameObject().activeSelf());
  EXPECT_EQ(Shown(page->settingsError.get()), "Wrong range");
  EXPECT_TRUE(changes.empty());
  EXPECT_TRUE(PanelOpen(page));  // stays as it was
  EXPECT_EQ(app->GetFactorValue(App::FactorType::A, App::RangeValueType::Min), 1);
}

TEST_F(SettingsLearnTest, WithoutTheOptionalControlsTheStoredValuesAreCarriedThrough) {
  // Set before Build, because the page copies App's values when it is shown.
  app->SetWrittenLearnPercent(70);
  app->SetTestWrittenAnswers(true);
  auto* page = Build<SettingsLearn>("NAUKA START", false);
  // Saving writes the whole working copy. If the page skipped loading these two for want of a
  // control, the save would overwrite 70 and true.
  EXPECT_EQ(page->percent, 70);
  EXPECT_TRUE(page->testWirtten);
  page->additionalRangeToogle->SetIsOn(true);
  EXPECT_TRUE(page->productFromInput->interactable);
  Type(page->productFromInput, "2");
  Type(page->productToInput, "30");
  page->SaveSetting(false);
  const User stored = Stored();
  EXPECT_EQ(stored.learnWrittenAnswer, 70);
  EXPECT_TRUE(stored.testWrittenAnswer);
  EXPECT_TRUE(stored.additionalRange);
  EXPECT_EQ(stored.productRangeTo, 30);
}

TEST_F(SettingsLearnTest, LessonAndTestStartClampFactorsAndProductsAtTheirLimits) {
  // Pointers to members pair each field with its working value, so one loop covers all six on
  // either page type.
  struct Case {
    Ref<InputField> SettingsLearn::*field;
    int32_t SettingsLearn::*value;
    const char* typed;
    const char* shown;
  };
  // The eleven-digit number does not fit an int32_t, yet it has to end at the limit of 300 like
  // any other number that is too large.
  const Case cases[] = {
      {&SettingsLearn::factorAMinValueInputField, &SettingsLearn::_factorAMinValue, "301", "300"},
      {&SettingsLearn::factorAMaxValueInputField, &SettingsLearn::_factorAMaxValue, "500", "300"},
      {&SettingsLearn::factorBMinValueInputField, &SettingsLearn::_factorBMinValue, "99999999999", "300"},
      {&SettingsLearn::factorBMaxValueInputField, &SettingsLearn::_factorBMaxValue, "301", "300"},
      {&SettingsLearn::productFromInput, &SettingsLearn::productFrom, "90001", "90000"},
      {&SettingsLearn::productToInput, &SettingsLearn::productTo, "123456", "90000"},
  };
  auto check = [&](SettingsLearn* page) {
    page->additionalRangeToogle->SetIsOn(true);
    for (const Case& c : cases) {
      Type(page->*c.field, c.typed);
      EXPECT_EQ((page->*c.field)->text(), c.shown) << c.typed;
      EXPECT_EQ(std::to_string(page->*c.value), c.shown) << c.typed;
    }
    // 300 x 300 = 90000 is a question, so the clamped ranges are stored.
    page->SaveSetting(false);
    const User stored = Stored();
    EXPECT_EQ(stored.factorAMinValue, 300);
    EXPECT_EQ(stored.factorAMaxValue, 300);
    EXPECT_EQ(stored.factorBMinValue, 300);
    EXPECT_EQ(stored.factorBMaxValue, 300);
    EXPECT_EQ(stored.productRangeFrom, 90000);
    EXPECT_EQ(stored.productRangeTo, 90000);
  };
  {
    SCOPED_TRACE("NAUKA START");
    check(Build<SettingsLearn>("NAUKA START", true));
  }
  // The first page left the limits stored. Without going back to smaller ranges, the second page
  // would pass the stored checks even if it saved nothing.
  app->SetFactorARange(1, 10);
  app->SetFactorBRange(1, 10);
  app->SetProductRangeFrom(1);
  app->SetProductRangeTo(100);
  app->Save();
  {
    SCOPED_TRACE("TEST START");
    check(Build<TestStart>("TEST START", false,
                           [this](TestStart* p) { p->timeForAnswerInput = Field("time", &p->gameObject()); }));
  }
}

TEST_F(SettingsLearnTest, TestStartClampsTheTimeAndStartsATestWithIt) {
  auto* test = Build<TestStart>("TEST START", false, [this](TestStart* p) {
    p->timeForAnswerInput = Field("time", &p->gameObject());
    // Field makes integer fields; the time needs a decimal one for 2.5.
    p->timeForAnswerInput->contentType = InputField::ContentType::DecimalNumber;
  });
  EXPECT_EQ(test->timeForAnswerInput->text(), "15");  // a new profile's time

  struct Case {
    const char* typed;
    double stored;
  };
  // The time is kept within 1 to 999, and an empty field counts as too small, so it becomes 1.
  for (const Case& c : {Case{"0", 1}, Case{"", 1}, Case{"1500", 999}, Case{"2.5", 2.5}}) {
    Type(test->timeForAnswerInput, c.typed);
    test->SaveSetting(true);
    EXPECT_EQ(app->GetTimeForAnswer(), c.stored) << c.typed;
    EXPECT_EQ(Stored().timeForAnswer, c.stored) << c.typed;
  }
  // Each pass of the loop may add a page change, so only the last one is looked at.
  ASSERT_FALSE(changes.empty());
  EXPECT_EQ(changes.back(), std::make_pair(std::string("TEST"), AnimationDirection::LEFT));
  EXPECT_EQ(app->GetQuestionsCounter(), 0);

  // Inconsistent ranges: logged, the time stays, nothing starts.
  changes.clear();
  // Capturing starts here so that the count covers this one save.
  LogCapture log;
  // 30 is a valid time, but B 9..2 fails the check and nothing of the save goes through: App keeps
  // 2.5 from the last loop pass.
  Type(test->timeForAnswerInput, "30");
  Type(test->factorBMinValueInputField, "9");
  Type(test->factorBMaxValueInputField, "2");
  test->SaveSetting(true);
  EXPECT_EQ(log.Count("Range Error"), 1u);
  EXPECT_EQ(app->GetTimeForAnswer(), 2.5);
  EXPECT_TRUE(changes.empty());
  EXPECT_TRUE(test->settingsError->gameObject().activeSelf());

  // The panel was never opened, so this leaves straight away, even with 9..2 still in the fields.
  test->ReturnBtn();
  EXPECT_EQ(changes.back(), std::make_pair(std::string("START"), AnimationDirection::RIGHT));
}
