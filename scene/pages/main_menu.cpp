// The main menu, page "START": from the top, the settings gear, the mode's title and the language's
// flag; the five profiles; the mode switch (× and ÷ beside the mode's picture, which opens the mode
// pop-up); the progress bar; the three big buttons (lesson, test, tables); and the bottom row of small
// actions (about, share, rate, more apps, no adverts), which is lifted above the advert banner; over
// them the profile question, the remove-adverts questions and the more-apps pop-up. The top bar, the
// profiles, the mode switch and the progress label with its percentage are rows of the page
// (engine::LayoutRow): a longer text pushes its neighbours, and a right-to-left page reverses them.
#include <string>

#include "ads/ads_manager.h"
#include "core/page_names.h"
#include "engine/platform/settings.h"
#include "engine/scene/scene.h"
#include "engine/ui/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/shadow.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "promo/banners_manager.h"
#include "promo/more_apps_view.h"
#include "scene/flags.h"
#include "scene/more_apps_prompt.h"
#include "scene/pages/pages.h"
#include "scene/theme.h"
#include "ui/framework/animate_progress.h"
#include "ui/framework/closing_guard.h"
#include "ui/framework/gui_manager.h"
#include "ui/framework/label_fit.h"
#include "ui/framework/test_quit_warning.h"
#include "ui/practice/change_mode_pop_up.h"
#include "ui/practice/main_menu.h"

