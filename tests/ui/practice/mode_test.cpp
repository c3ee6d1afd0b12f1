/*
 * Checks how the practice mode is chosen and displayed, with a real App holding the mode. The
 * pop-up keeps a pending choice and passes it to App in Return, while the mark shows the sign of
 * the mode; both read App's mode when they become active. The pop-up's effect on its buttons is
 * seen through animator triggers, counted by events in the clips, so a Frame has to pass before a
 * count is read.
 */
#include <gtest/gtest.h>

#include <map>

#include "app/app_settings_defaults.h"
#include "core/app.h"
#include "engine/platform/settings.h"
#include "engine/ui/animator.h"
#include "engine/ui/text.h"
#include "tests/ui/framework/framework_fixture.h"
#include "ui/practice/adjust_mark_to_mode.h"
#include "ui/practice/change_mode_pop_up.h"

using namespace engine;

namespace {
// Counts the triggers fired on one mode button (each clip runs an event at its start).
class TriggerLog : public ComponentT<TriggerLog> {
 public:
  // Keyed by trigger name. Reading a missing key with [] gives 0, so a trigger that has not fired
  // can be compared directly.
  std::map<std::string, int> fired;
  void Clicked() { ++fired["Clicked"]; }
  void Idle() { ++fired["Idle"]; }
};

class ModeTest : public FrameworkTest {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(Settings::LoadDefaults(app::DefaultSettingsJson(), &error)) << error;
    app = scene.CreateObject("App")->AddComponent<App>();
    Frame();
    // Set before the listener is added, so modeChanges counts only the changes a test makes
    // itself.
    app->SetMode(Mode::DIVISION);
    app->OnModeChanged.Add([this](App*, const EventArgs&) { ++modeChanges; });
  }
  void TearDown() override { app->WaitForPendingSaves(); }
  TriggerLog* ModeButton(const std::string& name, Object* parent) {
    Object* o = scene.CreateObject(name, parent);
    auto* log = o->AddComponent<TriggerLog>();
    auto* animator = o->AddComponent<Animator>();
    AnimationClip clicked;
    clicked.length = 0.2f;
    // The log sits on the same object as the animator, so the pointer bound into the clip lives as
    // long as the animator that plays it.
    clicked.Event(0, log, &TriggerLog::Clicked);
    AnimationClip idle;
    idle.length = 0.2f;
    idle.Event(0, log, &TriggerLog::Idle);
    animator->AddClip("Clicked", std::move(clicked));
    animator->AddClip("Idle", std::move(idle));
    return log;
  }
  App* app = nullptr;
  int modeChanges = 0;
};
}  // namespace

TEST_F(ModeTest, PopUpStartsFromTheProfileAndAppliesTheChoiceOnlyOnReturn) {
  // Created inactive so that modes is filled before the pop-up first becomes active.
  Object* popupObj = scene.CreateObject("ModePopUp", nullptr, false);
  auto* popup = popupObj->AddComponent<ChangeModepopUp>();
  TriggerLog* division = ModeButton("Division", popupObj);
  TriggerLog* multiplication = ModeButton("Multiplication", popupObj);
  popup->modes = {&division->gameObject(), &multiplication->gameObject()};

  popupObj->SetActive(true);
  Frame();
  EXPECT_EQ(popup->mode, Mode::DIVISION);
  EXPECT_EQ(division->fired["Clicked"], 1);
  popup->ChangeMode(Mode::DIVISION);  // already chosen: no trigger
  Frame();
  EXPECT_EQ(division->fired["Clicked"], 1);
  EXPECT_EQ(division->fired["Idle"], 0);

  popup->ChangeMode(Mode::MULTIPLICATION);
  Frame();
  EXPECT_EQ(division->fired["Idle"], 1);
  EXPECT_EQ(multiplication->fired["Clicked"], 1);
  EXPECT_EQ(app->GetMode(), Mode::DIVISION);  // not applied yet

  popup->Return();
  EXPECT_EQ(app->GetMode(), Mode::MULTIPLICATION);
  // A single notification: picking a mode inside the pop-up raised none.
  EXPECT_EQ(modeChanges, 1);
  EXPECT_FALSE(popupObj->activeSelf());

  // Reopened, it shows the new mode; closing it another way changes nothing.
  popupObj->SetActive(true);
  Frame();
  EXPECT_EQ(popup->mode, Mode::MULTIPLICATION);
  // The tally runs over both openings; showing the pop-up again triggers the button of the current
  // mode once more.
  EXPECT_EQ(multiplication->fired["Clicked"], 2);
  popup->ChangeMode(Mode::DIVISION);
  popupObj->SetActive(false);
  EXPECT_EQ(app->GetMode(), Mode::MULTIPLICATION);
  EXPECT_EQ(modeChanges, 1);
}

TEST_F(ModeTest, MarkFollowsTheModeEachTimeItIsShown) {
  Object* o = scene.CreateObject("Mark", nullptr, false);
  auto* text = o->AddComponent<Text>();
  auto* mark = o->AddComponent<AdjustMarkToMode>();
  // SetUp left the app in division, whose mark is the colon.
  o->SetActive(true);
  EXPECT_EQ(text->text, ":");
  app->SetMode(Mode::MULTIPLICATION);
  EXPECT_EQ(text->text, ":");  // not followed while shown
  o->SetActive(false);
  o->SetActive(true);
  EXPECT_EQ(text->text, "x");
  mark->SetMark("+");
  EXPECT_EQ(text->text, "+");
}
