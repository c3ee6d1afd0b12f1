// Shared set-up of the translation service tests: a scratch data directory (so that preferences
// start empty and never touch another test's), a clean locale environment, and a scene that holds
// services made from a given translation text.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/application.h"
#include "engine/platform/player_prefs.h"
#include "engine/scene/scene.h"
#include "localisation/i18n.h"
#include "tests/support/temp_dir.h"

class I18NFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Application::SetPersistentDataPath(dir);
    engine::PlayerPrefs::Reload();
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) unsetenv(name);
  }
  void TearDown() override {
    engine::PlayerPrefs::Reload();
    engine::Application::SetPersistentDataPath("");
  }

  // A service object made active at once, so that its creation step records it and runs init().
  I18N* Make(const std::string& text, const std::string& name = "I18N") {
    engine::Object* o = scene.CreateObject(name, nullptr, false);
    I18N* service = o->AddComponent<I18N>(TextAsset::FromText("test.csv", text));
    o->SetActive(true);
    return service;
  }

  testutil::TempDir tempDir;
  std::string dir = tempDir.path();
  engine::Scene scene;
};
