// Shared set-up of the stand-in tests: outcomes chosen through the settings, callbacks without delay,
// and Settle() to hand every waiting callback to the main thread and run it.
#pragma once
#include <gtest/gtest.h>

#include "engine/platform/settings.h"
#include "engine/runtime/main_thread.h"
#include "engine/sdk/mobile_ads.h"
#include "engine/sdk/sdk_dispatcher.h"

class SdkTest : public ::testing::Test {
 public:
  // Runs callbacks until none is waiting (callbacks may deliver further ones).
  static void Settle() {
    for (int i = 0; i < 10; ++i) {
      engine::sdk::SdkDispatcher::WaitIdle();
      if (engine::MainThread::Drain() == 0 && engine::sdk::SdkDispatcher::Waiting() == 0) return;
    }
  }

 protected:
  void SetUp() override {
    engine::sdk::ResetStandIns();
    engine::MainThread::Clear();
    engine::Settings::Set("adsSdk", nlohmann::json::object());
    engine::Settings::Set("adsSdk.delayMs", 0);
  }
  void TearDown() override {
    engine::sdk::ResetStandIns();
    engine::MainThread::Clear();
  }
  static void Outcome(const char* member, const char* value) {
    engine::Settings::Set(std::string("adsSdk.") + member, value);
  }
};
