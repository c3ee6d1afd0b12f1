// The practice pages in a small scene of their own: the controller App over a scratch data directory,
// the page switcher with stand-in pages for the main menu and the settings pages, and the lesson,
// test, summaries and answers list built as small trees with the fields their components use.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_settings_defaults.h"
#include "core/app.h"
#include "engine/platform/settings.h"
#include "engine/render/picture_tools.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/shadow.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "localisation/i18n_text.h"
#include "scene/framework_scene.h"
#include "tests/core/practice_profile.h"
#include "tests/ui/framework/framework_fixture.h"
#include "ui/framework/animate_progress.h"
#include "ui/framework/gui_manager.h"
#include "ui/framework/test_quit_warning.h"
#include "ui/practice/learn.h"
#include "ui/practice/learn_summary.h"
#include "ui/practice/rest_pose.h"
#include "ui/practice/test.h"
#include "ui/practice/test_answers_list.h"
#include "ui/practice/test_summary.h"

// Stands in for the pages this suite does not test (main menu, settings pages).
class StubPage : public engine::ComponentT<StubPage, Page> {
 public:
  int backs = 0;
  int shows = 0;
  void BackBtn() override { ++backs; }

 protected:
  void OnEnable() override { ++shows; }
  void Update() override { Page::Update(); }
};

class PracticeTest : public FrameworkTest {
 protected:
  // The lesson's feedback clips: right calls ChangeOperation and UpdateStars, then AnimationEnd;
  // wrong calls ResetOperationColor and updateStarsWrong.
  static constexpr float kCorrectClip = 0.3f;

  void SetUp() override {
    std::string error;
    ASSERT_TRUE(engine::Settings::LoadDefaults(app::DefaultSettingsJson(), &error)) << error;
    engine::Object* services = scene.CreateObject("Services");
    app = services->AddComponent<App>();
    engine::Object* canvas = CanvasRoot(1080, 1920);
    framework = app::AddScreenFramework(*canvas);
    start = AddPage("START", true)->AddComponent<StubPage>();
    framework.manager->startPage = start;
    learnStart = AddPage("NAUKA START")->AddComponent<StubPage>();
    testStart = AddPage("TEST START")->AddComponent<StubPage>();
    learn = BuildLearn(AddPage("NAUKA"));
    summary = BuildLearnSummary(AddPage("NAUKA WYNIK"));
    test = BuildTest(AddPage("TEST"));
    testSummary = BuildTestSummary(AddPage("TEST WYNIK"));
    answersList = BuildAnswersList(AddPage("TEST LISTA ODPOWIEDZI"));
    quit = BuildQuitWarning();
    test->testQuitWarning = quit;
    Frame();
  }

  engine::Object* AddPage(const std::string& name, bool isStart = false) {
    return app::AddPageObject(framework, name, isStart);
  }

  // Makes `profile` current and starts a lesson or test with a fixed seed for the offered answers.
  bool StartPractice(const User& profile, bool lesson = true) {
    UseProfile(*app, profile);
    if (lesson) app->CheckProgress();
    const bool ok = lesson ? app->StartLearn() : app->StartTest();
    app->CreateRandom(7);
    return ok;
  }
  // Asks the shown page for `name` and lets the slide end.
  void Show(const std::string& name) {
    Shown()->ChangePage(name, AnimationDirection::LEFT);
    Settle();
  }
  void Settle(int limit = 600) {
    Frame();
    for (int i = 0; i < limit && framework.manager->animate; ++i) Frame();
  }
  void Seconds(float s) { Frame(static_cast<int>(s * 60 + 0.5f)); }
  ::Page* Shown() const { return framework.manager->currentPage.get(); }
  std::string ShownName() const { return Shown() ? Shown()->gameObject().name() : std::string(); }
  template <class T>
  T* ShownAs() const {
    return Shown() ? Shown()->gameObject().GetComponent<T>() : nullptr;
  }

  // The index among the offered answers of the right one (-1 when none is).
  int RightIndex() const {
    const auto& answers = app->GetAvailableAnswers();
    for (size_t i = 0; i < answers.size(); ++i) {
      const int v = answers[i];
      const bool right = app->GetMode() == Mode::MULTIPLICATION ? v == app->GetFirstFactor() * app->GetSecondFactor()
                                                                : v * app->GetSecondFactor() == app->GetProduct();
      if (right) return static_cast<int>(i);
    }
    return -1;
  }
  int WrongIndex(int skip = 0) const {
    const int right = RightIndex();
    for (int i = 0; i < static_cast<int>(app->GetAvailableAnswers().size()); ++i) {
      if (i != right && skip-- == 0) return i;
    }
    return -1;
  }
  // Taps answer button `index` of the shown lesson or test page.
  void Tap(int index) {
    if (Learn* l = ShownAs<Learn>()) l->availabeAnswers[static_cast<size_t>(index)].availableAnswer->Press();
    if (::Test* t = ShownAs<::Test>()) t->availabeAnswers[static_cast<size_t>(index)]->Press();
  }
  // Answers the shown lesson question right and waits for the next page.
  void AnswerLessonRight() {
    Tap(RightIndex());
    Seconds(kCorrectClip + Learn::kNextQuestionDelay + 0.1f);
    Settle();
  }
  void Type(Keyboard& keys, int number) {
    for (char c : std::to_string(number)) keys.OnNumberClicked(c - '0');
  }

  static engine::PicturePtr Pic(uint8_t shade) {
    return engine::Share(engine::Picture(2, 2, {shade, shade, shade, 255}));
  }

  engine::Text* AddText(engine::Object* parent, const std::string& name, const std::string& text = "",
                        bool translated = false) {
    engine::Object* o = UiObject(name, parent);
    auto* t = o->AddComponent<engine::Text>();
    t->text = text;
    if (translated) o->AddComponent<I18NText>();
    return t;
  }

  Learn* BuildLearn(engine::Object* page);
  LearnSummary* BuildLearnSummary(engine::Object* page);
  ::Test* BuildTest(engine::Object* page);
  TestSummary* BuildTestSummary(engine::Object* page);
  TestAnswersList* BuildAnswersList(engine::Object* page);
  TestQuitWarning* BuildQuitWarning();
  Operation* BuildOperation(engine::Object* parent);
  WrittenOperation* BuildWrittenOperation(engine::Object* parent);

  App* app = nullptr;
  app::ScreenFramework framework;
  StubPage* start = nullptr;
  StubPage* learnStart = nullptr;
  StubPage* testStart = nullptr;
  Learn* learn = nullptr;
  LearnSummary* summary = nullptr;
  ::Test* test = nullptr;
  TestSummary* testSummary = nullptr;
  TestAnswersList* answersList = nullptr;
  TestQuitWarning* quit = nullptr;
  std::vector<engine::PicturePtr> cubePictures;
  engine::PicturePtr emptyStar = Pic(10), fullStar = Pic(20), halfStar = Pic(30);
};
