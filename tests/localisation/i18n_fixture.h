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

class I18NFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "tt_i18n_XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    ASSERT_NE(mkdtemp(buf.data()), nullptr);
    dir = buf.data();
    engine::Application::SetPersistentDataPath(dir);
    engine::PlayerPrefs::Reload();
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) unsetenv(name);
  }
  void TearDown() override {
    engine::PlayerPrefs::Reload();
    engine::Application::SetPersistentDataPath("");
    std::filesystem::remove_all(dir);
  }

  // A service object made active at once, so that its creation step records it and runs init().
  I18N* Make(const std::string& text, const std::string& name = "I18N") {
    engine::Object* o = scene.CreateObject(name, nullptr, false);
    I18N* service = o->AddComponent<I18N>(TextAsset::FromText("test.csv", text));
    o->SetActive(true);
    return service;
  }

  std::string dir;
  engine::Scene scene;
};