namespace app {

namespace {

using engine::Object;
using engine::Vector2;
namespace th = theme;

constexpr const char* kBundleId = "com.timestables.app";
constexpr float kBottomRowY = -860;  // centre of the bottom row with no banner
constexpr float kSmallButton = th::kCornerButton;
constexpr float kPageWidth = 1080;  // the reference canvas's width

// The page's own rows (engine::LayoutRow), each a band across the page whose middle is its *Y above the
// page's middle. The big buttons stay out of rows: their press feedback moves them.
enum PageRowId : int { kTopBarRow, kProfilesRow, kModeRow, kProgressRow };
// The top bar: the gear and the flag, square buttons where the settings pages' corner buttons stand,
// so that the title filling between them stays in the page's middle.
constexpr float kTopBarY = 850;
constexpr float kTopBarHeight = 190;
constexpr float kTopBarEnd = th::kCornerPad;
constexpr float kProfilesY = 680;
constexpr float kProfileSize = 150;
constexpr float kProfileGap = 30;
constexpr float kModeY = 420;
constexpr float kModePicture = 300;
constexpr float kModeTab = 190;
constexpr float kModeGap = 100;  // between each sign and the picture
// The progress bar and the big buttons span the page but for its ends; the label and the percentage
// stand in a row above the bar, as wide.
constexpr float kColumnWidth = 860;
constexpr float kColumnEnd = (kPageWidth - kColumnWidth) / 2;
constexpr float kProgressY = 220;
constexpr float kProgressHeight = 90;

using theme::Obj;

// The nick a profile index gets from the controller: DefaultUser, User_2 ... User_5.
std::string Nick(int index) { return index == 0 ? "DefaultUser" : "User_" + std::to_string(index + 1); }

void AddProfiles(Object* page, MainMenu* menu) {
  const float size = kProfileSize;
  th::PageRow(page, kProfilesRow, kProfilesY, size, kProfileGap);
  for (int i = 0; i < 5; ++i) {
    engine::Image* face = engine::ui::CreateImage(page, "ChangeUser " + std::to_string(i), engine::Color::white());
    engine::ui::Place(face->rectTransform(), {0, kProfilesY}, {size, size});
    th::InRow(face, kProfilesRow);
    face->sprite = th::Picture("profile_" + std::to_string(i + 1), static_cast<int>(size), static_cast<int>(size));
    auto* button = Obj(face)->AddComponent<engine::Button>();
    button->targetGraphic = face;
    button->onClick.AddPersistentListener(menu, &MainMenu::ChangeUser, i);
    // The marker: a ring around the current profile with a tick at its corner.
    engine::Image* marker = th::Icon(Obj(face), "UserIcon " + std::to_string(i), "profile_marker", {0, 0}, {184, 184});
    Obj(marker)->SetActive(false);
    menu->users[static_cast<size_t>(i)] = UserIcon{Nick(i), marker};
  }
}

// The mode pop-up: the question, the two modes to pick from, and OK, which applies the choice.
ChangeModepopUp* AddModePopUp(Object* page) {
  engine::RectTransform* root = engine::ui::CreateRect(page, "ModePopUp");
  engine::ui::Stretch(root);
  Obj(root)->AddComponent<engine::Image>()->color = th::kDim;
  Object* panel = Obj(th::Card(Obj(root), "Panel", {0, 40}, {960, 1000}));
  th::Label(panel, "Question", "^chooseMode", th::kHeadingSize, {0, 370}, {880, 200});
  auto* popUp = Obj(root)->AddComponent<ChangeModepopUp>();
  popUp->modes.resize(2);
  const struct {
    Mode mode;
    float x;
    const char* picture;
    const char* key;
  } choices[] = {{Mode::MULTIPLICATION, -232, "mode_multiplication", "^multiplication"},
                 {Mode::DIVISION, 232, "mode_division", "^division"}};
  for (const auto& c : choices) {
    const int m = static_cast<int>(c.mode);
    engine::Image* face =
        th::Card(panel, "ChangeMode " + std::to_string(m), {c.x, 40}, {440, 400}, th::ForMode(c.mode).light);
    auto* button = Obj(face)->AddComponent<engine::Button>();
    button->targetGraphic = face;
    button->onClick.AddPersistentListener(popUp, &ChangeModepopUp::ChangeMode, c.mode);
    // Shown as chosen: a thick ring in the mode's colour and a slightly larger card.
    engine::Image* ring = th::Icon(Obj(face), "Chosen", "choice_ring", {0, 0}, {440, 400});
    ring->preserveAspect = false;
    ring->color = th::ForMode(c.mode).accent;
    Obj(ring)->SetActive(false);
    th::Icon(Obj(face), "Picture", c.picture, {0, 45}, {300, 300})->rectTransform()->localScale = {0.8f, 0.8f, 1};
    th::Label(Obj(face), "Text", c.key, th::kSmallSize, {0, -125}, {410, 70}, th::kInk);
    auto* animator = Obj(face)->AddComponent<engine::Animator>();
    engine::AnimationClip clicked;
    clicked.length = 0.12f;
    clicked.Track("Chosen", engine::AnimatedProperty::Active, {{0, 1}})
        .Track("", engine::AnimatedProperty::Scale, {{0, 1}, {0.12f, 1.06f}});
    engine::AnimationClip idle;
    idle.length = 0.12f;
    idle.Track("Chosen", engine::AnimatedProperty::Active, {{0, 0}})
        .Track("", engine::AnimatedProperty::Scale, {{0, 1.06f}, {0.12f, 1}});
    animator->AddClip("Clicked", std::move(clicked));
    animator->AddClip("Idle", std::move(idle));
    popUp->modes[static_cast<size_t>(m)] = Obj(face);
  }
  th::BigButton ok = th::MakeBigButton(panel, "Return", "^ok", {0, -360}, {440, 150}, th::SecondaryStyle());
  ok.button->onClick.AddPersistentListener(popUp, &ChangeModepopUp::Return);
  ClosingGuard::AddTo(*Obj(root));
  Obj(root)->SetActive(false);
  return popUp;
}

// The × tab, the mode's picture and the ÷ tab, in a row in that order.
void AddModeSwitch(Object* page, MainMenu* menu, ChangeModepopUp* popUp) {
  th::PageRow(page, kModeRow, kModeY, kModePicture, kModeGap);
  auto addTab = [&](Mode mode, const char* sign) {
    const int m = static_cast<int>(mode);
    engine::Button* b = th::MakeIconButton(page, "ChangeMode " + std::to_string(m), sign, {0, kModeY},
                                           {kModeTab, kModeTab}, th::PrimaryStyle(mode));
    b->onClick.AddPersistentListener(menu, &MainMenu::ChangeMode, m);
    th::InRow(b, kModeRow);
  };
  addTab(Mode::MULTIPLICATION, "sign_times");

  // The picture of the current mode; tapping it opens the pop-up.
  engine::Image* picture = engine::ui::CreateImage(page, "changeAppModeImg", engine::Color::white());
  engine::ui::Place(picture->rectTransform(), {0, kModeY}, {kModePicture, kModePicture});
  th::InRow(picture, kModeRow);
  picture->preserveAspect = true;
  auto* open = Obj(picture)->AddComponent<engine::Button>();
  open->targetGraphic = picture;
  open->onClick.AddPersistentListener(Obj(popUp), &Object::SetActive, true);
  menu->changeAppModeImg = picture;
  const int side = static_cast<int>(kModePicture);
  menu->appModeMultiplication = th::Picture("mode_multiplication", side, side);
  menu->appModeDivision = th::Picture("mode_division", side, side);

  addTab(Mode::DIVISION, "sign_divide");
}

void AddProgress(const PageContext& ctx, Object* page, MainMenu* menu) {
  // The label takes what the percentage leaves, so that a right-to-left label ends beside it and a
  // longer percentage pushes it rather than running over it.
  th::PageRow(page, kProgressRow, kProgressY, kProgressHeight, th::kGap, kColumnEnd);
  engine::Text* label = th::Label(page, "ProgressLabel", "^progress", th::kBodySize, {0, kProgressY}, {0, 80},
                                  th::kInkSoft, engine::TextAnchor::MiddleLeft);
  th::InRow(label, kProgressRow, th::RowWidth::Fill);
  engine::Text* percent = th::Label(page, "percent", "0%", th::kHeadingSize, {0, kProgressY}, {0, kProgressHeight},
                                    th::kInk, engine::TextAnchor::MiddleRight);
  percent->fontStyle = engine::FontStyle::Bold;
  th::InRow(percent, kProgressRow, th::RowWidth::Text);
  menu->percent = percent;

  engine::Image* track = th::Card(page, "progressSlider", {0, 145}, {kColumnWidth, 56}, th::kTrack, 28);
  auto* slider = Obj(track)->AddComponent<engine::Slider>();
  slider->interactable = false;
  engine::Image* fill = engine::ui::CreateImage(Obj(track), "Fill", th::kRight);
  fill->sprite = th::RoundedRect(static_cast<int>(kColumnWidth), 56, 28);
  engine::ui::Stretch(fill->rectTransform());
  slider->fillRect = fill->rectTransform();
  // A light stripe along the filled part; its fill fraction follows the bar.
  engine::Image* detail = engine::ui::CreateImage(Obj(track), "sliderDetail", engine::Color(1, 1, 1, 0.35f));
  engine::ui::Stretch(detail->rectTransform(), 20, 34, 20, 10);
  detail->type = engine::Image::Type::Filled;
  detail->fillAmount = 0;
  detail->raycastTarget = false;
  menu->sliderDetail = detail;
  slider->onValueChanged.AddPersistentListener(menu, &MainMenu::SliderValueChanged, slider);
  menu->progressSlider = slider;

  // The fill outlives the page's visibility, so it lives beside the pages.
  Object* fillHost = ctx.scene.CreateObject("MainMenuProgress", &ctx.persistent);
  auto* animate = fillHost->AddComponent<AnimateProgress>();
  animate->animationCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);
  menu->animateProgress = animate;
}

void AddBigButtons(Object* page, MainMenu* menu) {
  const struct {
    const char* name;
    const char* key;
    const char* icon;
    float y;
    float h;
    th::ButtonStyle style;
    void (MainMenu::*op)();
  } buttons[] = {
      {"Learn", "^learn", "icon_learn", 0, 180, {th::kRight, {0.102f, 0.329f, 0.118f}, th::kOnAccent}, &MainMenu::Learn},
      {"BeginTest", "^test", "icon_test", -215, 160, th::SecondaryStyle(), &MainMenu::BeginTest},
      {"Tables", "^tables", "icon_tables", -415, 150, th::PlainStyle(), &MainMenu::Tables},
  };
  for (const auto& b : buttons) {
    th::BigButton big = th::MakeBigButton(page, b.name, b.key, {0, b.y}, {kColumnWidth, b.h}, b.style, b.icon);
    big.button->onClick.AddPersistentListener(menu, b.op);
    th::BindPressFeedback(big, menu, &MainMenu::OptionDown, &MainMenu::OptionUp);
  }
}

void AddTopBar(Object* page, MainMenu* menu) {
  th::PageRow(page, kTopBarRow, kTopBarY, kTopBarHeight, th::kGap, kTopBarEnd);
  engine::Button* settings = th::MakeIconButton(page, "Settings", "icon_settings", {0, kTopBarY},
                                                {kSmallButton, kSmallButton}, th::PlainStyle());
  settings->onClick.AddPersistentListener(menu, &MainMenu::Settings);
  th::InRow(settings, kTopBarRow);

  // Both titles fill the room between the gear and the flag; only the current mode's is shown.
  const struct {
    Mode mode;
    const char* name;
    const char* key;
  } titles[] = {{Mode::MULTIPLICATION, "multiplicationAppTitle", "^appTitle1"},
                {Mode::DIVISION, "divisionAppTitle", "^appTitle2"}};
  for (const auto& t : titles) {
    engine::Text* title =
        th::Label(page, t.name, t.key, th::kHeadingSize, {0, kTopBarY}, {0, kTopBarHeight}, th::ForMode(t.mode).accent);
    title->fontStyle = engine::FontStyle::Bold;
    // One line between the gear and the flag, as the buttons' labels: long titles shrink.
    Obj(title)->AddComponent<LabelFit>();
    th::InRow(title, kTopBarRow, th::RowWidth::Fill);
    (t.mode == Mode::MULTIPLICATION ? menu->multiplicationAppTitle : menu->divisionAppTitle) = Obj(title);
  }

  // The language button shows the current language's flag.
  engine::Button* languages =
      th::MakeIconButton(page, "Languages", "", {0, kTopBarY}, {kSmallButton, kSmallButton}, th::PlainStyle());
  languages->onClick.AddPersistentListener(menu, &MainMenu::Languages);
  th::InRow(languages, kTopBarRow);
  engine::Image* flag = engine::ui::CreateImage(Obj(languages), "languageImage", engine::Color::white());
  engine::ui::Place(flag->rectTransform(), {0, 0}, {124, 116});
  flag->preserveAspect = true;
  flag->raycastTarget = false;
  menu->languageImage = flag;
  menu->flags = AllFlags();
}

// Returns the more-apps button, which opens the more-apps pop-up built over the page.
Object* AddBottomRow(Object* page, MainMenu* menu) {
  const Vector2 size{1000, kSmallButton + 20};
  auto* row = Obj(engine::ui::CreateRow(page, "bottomBtns", size, th::kGap))->GetComponent<engine::RectTransform>();
  engine::ui::Place(row, {0, kBottomRowY}, size);
  menu->bottomBtns = row;

  const struct {
    const char* name;
    const char* icon;
    void (MainMenu::*op)();
  } buttons[] = {{"AppInfo", "icon_info", &MainMenu::AppInfo},
                 {"Share", "icon_share", &MainMenu::Share},
                 {"Rate", "icon_rate", &MainMenu::Rate},
                 {"MoreApps", "icon_more_apps", nullptr},
                 {"deleteAdsBtn", "icon_no_ads", &MainMenu::DeleteAds}};
  Object* moreApps = nullptr;
  for (const auto& b : buttons) {
    engine::Button* button =
        th::MakeIconButton(Obj(row), b.name, b.icon, {0, 0}, {kSmallButton, kSmallButton}, th::PlainStyle());
    if (b.op) button->onClick.AddPersistentListener(menu, b.op);
    if (std::string(b.name) == "deleteAdsBtn") menu->deleteAdsBtn = Obj(button);
    if (std::string(b.name) == "MoreApps") moreApps = Obj(button);
    if (std::string(b.name) == "Rate" && menu->rateUrl.empty()) Obj(button)->SetActive(false);
    if (std::string(b.name) == "Share") {
      if (BannersManager* banners = BannersManager::Instance()) banners->SetShareButtons({Obj(button)});
    }
  }
  return moreApps;
}

}  // namespace

