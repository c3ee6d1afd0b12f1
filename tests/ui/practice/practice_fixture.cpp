/*
 * Builds in code the pages, templates and quit dialog that the practice tests run against. The
 * Build methods create the child objects a component refers to and fill its public fields, so the
 * component finds its parts in place when the page is shown. Templates sit under an inactive
 * object, which keeps them out of sight while the pages make copies of them. The star and cube
 * pictures belong to the fixture, so tests can compare a shown sprite with the expected one. The
 * clip times set here are what the tests' waits are measured against.
 */
#include "tests/ui/practice/practice_fixture.h"

using engine::Object;

// Template for a question answered with buttons. The question mark is an object of its own because
// it is hidden once the result is written into the text.
Operation* PracticeTest::BuildOperation(Object* parent) {
  Object* o = UiObject("OperationTemplate", parent);
  auto* op = o->AddComponent<Operation>();
  op->firstText = AddText(o, "FirstText");
  op->questionMark = UiObject("QuestionMark", o);
  op->animator = o->AddComponent<engine::Animator>();
  return op;
}

// Template for a typed answer. The digits have a box of their own, which is hidden as a whole
// after the right answer and carries the layout element whose minWidth depends on the mode: 400
// for multiplication, 275 for division.
WrittenOperation* PracticeTest::BuildWrittenOperation(Object* parent) {
  Object* o = UiObject("WrittenTemplate", parent);
  auto* op = o->AddComponent<WrittenOperation>();
  op->operationText = AddText(o, "OperationText");
  Object* box = UiObject("AnswerInput", o);
  op->answerInput = box;
  op->answerText = AddText(box, "AnswerText");
  op->writtenOperationLayout = box->AddComponent<engine::LayoutElement>();
  op->animator = o->AddComponent<engine::Animator>();
  return op;
}

Learn* PracticeTest::BuildLearn(Object* page) {
  auto* l = page->AddComponent<Learn>();
  auto* anim = page->AddComponent<engine::Animator>();
  engine::AnimationClip correct;
  correct.length = kCorrectClip;
  // The equation and stars change at 0.1 s and AnimationEnd comes at the clip's last moment, so
  // kCorrectClip has to stay above 0.1 for this order to hold.
  correct.Event(0.1f, l, &Learn::ChangeOperation)
      .Event(0.1f, l, &Learn::UpdateStars)
      .Event(kCorrectClip, l, &Learn::AnimationEnd);
  anim->AddClip("Correct", correct);
  engine::AnimationClip wrong;
  wrong.length = 0.2f;
  // The colour is reset first and the stars are redrawn as the clip ends, so a test that looks at
  // the stars after a wrong tap must let the full 0.2 s pass.
  wrong.Event(0.1f, l, &Learn::ResetOperationColor).Event(0.2f, l, &Learn::updateStarsWrong);
  anim->AddClip("Wrong", wrong);

  // The last argument asks for an I18NText beside the text; without it the GetComponent on the
  // next line would have nothing to find.
  l->pageTitle = AddText(page, "Title", "^lesson", true);
  l->nText = l->pageTitle->GetComponent<I18NText>();
  l->nextButtonText = AddText(page, "NextText", "^next");
  l->sessionNumber = AddText(page, "sessionNumber");
  l->questionCounter = AddText(page, "questionCounter");
  Object* titleHolder = UiObject("appTitleTransform", page);
  l->appTitleTransform = titleHolder;
  l->appTitle = AddText(titleHolder, "appTitle", "^appTitle1", true);
  l->appTitleI18 = l->appTitle->GetComponent<I18NText>();
  l->operationHolder = UiObject("operationHolder", page);
  Object* cubes = UiObject("cubesHolder", page);
  cubes->AddComponent<engine::Image>();
  l->cubesHolder = cubes;
  Object* answers = UiObject("predefinedAnswers", page);
  l->predefinedAnswers = answers;
  for (int i = 0; i < 4; ++i) {
    Object* b = UiObject("Answer " + std::to_string(i), answers);
    b->AddComponent<engine::Image>();
    // The resting offset of the shadow, which the page's Relesed must bring back after a press;
    // the press test expects this same -15.
    b->AddComponent<engine::Shadow>()->effectDistance = {0, -15};
    auto* button = b->AddComponent<engine::Button>();
    b->AddComponent<engine::Animator>();
    AddText(b, "Text");
    Object* tick = UiObject("Tick", b, false);
    (void)tick;
    b->AddComponent<RestPose>();
    // Buttons are added in the order of their positions, so the index a test taps is also the
    // index the page gets in Answer.
    l->availabeAnswers.push_back({button, false});
  }
  l->keyboard = UiObject("keyboard", page)->AddComponent<Keyboard>();
  Object* templates = UiObject("Templates", page, false);
  // Only index 2 holds a template. The first two slots are null, so a page choosing either of them
  // would have nothing to copy.
  l->operations = {nullptr, nullptr, BuildOperation(templates)};
  l->writtenOperation = BuildWrittenOperation(templates);
  l->diceImage = UiObject("Dice", templates)->AddComponent<engine::Image>();
  l->nextButton = UiObject("nextButton", page, false);
  for (int i = 0; i < 5; ++i)
    l->stars[static_cast<size_t>(i)] = UiObject("Star " + std::to_string(i), page)->AddComponent<engine::Image>();
  l->emptyStar = emptyStar;
  l->fullStar = fullStar;
  // Ten pictures for the second factors 1 to 10, with factor b at index b - 1, each made from its
  // own value from 101 to 110. The list is appended to, so a second call on the same fixture would
  // leave twenty entries.
  for (int k = 1; k <= 10; ++k) cubePictures.push_back(Pic(static_cast<uint8_t>(100 + k)));
  l->cubes = cubePictures;
  l->noQuestionsNotice = UiObject("noQuestionsNotice", page, false);
  return l;
}

