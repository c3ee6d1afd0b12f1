// A small tree for the settings pages' tests: the controller over a scratch data directory, the
// translation service with the few keys the pages pass, and helpers that make the controls a page
// refers to. Page changes are recorded instead of performed (no switcher).
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/app_settings_defaults.h"
#include "core/app.h"
#include "engine/platform/settings.h"
#include "engine/ui/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "localisation/i18n.h"
#include "localisation/i18n_text.h"
#include "storage/save_manager.h"
#include "core/user_format.h"
#include "tests/ui/framework/framework_fixture.h"
#include "ui/framework/page.h"
#include "ui/framework/test_quit_warning.h"
#include "ui/framework/warning.h"

// Counts the triggers fired on an object's animator (each clip runs an event at its start).
class TriggerLog : public engine::ComponentT<TriggerLog> {
 public:
  std::map<std::string, int> fired;
  void Clicked() { ++fired["Clicked"]; }
  void Idle() { ++fired["Idle"]; }
};

class SettingsTest : public FrameworkTest {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(engine::Settings::LoadDefaults(app::DefaultSettingsJson(), &error)) << error;
    engine::Object* service = scene.CreateObject("I18N", nullptr, false);
    service->AddComponent<I18N>(TextAsset::FromText("test.csv",
                                                    "Key,EN\n"
                                                    "^rangeError,Wrong range\n"
                                                    "^reset,Reset\n"
                                                    "^keep,Keep\n"
                                                    "^resetProgressQuestion,Start again?\n"));
    service->SetActive(true);
    app = scene.CreateObject("App")->AddComponent<App>();
    Frame();
  }
  void TearDown() override {
    if (App::instance) App::instance->WaitForPendingSaves();
  }

  // Records every page change a page asks for.
  void Record(Page* page) {
    page->OnChangePage.Add(
        [this](std::string name, AnimationDirection direction) { changes.emplace_back(std::move(name), direction); });
  }

  engine::InputField* Field(const std::string& name, engine::Object* parent) {
    engine::Object* o = UiObject(name, parent);
    o->AddComponent<engine::Image>();
    auto* field = o->AddComponent<engine::InputField>();
    field->contentType = engine::InputField::ContentType::IntegerNumber;
    return field;
  }
  engine::Toggle* MakeToggle(const std::string& name, engine::Object* parent) {
    return UiObject(name, parent)->AddComponent<engine::Toggle>();
  }
  // An object whose animator has "Clicked" and "Idle" clips that count themselves.
  TriggerLog* Animated(engine::Object* o) {
    auto* log = o->AddComponent<TriggerLog>();
    auto* animator = o->AddComponent<engine::Animator>();
    for (const char* trigger : {"Clicked", "Idle"}) {
      engine::AnimationClip clip;
      clip.length = 0.2f;
      clip.Event(0, log, std::string(trigger) == "Clicked" ? &TriggerLog::Clicked : &TriggerLog::Idle);
      animator->AddClip(trigger, std::move(clip));
    }
    return log;
  }
  // A hidden notice with its message label, as in the scene.
  Warning* Notice(engine::Object* parent) {
    engine::Object* o = UiObject("settingsError", parent, false);
    auto* warning = o->AddComponent<Warning>();
    engine::Object* label = UiObject("Text", o);
    label->AddComponent<engine::Text>()->text = "^rangeError";
    warning->textTranslation = label->AddComponent<I18NText>();
    return warning;
  }
  TestQuitWarning* Question(engine::Object* parent) {
    engine::Object* o = UiObject("quitWarning", parent, false);
    auto* question = o->AddComponent<TestQuitWarning>();
    auto label = [&](const char* name) {
      engine::Object* l = UiObject(name, o);
      l->AddComponent<engine::Text>()->text = "^keep";
      return l->AddComponent<I18NText>();
    };
    question->positiveText = label("Positive");
    question->negativeText = label("Negative");
    question->questionsText = label("Question");
    return question;
  }
  static std::string Shown(Warning* warning) { return warning->textTranslation->GetComponent<engine::Text>()->text; }

  // The profile as stored, after the queued writes.
  User Stored(const std::string& name = "DefaultUser") {
    app->WaitForPendingSaves();
    SaveManager<User> store(engine::Application::persistentDataPath() + "/UsersSave");
    bool ok = false;
    User u = store.Load(name, ok);
    EXPECT_TRUE(ok) << name;
    return u;
  }

  App* app = nullptr;
  std::vector<std::pair<std::string, AnimationDirection>> changes;
};
