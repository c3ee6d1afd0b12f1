/*
 * Adds a time per answer to the lesson settings page and starts a test in place of a lesson. Each
 * override except StartActivity also calls the base version.
 */
#include "ui/settings/test_start.h"

#include "core/app.h"
#include "core/page_names.h"
#include "engine/runtime/log.h"
#include "ui/settings/settings_inputs.h"

void TestStart::Awake() {
  SettingsLearn::Awake();
  Listen(this, timeForAnswerInput, &TestStart::timeForAnswer, 1, 999);
}

void TestStart::LoadSettings() {
  SettingsLearn::LoadSettings();
  App* app = App::instance;
  if (!app) return;
  timeForAnswer = app->GetTimeForAnswer();
  if (timeForAnswerInput) timeForAnswerInput->SetText(settings_inputs::FormatDouble(timeForAnswer));
}

void TestStart::SaveSetting(bool start) {
  App* app = App::instance;
  if (!app) return;
  if (RangesValid()) {
    // Must come before the base call, which saves the app and may already start the test. With bad
    // ranges that call shows the notice and stays.
    app->SetTime(timeForAnswer);
  } else {
    engine::Debug::LogError("Range Error");
  }
  SettingsLearn::SaveSetting(start);
}

void TestStart::StartActivity() {
  App* app = App::instance;
  if (!app) return;
  app->StartTest();
  app->CreateRandom();
  ChangePage(page_name::kTest, AnimationDirection::LEFT);
}

void TestStart::ReturnBtn() { ChangePage(page_name::kMainMenu, AnimationDirection::RIGHT); }
