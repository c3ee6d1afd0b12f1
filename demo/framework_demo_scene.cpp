/*
 * Builds two pages and a question dialog that drive the screen framework. Both pages are the same
 * DemoPage class; what differs is which references and button listeners the builder gives them. A
 * button or the back key calls a DemoPage operation, which either changes the page or shows the
 * dialog. The dialog reports its answer through OnNo and OnYes, to which the page listens only
 * while its question is open.
 */
#include "demo/framework_demo_scene.h"

#include <cstdint>
#include <string>

#include "engine/render/color.h"
#include "engine/runtime/time.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "localisation/i18n_text.h"
#include "scene/framework_scene.h"
#include "scene/i18n_scene.h"
#include "ui/framework/animate_progress.h"
#include "ui/framework/gui_manager.h"
#include "ui/framework/page.h"
#include "ui/framework/test_quit_warning.h"

namespace app {

namespace {

using engine::Color;
using engine::Object;
using engine::Vector2;

// A page of the demo: its buttons call these operations (scene bindings, remapped in copies).
class DemoPage : public engine::ComponentT<DemoPage, Page> {
 public:
  // The builder gives the question to the lesson page and the progress parts to the start page.
  // The rest stay null, so each use checks first.
  engine::Ref<TestQuitWarning> quitQuestion;
  engine::Ref<AnimateProgress> progress;
  engine::Ref<engine::Slider> bar;
  float fillTo = 0;

  // The target page name is bound to the button's listener when the scene is built.
  void Open(std::string page) { ChangePage(page, AnimationDirection::LEFT); }
  void Again() { ChangePage(gameObject().name(), AnimationDirection::LEFT); }
  // Not previousPage: after "Again" that names the lesson page itself.
  void Back() { ChangePage("START", AnimationDirection::RIGHT); }
  void AskQuit() {
    TestQuitWarning* q = quitQuestion.get();
    // Asking again while the question is shown would add the two listeners a second time.
    if (!q || q->gameObject().activeSelf()) return;
    // Shown first: a label first shown after its key was drawn would take the drawn text as its key.
    q->gameObject().SetActive(true);
    q->ChangeText("^stop", "^continnue", "^quitTest");
    // Added for this one question and removed by CloseQuestion, so the shared dialog answers the
    // page that asked.
    q->OnNo.Add(this, &DemoPage::OnNo);
    q->OnYes.Add(this, &DemoPage::OnYes);
  }
  // The start page has nowhere to go back to; the others ask first. While the question is shown it
  // answers the back key itself and uses it up, so the page does not see that key.
  void BackBtn() override {
    // Pages are told apart by object name, so renaming the start page's object also means changing
    // this test and the ChangePage calls.
    if (gameObject().name() == "START") return;
    AskQuit();
  }

  // A new Ref member must be listed here as well, or the visitor does not see it.
  void VisitRefs(engine::RefVisitor& v) override {
    v(quitQuestion);
    v(progress);
    v(bar);
  }

 protected:
  // Runs each time the page is enabled, which restarts the fill. On the lesson page both
  // references are null and nothing happens.
  void OnEnable() override {
    if (progress && bar) progress->Animate(bar.get(), fillTo, 0);
  }

