// The language screen in the app's scene: one row per language with its flag, own name and tick; a
// choice switches the app at once; the back key closes the more-apps pop-up first.
#include "ads/event_broker.h"
#include "engine/runtime/log.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/settings/languages.h"
#include "tests/scene/app_scene_fixture.h"

namespace {

// Reaches the language page through the switcher, then changes the language by a row's button, by
// the page's own method or directly through I18N, and compares the ticks, texts and stored profile
// with the choice. Most checks follow the change without stepping a frame, because a switch has to
// take effect within the call. Profile changes and page slides do need waiting: for pending saves
// and for Settle.
class LanguagesTest : public AppSceneTest {
 protected:
  void Open() {
    Switcher()->currentPage->ChangePage("JĘZYKI", AnimationDirection::LEFT);
    Settle();
    // A failed ASSERT here returns from Open alone; the calling test still runs on.
    ASSERT_EQ(CurrentPage(), "JĘZYKI");
  }
  Languages* Screen() const { return PageObject("JĘZYKI")->GetComponent<Languages>(); }
  // The codes whose tick is shown.
  std::vector<LanguageCode> Ticks() const {
    std::vector<LanguageCode> shown;
    // Ticks are collected in the order of `checkmarks`, so comparing with a one-element list
    // catches a missing tick as well as a second one.
    for (const LanguageCheckmark& c : Screen()->checkmarks)
      if (c.checkmark->activeSelf()) shown.push_back(c.languageCode);
    return shown;
  }
  engine::Object* Row(const std::string& code) const {
    return Find("Canvas/GUI/Pages/JĘZYKI/ListArea/LanguageList/Content/ChangeLanguage " + code);
  }
};

TEST_F(LanguagesTest, EveryLanguageHasARowWithFlagOwnNameAndTick) {
  Open();
  EXPECT_EQ(Screen()->checkmarks.size(), static_cast<size_t>(LANGUAGE_CODE_COUNT));
  for (const char* code : {"EN", "PL", "AR", "JA", "CA", "UK"}) {
    engine::Object* row = Row(code);
    ASSERT_NE(row, nullptr) << code;
    EXPECT_NE(row->FindChild(std::string("Flag ") + code)->GetComponent<engine::Image>()->sprite, nullptr) << code;
  }
  EXPECT_EQ(Row("PL")->FindChild("Name PL")->GetComponent<engine::Text>()->text, "Polski");
  EXPECT_EQ(Row("AR")->FindChild("Name AR")->GetComponent<engine::Text>()->text, "العربية");
  EXPECT_EQ(Row("JA")->FindChild("Name JA")->GetComponent<engine::Text>()->text, "日本語");
  // The fixture clears the locale variables and uses a fresh data directory; the app is expected
  // to start in English then.
  EXPECT_EQ(Ticks(), std::vector<LanguageCode>{LanguageCode::EN});
}

TEST_F(LanguagesTest, ChoosingSwitchesAtOnceAndTheSameChoiceFiresAgain) {
  Open();
  int changes = 0;
  // The event is static and the handler holds a reference to the local `changes`, so it must be
  // removed before the test returns. An ASSERT added before that Remove could leave it dangling.
  auto id = I18N::OnLanguageChanged.Add([&](LanguageCode) { ++changes; });
  Row("PL")->GetComponent<engine::Button>()->Press();
  EXPECT_EQ(I18N::instance()->GetCurrentLanguage(), LanguageCode::PL);
  EXPECT_EQ(Find("Canvas/GUI/Pages/JĘZYKI/Title")->GetComponent<engine::Text>()->text, "Język");
  EXPECT_EQ(App::instance->GetCurrentUserProfile().langCode, LanguageCode::PL);
  EXPECT_EQ(Ticks(), std::vector<LanguageCode>{LanguageCode::PL});

  Screen()->ChangeLanguage("PL");
  // One change from the button and one from choosing PL again.
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(Ticks(), std::vector<LanguageCode>{LanguageCode::PL});

  // A string that is no code name: nothing changes and no tick is left.
  Screen()->ChangeLanguage("Polish");
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(I18N::instance()->GetCurrentLanguage(), LanguageCode::PL);
  // The tick follows the string passed in, not the language in use: PL stays active while its tick
  // goes.
  EXPECT_TRUE(Ticks().empty());
  I18N::OnLanguageChanged.Remove(id);
}

TEST_F(LanguagesTest, AfterSwitchingToAProfileOfAnotherLanguageThePageTicksThatOne) {
  App::instance->ChangeCurrentUser(1);
  // Set through I18N rather than on the page, so the tick checked at the end has to come from
  // opening the page.
  I18N::instance()->setLanguage(LanguageCode::JA);  // User_2 speaks Japanese
  // A load does not see a write still queued for the same profile; a child takes longer than this.
  App::instance->WaitForPendingSaves();
  App::instance->ChangeCurrentUser(0);
  App::instance->WaitForPendingSaves();
  // The first profile keeps its own language; the Japanese choice belongs to the second.
  ASSERT_EQ(I18N::instance()->GetCurrentLanguage(), LanguageCode::EN);
  App::instance->ChangeCurrentUser(1);
  ASSERT_EQ(I18N::instance()->GetCurrentLanguage(), LanguageCode::JA);
  Open();
  EXPECT_EQ(Ticks(), std::vector<LanguageCode>{LanguageCode::JA});
}

TEST_F(LanguagesTest, BackKeyClosesTheMoreAppsPopUpThenReturnsToTheMenu) {
  Open();
  // A bare object stands in as the pop-up; the page needs just something active to close.
  engine::Object* popUp = scene.CreateObject("MoreApps", PageObject("JĘZYKI"));
  Screen()->moreApps = popUp;
  Back();
  EXPECT_FALSE(popUp->activeSelf());
  EXPECT_EQ(CurrentPage(), "JĘZYKI");
  Back();
  Settle();
  EXPECT_EQ(CurrentPage(), "START");
}

TEST_F(LanguagesTest, ListEndsAboveTheBanner) {
  Open();
  auto* area = Find("Canvas/GUI/Pages/JĘZYKI/ListArea")->GetComponent<engine::RectTransform>();
  // The list gets what the banner leaves of the 1920 high canvas: a banner of 150 would leave
  // 1770.
  EXPECT_FLOAT_EQ(area->sizeDelta.y, 1920 - EventBroker::CallGerAdBanerHeight());
}

}  // namespace

namespace {
TEST_F(LanguagesTest, LabelsReadFromTheLeftAgainAfterArabic) {
  auto* label = Find("Canvas/GUI/Pages/START/ProgressLabel")->GetComponent<engine::Text>();
  I18N::instance()->setLanguage(LanguageCode::AR);
  EXPECT_EQ(label->alignment, engine::TextAnchor::MiddleRight);
  for (LanguageCode code : {LanguageCode::JA, LanguageCode::HI, LanguageCode::EN}) {
    // Back to Arabic before each language, so that each one has to undo the right alignment
    // itself; otherwise HI would start from the label JA had already restored.
    I18N::instance()->setLanguage(LanguageCode::AR);
    I18N::instance()->setLanguage(code);
    EXPECT_EQ(label->alignment, engine::TextAnchor::MiddleLeft) << static_cast<int>(code);
  }
}
}  // namespace
