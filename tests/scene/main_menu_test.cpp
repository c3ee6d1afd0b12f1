// The main menu in the app's scene: progress shown and refilled on every show, profile and mode
// switches, the back key with and without pop-ups, the bottom row above the banner, press feedback,
// taps that must not fall through a closing dialog.
#include <filesystem>
#include <functional>

#include "ads/ads_manager.h"
#include "ads/event_broker.h"
#include "engine/platform/share_sheet.h"
#include "engine/platform/player_prefs.h"
#include "engine/render/offscreen_backend.h"
#include "engine/render/render_target.h"
#include "engine/runtime/idle_work.h"
#include "engine/runtime/log.h"
#include "promo/banners_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/shadow.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "scene/flags.h"
#include "tests/scene/app_scene_fixture.h"
#include "ui/framework/animate_progress.h"
#include "ui/framework/test_quit_warning.h"
#include "ui/practice/main_menu.h"
#include "ui/settings/mirror_in_right_to_left.h"

namespace {

class MainMenuTest : public AppSceneTest {
 protected:
  MainMenu* Menu() const { return PageObject("START")->GetComponent<MainMenu>(); }
  std::string Percent() const { return Menu()->percent->text; }
  float Bar() const { return Menu()->progressSlider->value(); }
  // Every question of the current mode learned to the top level: progress 100.
  void LearnEverything() {
    IntMatrix& m = App::instance->GetCurrentSeriesType();
    for (int r = 0; r < m.rows(); ++r)
      for (int c = 0; c < m.cols(); ++c) m(r, c) = App::MAX_SERIES;
    App::instance->FilterAvailabeOperations();  // sums the levels again
  }
  std::vector<bool> Markers() const {
    std::vector<bool> shown;
    for (const UserIcon& u : Menu()->users) shown.push_back(u.icon->gameObject().activeSelf());
    return shown;
  }
  std::filesystem::path ProfileFile(const std::string& nick) const {
    return std::filesystem::path(dir.path()) / "UsersSave" / (nick + ".bin.gz");
  }
  // Leaves the menu for the language screen and comes back, so that the menu is shown again.
  void ShowAgain() {
    Menu()->Languages();
    Settle();
    PageObject("JĘZYKI")->GetComponent<Page>()->ChangePage("START", AnimationDirection::RIGHT);
    Frames(1);
  }
};

TEST_F(MainMenuTest, StartsOnTheMenuWithNoProgressAndRefillsFromZeroOnEveryShow) {
  EXPECT_EQ(CurrentPage(), "START");
  EXPECT_EQ(Percent(), "0%");
  EXPECT_EQ(Bar(), 0);
  EXPECT_EQ(Menu()->sliderDetail->fillAmount, 0);

  LearnEverything();
  ShowAgain();
  // The target is shown at once while the bar starts again from 0.
  EXPECT_EQ(Percent(), "100%");
  EXPECT_LT(Bar(), 50);
  Settle();
  Frames(40);
  EXPECT_EQ(Bar(), 100);
  EXPECT_FLOAT_EQ(Menu()->sliderDetail->fillAmount, 1);

  ShowAgain();
  EXPECT_LT(Bar(), 50);
}

// The fill lives under Canvas/Persistent, beside the pages, so it goes on while the menu is hidden.
// The sound card is probed for the read-aloud choice while the menu rests, not when a page asks.
TEST_F(MainMenuTest, WhetherQuestionsAreReadAloudIsDecidedWhileTheMenuRests) {
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("readAloud_DefaultUser"));
  for (int i = 0; i < 100 && engine::IdleWork::Pending() > 0; ++i) engine::IdleWork::RunFor(1);
  EXPECT_TRUE(engine::PlayerPrefs::HasKey("readAloud_DefaultUser"));
}

