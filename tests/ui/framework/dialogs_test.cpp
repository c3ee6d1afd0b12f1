#include <gtest/gtest.h>

#include "engine/runtime/log.h"
#include "engine/ui/text.h"
#include "localisation/i18n.h"
#include "localisation/i18n_text.h"
#include "tests/ui/framework/framework_fixture.h"
#include "ui/framework/page.h"
#include "ui/framework/test_quit_warning.h"
#include "ui/framework/warning.h"

using namespace engine;

namespace {
const char* kFile =
    "Key,EN,PL\n"
    "^stop,Stop,Przerwij\n"
    "^continnue,Continue,Kontynuuj\n"
    "^quitTest,Quit the test?,Przerwać test?\n"
    "^rangeError,Wrong range,Zły zakres\n";

class DialogsTest : public FrameworkTest {
 protected:
  void SetUp() override {
    Object* service = scene.CreateObject("I18N", nullptr, false);
    service->AddComponent<I18N>(TextAsset::FromText("test.csv", kFile));
    service->SetActive(true);
  }
  I18NText* Label(const std::string& name, Object* parent, const std::string& sceneText) {
    Object* o = scene.CreateObject(name, parent);
    o->AddComponent<Text>()->text = sceneText;
    return o->AddComponent<I18NText>();
  }
  std::string Shown(Ref<I18NText>& t) { return t->GetComponent<Text>()->text; }
  // A question dialog with the given labels, hidden like in the scene.
  TestQuitWarning* Question(bool withNegative) {
    Object* o = scene.CreateObject("Question");
    auto* q = o->AddComponent<TestQuitWarning>();
    q->positiveText = Label("Positive", o, "^continnue");
    if (withNegative) q->negativeText = Label("Negative", o, "^continnue");
    q->questionsText = Label("Text", o, "^rangeError");
    Frame();
    o->SetActive(false);
    return q;
  }
};

// An owner that uses the dialog through its events, as pages do.
struct Owner {
  TestQuitWarning* dialog;
  int yes = 0, no = 0;
  void Open() {
    dialog->ChangeText("^stop", "^continnue", "^quitTest");
    dialog->gameObject().SetActive(true);
    dialog->OnNo.Add(this, &Owner::No);
    dialog->OnYes.Add(this, &Owner::Yes);
  }
  void Close() {
    dialog->OnNo.Remove(this, &Owner::No);
    dialog->OnYes.Remove(this, &Owner::Yes);
    dialog->gameObject().SetActive(false);
  }
  void No() {
    ++no;
    Close();
  }
  void Yes() {
    ++yes;
    Close();
  }
};
}  // namespace

TEST_F(DialogsTest, QuestionShowsItsKeysAndTheBackKeyAnswersNo) {
  TestQuitWarning* q = Question(true);
  Owner owner{q};
  owner.Open();
  EXPECT_EQ(Shown(q->negativeText), "Stop");
  EXPECT_EQ(Shown(q->positiveText), "Continue");
  EXPECT_EQ(Shown(q->questionsText), "Quit the test?");

  TapNextFrame(KeyCode::Escape);
  Frame();
  EXPECT_EQ(owner.no, 1);
  EXPECT_EQ(owner.yes, 0);
  EXPECT_FALSE(q->gameObject().activeSelf());
  EXPECT_TRUE(q->OnNo.Empty());

  // Answered by the confirming button; a second press on a closed dialog does nothing.
  owner.Open();
  q->YesBtn();
  q->YesBtn();
  EXPECT_EQ(owner.yes, 1);
  TapNextFrame(KeyCode::Escape);
  Frame();  // hidden dialogs do not hear the back key
  EXPECT_EQ(owner.no, 1);
}

TEST_F(DialogsTest, BackKeyWithoutListenersDoesNothingAndNoNegativeLabelIsFine) {
  TestQuitWarning* q = Question(false);
  q->ChangeText("^stop", "^continnue", "^quitTest");
  q->gameObject().SetActive(true);
  EXPECT_EQ(Shown(q->positiveText), "Continue");
  EXPECT_EQ(Shown(q->questionsText), "Quit the test?");
  TapNextFrame(KeyCode::Escape);
  Frame();
  q->NoBtn();
  q->YesBtn();
  EXPECT_TRUE(q->gameObject().activeSelf());  // nobody answered it
}

namespace {
// A loaded page that counts its back steps.
class CountingPage : public ComponentT<CountingPage, Page> {
 public:
  int backs = 0;
  void BackBtn() override { ++backs; }
};
}  // namespace

TEST_F(DialogsTest, QuestionAnsweringTheBackKeyUsesItUpSoThePageBeneathDoesNotSeeIt) {
  // The page comes first in the hierarchy, so its step runs before the dialog's: the key must be
  // answered by the dialog before any step reads it.
  Object* pageObject = scene.CreateObject("TEST");
  auto* page = pageObject->AddComponent<CountingPage>();
  page->isLoaded = true;
  TestQuitWarning* q = Question(true);
  Owner owner{q};
  owner.Open();
  Frame();

  TapNextFrame(KeyCode::Escape);
  Frame();
  EXPECT_EQ(owner.no, 1);
  EXPECT_EQ(page->backs, 0);
  EXPECT_FALSE(q->gameObject().activeSelf());

  // With the dialog closed the page answers the next one.
  TapNextFrame(KeyCode::Escape);
  Frame();
  EXPECT_EQ(page->backs, 1);
  EXPECT_EQ(owner.no, 1);

  // A dialog that passes the key on answers it, and the page acts on the same press.
  q->passesBackKeyOn = true;
  owner.Open();
  TapNextFrame(KeyCode::Escape);
  Frame();
  EXPECT_EQ(owner.no, 2);
  EXPECT_EQ(page->backs, 2);

  // A shown dialog nobody listens to lets the key through to the page.
  q->gameObject().SetActive(true);
  TapNextFrame(KeyCode::Escape);
  Frame();
  EXPECT_EQ(page->backs, 3);
}

TEST_F(DialogsTest, WarningShowsTheKeyAndKeepsItsTextForANonKey) {
  Object* o = scene.CreateObject("Warning");
  auto* w = o->AddComponent<Warning>();
  w->textTranslation = Label("Text", o, "^stop");
  Frame();
  w->ChangeWarningText("^rangeError");
  EXPECT_EQ(Shown(w->textTranslation), "Wrong range");
  LogCapture cap;
  w->ChangeWarningText("Range");
  EXPECT_EQ(Shown(w->textTranslation), "Wrong range");
  EXPECT_EQ(cap.Count("Text (I18NText): Translation key was not found! Found Range"), 1u);
}