void AddMainMenuPage(const PageContext& ctx) {
  Object* page = ctx.AddPage(page_name::kMainMenu);
  auto* menu = page->AddComponent<MainMenu>();
  menu->bundleId = kBundleId;
  menu->rateUrl = engine::Settings::Has("app.rateUrl") ? engine::Settings::GetString("app.rateUrl") : std::string();
  ctx.framework.manager->startPage = menu;

  AddTopBar(page, menu);
  AddProfiles(page, menu);
  ChangeModepopUp* popUp = nullptr;
  // Built after the rest so that it draws over the page; its opener needs it, hence built first here
  // and moved to the end below.
  popUp = AddModePopUp(page);
  AddModeSwitch(page, menu, popUp);
  AddProgress(ctx, page, menu);
  AddBigButtons(page, menu);
  Object* moreAppsBtn = AddBottomRow(page, menu);
  Obj(popUp)->SetAsLastSibling();

  th::QuestionDialog prompt =
      th::MakeQuestionDialog(page, "switchUserPrompt", "^switchAccountQ", "^yes", "^no", false, false);
  prompt.yes->onClick.AddPersistentListener(menu, &MainMenu::AcceptChangeUser);
  prompt.no->onClick.AddPersistentListener(menu, &MainMenu::CancelChangeUser);
  menu->switchUserPrompt = prompt.dialog;

  // The remove-adverts question and the retry question answer through their events (the menu adds its
  // handlers when it opens them); the back key answers them no.
  menu->deleteAdsPromptAndroid =
      th::MakeQuestionDialog(page, "deleteAdsPromptAndroid", "^deleteAds2", "^watchAd", "^no", false).dialog;
  menu->adFailedToLoad = th::MakeQuestionDialog(page, "adFailedToLoad", "^adLoadFailed", "^yes", "^no", false).dialog;
  // The menu counts the retry question as no pop-up: the press that answers it also reaches the menu.
  menu->adFailedToLoad->passesBackKeyOn = true;

  // The more-apps pop-up; its button is hidden by the banner manager when there is nothing to show.
  MoreAppsView* moreApps = AddMoreAppsPrompt(page);
  menu->moreAppPrompt = &moreApps->gameObject();
  if (moreAppsBtn) {
    moreAppsBtn->GetComponent<engine::Button>()->onClick.AddPersistentListener(&moreApps->gameObject(),
                                                                               &Object::SetActive, true);
    if (BannersManager* banners = BannersManager::Instance()) banners->SetMoreAppsButtons({moreAppsBtn});
  }

  // The advert manager tells the menu when to show its remove-adverts button.
  if (AdsManager* ads = AdsManager::Instance()) ads->SetMainMenu(menu);
}

}  // namespace app