TEST_F(MainMenuTest, TheFillGoesOnWhileTheMenuIsHidden) {
  AnimateProgress* fill = Menu()->animateProgress.get();
  ASSERT_NE(fill, nullptr);
  EXPECT_EQ(fill->gameObject().parent()->name(), "Persistent");
  EXPECT_NE(fill->gameObject().parent()->parent()->GetComponent<engine::Canvas>(), nullptr);
  LearnEverything();
  ShowAgain();
  ASSERT_LT(Bar(), 50);
  Frames(22);  // the slide back to the menu ends (a third of a second)
  Menu()->Languages();
  Frames(22);  // the slide away ends: the menu is hidden, its bar still on its way
  ASSERT_EQ(CurrentPage(), "JĘZYKI");
  ASSERT_FALSE(PageObject("START")->activeInHierarchy());
  ASSERT_LT(Bar(), 100);
  Frames(40);
  EXPECT_EQ(Bar(), 100);
}

TEST_F(MainMenuTest, LearnKeepsTheShownTargetNotTheBarsMomentaryValue) {
  LearnEverything();
  ShowAgain();
  Settle();  // the menu is loaded again; the bar is still on its way
  ASSERT_LT(Bar(), 100);
  Menu()->Learn();
  EXPECT_EQ(App::instance->GetPreviousPercent(), 100);
}

TEST_F(MainMenuTest, TappingTheCurrentModeDoesNothingTheOtherSwitchesAndSavesOnce) {
  MainMenu* menu = Menu();
  ASSERT_EQ(App::instance->GetMode(), Mode::MULTIPLICATION);
  EXPECT_TRUE(menu->multiplicationAppTitle->activeSelf());
  EXPECT_FALSE(menu->divisionAppTitle->activeSelf());
  EXPECT_EQ(menu->changeAppModeImg->sprite, menu->appModeMultiplication);
  App::instance->WaitForPendingSaves();
  std::filesystem::remove(ProfileFile("DefaultUser"));
  int modeEvents = 0;
  auto id = App::instance->OnModeChanged.Add([&](App*, const EventArgs&) { ++modeEvents; });

  menu->ChangeMode(1);
  App::instance->WaitForPendingSaves();
  EXPECT_EQ(modeEvents, 0);
  EXPECT_FALSE(std::filesystem::exists(ProfileFile("DefaultUser")));

  menu->ChangeMode(0);
  App::instance->WaitForPendingSaves();
  EXPECT_EQ(modeEvents, 1);
  EXPECT_TRUE(std::filesystem::exists(ProfileFile("DefaultUser")));
  EXPECT_EQ(App::instance->GetMode(), Mode::DIVISION);
  EXPECT_EQ(menu->changeAppModeImg->sprite, menu->appModeDivision);
  EXPECT_TRUE(menu->divisionAppTitle->activeSelf());
  EXPECT_FALSE(menu->multiplicationAppTitle->activeSelf());
  App::instance->OnModeChanged.Remove(id);
}

TEST_F(MainMenuTest, ModePopUpSwitchesTheModeAndThePictureFollows) {
  engine::Object* popUp = Find("Canvas/GUI/Pages/START/ModePopUp");
  ASSERT_NE(popUp, nullptr);
  Find("Canvas/GUI/Pages/START/changeAppModeImg")->GetComponent<engine::Button>()->Press();
  EXPECT_TRUE(popUp->activeSelf());
  popUp->FindChild("Panel/ChangeMode 0")->GetComponent<engine::Button>()->Press();
  EXPECT_EQ(App::instance->GetMode(), Mode::MULTIPLICATION);  // applied only by OK
  popUp->FindChild("Panel/Return")->GetComponent<engine::Button>()->Press();
  EXPECT_FALSE(popUp->activeSelf());
  EXPECT_EQ(App::instance->GetMode(), Mode::DIVISION);
  EXPECT_EQ(Menu()->changeAppModeImg->sprite, Menu()->appModeDivision);
  EXPECT_TRUE(Menu()->divisionAppTitle->activeSelf());
}