LearnSummary* PracticeTest::BuildLearnSummary(Object* page) {
  auto* s = page->AddComponent<LearnSummary>();
  s->correctAnswers = AddText(page, "correctAnswers");
  s->wrongAnswers = AddText(page, "wrongAnswers");
  s->percentText = AddText(page, "percent");
  Object* content = UiObject("Content", page);
  s->pageContent = {content};
  // The message lies inside the page's content and starts hidden, so a test can tell whether the
  // summary chose to show it.
  s->message = UiObject("message", content, false);
  s->messageProgress = AddText(s->message.get(), "messageProgress");
  Object* bar = UiObject("progressSlider", page);
  s->progressSlider = bar->AddComponent<engine::Slider>();
  s->sliderDetails = UiObject("Details", bar)->AddComponent<engine::Image>();
  // The slider itself is bound as the argument, so SliderValueChanged receives the slider and can
  // read the value from it.
  s->progressSlider->onValueChanged.AddPersistentListener(s, &LearnSummary::SliderValueChanged, s->progressSlider.get());
  auto* fill = page->AddComponent<AnimateProgress>();
  // A straight line from 0 to 1 makes progress proportional to time: half the duration gives half
  // the way, which keeps expected values easy to work out.
  fill->animationCurve = AnimationCurve::Linear(0, 0, 1, 1);
  s->animateProgress = fill;
  return s;
}

::Test* PracticeTest::BuildTest(Object* page) {
  // The leading :: is needed because the fixture descends from GoogleTest's Test class, and inside
  // its methods the plain name would mean that base class instead of the page component.
  auto* t = page->AddComponent<::Test>();
  t->pageTitle = AddText(page, "Title", "^test", true);
  t->nText = t->pageTitle->GetComponent<I18NText>();
  t->timer = UiObject("timer", page)->AddComponent<engine::Slider>();
  t->questionNumber = AddText(page, "questionNumber");
  t->questionHolder = UiObject("questionHolder", page);
  t->keybordPanel = UiObject("keybordPanel", page)->AddComponent<Keyboard>();
  Object* panel = UiObject("answersPanel", page);
  t->answersPanel = panel;
  for (int i = 0; i < 4; ++i) {
    Object* b = UiObject("Answer " + std::to_string(i), panel);
    b->AddComponent<engine::Image>();
    b->AddComponent<engine::Shadow>();
    t->availabeAnswers.push_back(b->AddComponent<engine::Button>());
    AddText(b, "Text");
  }
  Object* templates = UiObject("Templates", page, false);
  t->operations = {nullptr, nullptr, BuildOperation(templates)};
  t->writtenOperation = BuildWrittenOperation(templates);
  t->noQuestionsNotice = UiObject("noQuestionsNotice", page, false);
  return t;
}

TestSummary* PracticeTest::BuildTestSummary(Object* page) {
  auto* s = page->AddComponent<TestSummary>();
  // Added from left to right by index, so position i in starsHolder is the star named with the
  // same i.
  for (int i = 0; i < 5; ++i)
    s->starsHolder.push_back(UiObject("Star " + std::to_string(i), page)->AddComponent<engine::Image>());
  s->correctAnswers = AddText(page, "correctAnswers");
  s->wrongAnswers = AddText(page, "wrongAnswers");
  s->fullStar = fullStar;
  s->halfStar = halfStar;
  s->emptyStar = emptyStar;
  return s;
}

TestAnswersList* PracticeTest::BuildAnswersList(Object* page) {
  auto* l = page->AddComponent<TestAnswersList>();
  Object* view = UiObject("answersList", page);
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  Object* viewport = UiObject("Viewport", view);
  // The content must be a child of the viewport, since ScrollRect moves it relative to that
  // window.
  Object* content = UiObject("Content", viewport);
  scroll->viewport = viewport->GetComponent<engine::RectTransform>();
  scroll->content = content->GetComponent<engine::RectTransform>();
  l->answersList = scroll;
  // The same object that scrolls also receives the entries, so whatever the list adds moves with
  // it.
  l->answersHolder = content;
  l->scrollbar = UiObject("scrollbar", view)->AddComponent<engine::Scrollbar>();
  Object* templates = UiObject("Templates", page, false);
  l->separator = UiObject("SeparatorTemplate", templates);
  // Both entry templates need a Text child for the page to write the answer into; the separator
  // has none.
  l->correctAnswerEntry = UiObject("CorrectTemplate", templates);
  AddText(l->correctAnswerEntry.get(), "Text");
  l->wrongAnswerEntry = UiObject("WrongTemplate", templates);
  AddText(l->wrongAnswerEntry.get(), "Text");
  l->textTranslation = AddText(page, "Title", "^testAnswersList", true)->GetComponent<I18NText>();
  return l;
}

TestQuitWarning* PracticeTest::BuildQuitWarning() {
  // Created hidden beside the pages, so framework.pagesHolder has to be set before this is called.
  Object* o = UiObject("TestQuitWarning", framework.pagesHolder, false);
  auto* w = o->AddComponent<TestQuitWarning>();
  w->positiveText = AddText(o, "Positive", "^continnue", true)->GetComponent<I18NText>();
  w->negativeText = AddText(o, "Negative", "^stop", true)->GetComponent<I18NText>();
  w->questionsText = AddText(o, "Question", "^quitTest", true)->GetComponent<I18NText>();
  return w;
}
