// Headless runs of the app driven by tests/e2e/more_apps_builtin.script and more_apps_downloaded.script:
// the more-apps pop-up with the built-in banners, and with a catalogue and pictures served by a server
// on 127.0.0.1 that the test starts. Set TT_SCREENSHOT_DIR to keep the screenshots.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/picture.h"
#include "tests/support/http_test_server.h"
#include "tests/support/run_script.h"

namespace {

std::string Png(engine::Rgba c) {
  auto bytes = engine::Picture(4, 2, c).EncodePng();
  return std::string(bytes.begin(), bytes.end());
}

struct MoreAppsScript : ::testing::Test {
  int Run(const std::string& name, const std::string& settings) {
    const std::string script = testsupport::E2eScript(name, scratch.path);
    if (script.empty()) return -1;
    std::ofstream(scratch.path / name) << script;
    std::ofstream(scratch.path / "settings.json") << settings;
    return testsupport::RunHeadless(scratch.path, scratch.path / name,
                                    {"--settings", (scratch.path / "settings.json").string()});
  }
  // The colour of a banner item's picture at its middle height, right of the built-in cards' drawing
  // (items are 840 x 336 in a column from the list's top).
  static engine::Rgba ItemColour(const engine::Picture& shot, int index) {
    const int top = 1920 / 2 - 90 - 1500 / 2 + 200 + 10;  // panel top, title band, list padding
    return shot.GetPixel(930, top + index * (351 + 40) + 170);
  }
  // Keeps a screenshot of the run under TT_SCREENSHOT_DIR, when set.
  void Keep(const std::string& file) const {
    if (const char* dir = std::getenv("TT_SCREENSHOT_DIR")) {
      std::error_code ec;
      std::filesystem::copy_file(scratch.path / file, std::filesystem::path(dir) / file,
                                 std::filesystem::copy_options::overwrite_existing, ec);
    }
  }
  testsupport::ScratchDir scratch;
  testsupport::HttpTestServer server;
};

TEST_F(MoreAppsScript, BuiltInBannersShowWithoutACatalogueAndATapOpensTheLink) {
  server.Serve("/probe", "down", "text/plain", 503);  // the network probe fails: no catalogue is read
  server.Start();
  ASSERT_EQ(Run("more_apps_builtin.script", R"({"promo": {"probeUrl": ")" + server.Url("/probe") + R"("}})"), 0);
  auto shot = testsupport::Shot(scratch.path / "more_apps_builtin.png");
  ASSERT_TRUE(shot);
  const engine::Rgba first = ItemColour(*shot, 0);  // the first built-in card is blue
  EXPECT_GT(first.b, first.r + 80);
  Keep("more_apps_builtin.png");
}

TEST_F(MoreAppsScript, DownloadedBannersShowWithTheirLinksAndALoaderWhileALanguagePictureIsMissing) {
  server.Serve("/probe", "ok", "text/plain");
  server.Serve("/p/0d.png", Png({200, 0, 0, 255}), "image/png");
  server.Serve("/p/0en.png", Png({0, 160, 0, 255}), "image/png");
  server.Stall("/p/0pl.png");
  server.Serve("/p/1d.png", Png({120, 0, 160, 255}), "image/png");
  const std::string catalogue =
      R"({"banners": {"cacheId": "e2e", "list": [{"*": {"media_url": ")" + server.Url("/p/0d.png") +
      R"(", "action_url": "https://promo.example/app0"}, "en": {"media_url": ")" + server.Url("/p/0en.png") +
      R"(", "action_url": "https://promo.example/app0/en"}, "pl": {"media_url": ")" + server.Url("/p/0pl.png") +
      R"(", "action_url": "https://promo.example/app0/pl"}}, {"*": {"media_url": ")" + server.Url("/p/1d.png") +
      R"(", "action_url": "https://promo.example/app1"}}]}, "share": {"url": "Share this"}})";
  server.Serve("/db/config/google.json", catalogue);
  server.Start();
  ASSERT_EQ(Run("more_apps_downloaded.script", R"({"promo": {"probeUrl": ")" + server.Url("/probe") +
                                                   R"(", "databaseUrl": ")" + server.Url("/db") + R"("}})"),
            0);
  EXPECT_EQ(server.Hits("/db/config/google.json"), 1);

  auto pictures = testsupport::Shot(scratch.path / "more_apps_pictures.png");
  ASSERT_TRUE(pictures);
  const engine::Rgba english = ItemColour(*pictures, 0), second = ItemColour(*pictures, 1);
  EXPECT_GT(english.g, english.r + 80);  // app 0's English picture, not its default
  EXPECT_GT(second.b, second.g + 80);
  auto loader = testsupport::Shot(scratch.path / "more_apps_loader.png");
  ASSERT_TRUE(loader);
  const engine::Rgba waiting = ItemColour(*loader, 0);  // the grey loader card
  EXPECT_LT(std::abs(waiting.r - waiting.g), 20);
  EXPECT_LT(std::abs(waiting.g - waiting.b), 30);
  Keep("more_apps_pictures.png");
  Keep("more_apps_loader.png");
}

}  // namespace