TEST_F(MainMenuTest, ConfirmedSwitchShowsOneMarkerACancelledOneChangesNothing) {
  MainMenu* menu = Menu();
  EXPECT_EQ(Markers(), (std::vector<bool>{true, false, false, false, false}));

  menu->ChangeUser(2);
  TestQuitWarning* prompt = menu->switchUserPrompt.get();
  ASSERT_TRUE(prompt->gameObject().activeSelf());
  EXPECT_EQ(prompt->questionsText->GetComponent<engine::Text>()->text, "Switch to this player?");
  Find("Canvas/GUI/Pages/START/switchUserPrompt/Panel/YesBtn")->GetComponent<engine::Button>()->Press();
  EXPECT_FALSE(prompt->gameObject().activeSelf());
  EXPECT_EQ(App::instance->GetCurrentUserProfile().nick.value_or(""), "User_3");
  EXPECT_EQ(Markers(), (std::vector<bool>{false, false, true, false, false}));

  menu->ChangeUser(4);
  Find("Canvas/GUI/Pages/START/switchUserPrompt/Panel/NoBtn")->GetComponent<engine::Button>()->Press();
  EXPECT_FALSE(prompt->gameObject().activeSelf());
  EXPECT_EQ(App::instance->GetCurrentUserProfile().nick.value_or(""), "User_3");
  EXPECT_EQ(Markers(), (std::vector<bool>{false, false, true, false, false}));
}

TEST_F(MainMenuTest, BackKeyClosesTheMoreAppsPopUpFirst) {
  engine::Object* popUp = scene.CreateObject("MoreApps", PageObject("START"));
  Menu()->moreAppPrompt = popUp;
  engine::LogCapture log;
  Back();
  EXPECT_FALSE(popUp->activeSelf());
  EXPECT_TRUE(log.Contains("BACKBTN"));
  EXPECT_FALSE(log.Contains("Application: send to background"));
  EXPECT_FALSE(App::instance->AppExit);
}

TEST_F(MainMenuTest, BackKeySavesAndGoesToTheBackgroundAlsoWithTheProfileQuestionOpen) {
  Menu()->ChangeUser(1);
  App::instance->WaitForPendingSaves();
  std::filesystem::remove(ProfileFile("DefaultUser"));
  engine::LogCapture log;
  Back();
  EXPECT_EQ(log.Count("BACKBTN"), 1u);
  EXPECT_TRUE(log.Contains("Application: send to background"));
  EXPECT_TRUE(App::instance->AppExit);
  EXPECT_TRUE(Menu()->switchUserPrompt->gameObject().activeSelf());
  App::instance->WaitForPendingSaves();
  EXPECT_TRUE(std::filesystem::exists(ProfileFile("DefaultUser")));
}

TEST_F(MainMenuTest, BottomRowSitsAboveTheBannerAndDropsWhenAdvertsAreHidden) {
  MainMenu* menu = Menu();
  AdsManager* ads = AdsManager::Instance();
  const float base = menu->bottomBtnsPos.y;
  const float banner = EventBroker::CallGerAdBanerHeight();
  ASSERT_GT(banner, 0);
  EXPECT_FLOAT_EQ(menu->bottomBtns->localPosition().y, base + banner + MainMenu::kBannerMargin);
  EXPECT_TRUE(menu->deleteAdsBtn->activeSelf());

  ads->HideAds(true);  // the reward: adverts hidden for a day, the state event re-places the row
  Frames(2);
  EXPECT_FLOAT_EQ(menu->bottomBtns->localPosition().y, base);
  EXPECT_FALSE(menu->deleteAdsBtn->activeSelf());
}

// Frames laid out and drawn offscreen, so that rectangles are those of the screen.
class MainMenuDrawnTest : public MainMenuTest {
 protected:
  void BeforeLoad() override { keys.drawTo = &screen; }
  void TearDown() override {
    keys.drawTo = nullptr;
    MainMenuTest::TearDown();
  }
  engine::RecordingRenderTarget recording;
  engine::OffscreenBackend screen{&engine::UiSystem::Instance(), true, 1080, 1920, &recording};
};