 private:
  // Undoes what AskQuit did: both listeners go and the dialog is hidden, ready for the next
  // question.
  void CloseQuestion() {
    if (TestQuitWarning* q = quitQuestion.get()) {
      q->OnNo.Remove(this, &DemoPage::OnNo);
      q->OnYes.Remove(this, &DemoPage::OnYes);
      q->gameObject().SetActive(false);
    }
  }
  void OnNo() { CloseQuestion(); }
  void OnYes() {
    // The dialog is not part of the page, so it has to be closed here; changing the page alone
    // would not do it.
    CloseQuestion();
    ChangePage("START", AnimationDirection::RIGHT);
  }
};

// The text is created with the translation key as its content, which is where I18NText takes its
// key from.
engine::Text* Label(Object* parent, const std::string& name, const std::string& key, int size, Vector2 center,
                    Vector2 box) {
  engine::Text* t = engine::ui::CreateText(parent, name, key, size, box);
  t->alignment = engine::TextAnchor::MiddleCenter;
  engine::ui::Place(t->rectTransform(), center, box);
  t->gameObject().AddComponent<I18NText>();
  return t;
}

engine::Button* KeyButton(Object* parent, const std::string& name, const std::string& key, Vector2 center) {
  engine::Button* b = engine::ui::CreateButton(parent, name, key, {560, 140});
  engine::ui::Place(b->GetComponent<engine::RectTransform>(), center, {560, 140});
  b->gameObject().GetComponent<engine::Image>()->color = Color(0.98f, 0.80f, 0.25f);
  // The label is the child named "Text" that CreateButton makes.
  b->gameObject().FindChild("Text")->AddComponent<I18NText>();
  return b;
}

DemoPage* AddDemoPage(const ScreenFramework& f, const std::string& name, bool isStart, Color background,
                      const std::string& titleKey) {
  // isStart goes to AddPageObject only. The DemoPage is added last and returned, so that the
  // builder can fill in its references.
  Object* o = AddPageObject(f, name, isStart);
  auto* bg = o->AddComponent<engine::Image>();
  bg->color = background;
  Label(o, "Title", titleKey, 80, {0, 620}, {900, 160});
  return o->AddComponent<DemoPage>();
}

// Creates the one dialog. Its root covers the whole page area and the panel with text and buttons
// sits on top.
TestQuitWarning* AddQuestion(const ScreenFramework& f) {
  Object* root = &engine::ui::CreateRect(f.pagesHolder, "QuitQuestion")->gameObject();
  engine::ui::Stretch(root->GetComponent<engine::RectTransform>());
  // A dimmed backdrop that also keeps touches off the page beneath.
  root->AddComponent<engine::Image>()->color = Color(0, 0, 0, 0.55f);
  engine::Image* panel = engine::ui::CreateImage(root, "Panel", Color(1, 1, 1), {900, 640});
  auto* q = root->AddComponent<TestQuitWarning>();
  Object* p = &panel->gameObject();
  q->questionsText = Label(p, "Question", "^quitTest", 56, {0, 150}, {820, 200})->GetComponent<I18NText>();
  engine::Button* no = KeyButton(p, "Continue", "^continnue", {0, -40});
  engine::Button* yes = KeyButton(p, "Stop", "^stop", {0, -210});
  // The positive label is on the button that answers no: the question is whether to stop, so "no"
  // means carrying on.
  q->positiveText = no->gameObject().FindChild("Text")->GetComponent<I18NText>();
  q->negativeText = yes->gameObject().FindChild("Text")->GetComponent<I18NText>();
  no->onClick.AddPersistentListener(q, &TestQuitWarning::NoBtn);
  yes->onClick.AddPersistentListener(q, &TestQuitWarning::YesBtn);
  // Stays hidden until AskQuit shows it.
  root->SetActive(false);
  return q;
}

engine::Slider* AddProgressBar(Object* page) {
  engine::Image* track = engine::ui::CreateImage(page, "ProgressBar", Color(0.85f, 0.85f, 0.85f), {800, 60});
  engine::ui::Place(track->rectTransform(), {0, 300}, {800, 60});
  auto* slider = track->gameObject().AddComponent<engine::Slider>();
  // The player cannot drag the bar; only the animation moves it.
  slider->interactable = false;
  engine::Image* fill = engine::ui::CreateImage(&track->gameObject(), "Fill", Color(0.30f, 0.69f, 0.31f));
  engine::ui::Stretch(fill->rectTransform());
  // The slider shows its value by resizing this rectangle, so the track needs no handle.
  slider->fillRect = fill->rectTransform();
  return slider;
}

}  // namespace

void BuildFrameworkDemoScene(engine::Scene& scene) {
  Object* services = scene.CreateObject("Services");
  // Keeps the translation service alive when another scene is loaded.
  scene.DontDestroyOnLoad(services);
  AddTranslationService(*services);

  Object* canvas = engine::ui::CreateCanvas(scene);
  ScreenFramework f = AddScreenFramework(*canvas);

  DemoPage* start = AddDemoPage(f, "START", true, Color(0.88f, 0.95f, 1.0f), "^appTitle1");
  DemoPage* lesson = AddDemoPage(f, "LESSON", false, Color(1.0f, 0.93f, 0.85f), "^lesson");
  // Created after both pages, since later siblings are drawn over earlier ones.
  TestQuitWarning* question = AddQuestion(f);
  f.manager->startPage = start;

  // The fill lives outside the pages, so that hiding a page does not stop it.
  Object* fillObj = scene.CreateObject("ProgressFill", canvas);
  auto* fill = fillObj->AddComponent<AnimateProgress>();
  fill->animationCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);
  start->progress = fill;
  start->bar = AddProgressBar(&start->gameObject());
  start->fillTo = 75;
  Label(&start->gameObject(), "ProgressLabel", "^progress", 48, {0, 390}, {800, 80});

  KeyButton(&start->gameObject(), "Learn", "^learn", {0, -200})
      ->onClick.AddPersistentListener(start, &DemoPage::Open, std::string("LESSON"));
  // Only the lesson page gets the dialog. On the start page AskQuit would find null and return.
  lesson->quitQuestion = question;
  Object* l = &lesson->gameObject();
  KeyButton(l, "Again", "^again", {0, 100})->onClick.AddPersistentListener(lesson, &DemoPage::Again);
  KeyButton(l, "Stop", "^stop", {0, -80})->onClick.AddPersistentListener(lesson, &DemoPage::AskQuit);
  KeyButton(l, "Back", "^back", {0, -260})->onClick.AddPersistentListener(lesson, &DemoPage::Back);
}

}  // namespace app