// The page's rows read from the start of the reading, apart and in order: left to right, and right to
// left once the page is mirrored. The centred ones stay centred (a hidden button leaves no gap), and a
// longer percentage pushes the label beside it instead of running over it.
TEST_F(MainMenuDrawnTest, ThePagesRowsReadInOrderAndALongerPercentagePushesTheLabel) {
  const struct {
    std::vector<const char*> members;  // in reading order, under START
    bool centred;
  } rows[] = {
      {{"Settings", "multiplicationAppTitle", "Languages"}, true},
      {{"ChangeUser 0", "ChangeUser 1", "ChangeUser 2", "ChangeUser 3", "ChangeUser 4"}, true},
      {{"ChangeMode 1", "changeAppModeImg", "ChangeMode 0"}, true},
      {{"ProgressLabel", "percent"}, false},
      {{"bottomBtns/AppInfo", "bottomBtns/Share", "bottomBtns/MoreApps"}, true},
  };
  AdsManager::Instance()->HideAds(true);  // the remove-adverts button hides; the Rate button has no address
  Frames(2);
  ASSERT_FALSE(Menu()->deleteAdsBtn->activeSelf());
  ASSERT_FALSE(Find("Canvas/GUI/Pages/START/bottomBtns/Rate")->activeSelf());
  auto at = [&](const std::string& name) {
    return Find("Canvas/GUI/Pages/START/" + name)->GetComponent<engine::RectTransform>()->worldRect();
  };
  const engine::Rect page = at("");
  auto expectRows = [&](bool rightToLeft) {
    for (const auto& row : rows) {
      for (size_t i = 0; i + 1 < row.members.size(); ++i) {
        const engine::Rect a = at(row.members[i]), b = at(row.members[i + 1]);
        if (rightToLeft) {
          EXPECT_LE(b.xMax(), a.x) << row.members[i] << " right to left";
        } else {
          EXPECT_LE(a.xMax(), b.x) << row.members[i];
        }
        EXPECT_NEAR(a.center().y, b.center().y, 0.01) << row.members[i];
      }
      const engine::Rect first = at(row.members.front()), last = at(row.members.back());
      const float start = rightToLeft ? page.xMax() - first.xMax() : first.x - page.x;
      const float end = rightToLeft ? last.x - page.x : page.xMax() - last.xMax();
      if (row.centred) {
        EXPECT_NEAR(start, end, 0.01) << row.members.front();
      }
    }
    // The title fills the top bar between two buttons of one size: it stays in the page's middle.
    EXPECT_NEAR(at("multiplicationAppTitle").center().x, page.center().x, 0.01);
  };
  expectRows(false);

  // A percentage written long (a language with words for it) takes its room from the label: the
  // label's end moves back, the percentage keeps its end at the bar's, and they do not overlap.
  engine::Text* percent = Menu()->percent.get();
  auto longer = [&](bool rightToLeft) {
    percent->text = "0%";
    Frames(1);
    const engine::Rect label = at("ProgressLabel"), narrow = at("percent");
    percent->text = "100 per cent";
    Frames(1);
    const engine::Rect wide = at("percent");
    EXPECT_GT(wide.width, narrow.width + 100);
    if (rightToLeft) {
      EXPECT_FLOAT_EQ(wide.x, narrow.x);
      EXPECT_GT(at("ProgressLabel").x, label.x);
      EXPECT_LE(wide.xMax(), at("ProgressLabel").x);
    } else {
      EXPECT_FLOAT_EQ(wide.xMax(), narrow.xMax());
      EXPECT_LT(at("ProgressLabel").xMax(), label.xMax());
      EXPECT_LE(at("ProgressLabel").xMax(), wide.x);
    }
  };
  longer(false);

  auto* mirror = PageObject("START")->GetComponent<MirrorInRightToLeft>();
  mirror->Apply(true);
  percent->text = "0%";
  Frames(1);
  expectRows(true);
  longer(true);
  mirror->Apply(false);
}

TEST_F(MainMenuTest, BigButtonsSinkOntoTheirShadowWhilePressed) {
  auto* learn = Find("Canvas/GUI/Pages/START/Learn")->GetComponent<engine::RectTransform>();
  auto* shadow = learn->GetComponent<engine::Shadow>();
  const float y = learn->anchoredPosition.y;
  ASSERT_FLOAT_EQ(shadow->effectDistance.y, -15);
  Menu()->OptionDown(learn);
  EXPECT_FLOAT_EQ(learn->anchoredPosition.y, y - 15);
  EXPECT_FLOAT_EQ(shadow->effectDistance.y, 0);
  Menu()->OptionUp(learn);
  EXPECT_FLOAT_EQ(learn->anchoredPosition.y, y);
  EXPECT_FLOAT_EQ(shadow->effectDistance.y, -15);
}

TEST_F(MainMenuTest, FlagFollowsTheLanguageAndNavigationNamesItsPages) {
  I18N::instance()->setLanguage(LanguageCode::AR);
  EXPECT_EQ(Menu()->languageImage->sprite, app::FlagPicture(LanguageCode::AR));
  ASSERT_NE(Menu()->languageImage->sprite, nullptr);

  engine::LogCapture log;
  Menu()->Tables();  // not built yet in this scene: named in the log, the menu stays
  Settle();
  if (!PageObject("Tablice")) {
    EXPECT_TRUE(log.Contains("Tablice nie istnieje"));
    EXPECT_EQ(CurrentPage(), "START");
  }
  engine::ShareSheet::ClearForTests();
  Menu()->Share();
  EXPECT_EQ(engine::ShareSheet::lastSharedText(), BannersManager::Instance()->Share());
  EXPECT_FALSE(engine::ShareSheet::lastSharedText().empty());
  // No rating address (the default): the button is hidden and opens nothing; with one it opens it.
  engine::Object* rate = PageObject("START")->FindInChildren("Rate");
  ASSERT_NE(rate, nullptr);
  EXPECT_FALSE(rate->activeSelf());
  Menu()->Rate();
  EXPECT_TRUE(opened.empty());
  Menu()->rateUrl = "https://example.org/rate";
  Menu()->Rate();
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/rate"});
}

}  // namespace

// A double tap on a dialog's button: the first tap closes the dialog, the second, a tenth of a second
// later at the same place, lands on the closing dialog and not on the menu beneath; a moment later the
// menu takes touches there again.
TEST_F(MainMenuTest, TheSecondTapOfADoubleTapOnADialogButtonDoesNotReachTheMenu) {
  struct Case {
    const char* dialog;
    const char* button;
    std::function<void(MainMenu*)> open;
  };
  const Case cases[] = {
      {"switchUserPrompt", "Panel/YesBtn", [](MainMenu* m) { m->ChangeUser(2); }},
      {"switchUserPrompt", "Panel/NoBtn", [](MainMenu* m) { m->ChangeUser(3); }},
      {"ModePopUp", "Panel/Return", [this](MainMenu*) { Find("Canvas/GUI/Pages/START/ModePopUp")->SetActive(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.dialog) + "/" + c.button);
    c.open(Menu());
    Frames(2);
    engine::Object* dialog = Find(std::string("Canvas/GUI/Pages/START/") + c.dialog);
    engine::Object* button = Find(std::string("Canvas/GUI/Pages/START/") + c.dialog + "/" + c.button);
    ASSERT_TRUE(dialog && button && dialog->activeInHierarchy());
    const engine::Vector2 at = button->GetComponent<engine::RectTransform>()->worldRect().center();
    TapAt(at);
    EXPECT_FALSE(dialog->activeSelf());
    Frames(4);
    auto topAt = [&] {
      engine::UiSystem::Instance().Prepare(scene, 1080, 1920);
      return engine::EventSystem::RaycastTop(engine::UiSystem::Instance().hitTargets(), at);
    };
    engine::Object* beneath = topAt();
    EXPECT_FALSE(beneath && beneath->GetComponentInParent<engine::Button>()) << "a button takes the second tap";
    TapAt(at);
    Settle();
    EXPECT_EQ(CurrentPage(), "START");
    beneath = topAt();
    EXPECT_TRUE(beneath && beneath->IsChildOf(*PageObject("START")) && beneath->name().find("Closing") == std::string::npos)
        << "the menu takes touches again";
  }
}
