// A BannersManager in its own scene, with a data directory of its own and an HTTP server on 127.0.0.1
// that serves the probe, the database document and the pictures.
#pragma once
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "app/app_settings_defaults.h"
#include "engine/net/json_database.h"
#include "engine/platform/application.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/settings.h"
#include "engine/render/backend.h"
#include "engine/player/frame_loop.h"
#include "engine/runtime/log.h"
#include "engine/runtime/time.h"
#include "engine/scene/scene.h"
#include "localisation/i18n.h"
#include "promo/banner_store.h"
#include "promo/banners_manager.h"
#include "tests/support/http_test_server.h"
#include "tests/support/temp_dir.h"

namespace bannertest {

namespace fs = std::filesystem;

// Gives banner tests a complete, small promo setup that runs frame by frame without a window.
// Online points the settings at the local server and SetCatalogue chooses the document it returns;
// both belong before Start, which wakes the manager and so begins its start-up. RunToEnd then
// steps frames until the statuses have left INITIALIZING and no download is pending. The document
// and its status are shared with the server's thread under a mutex, while the scene is touched
// from the test's thread. The free helpers build picture bytes and read back what was stored.
inline std::string Bytes(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

inline std::string PngOf(engine::Rgba c) { return Bytes(engine::Picture(4, 2, c).EncodePng()); }

// Goes through a temporary file because IMG_SaveJPG writes to a path. The file is read back whole
// and removed, so the caller gets just the bytes.
inline std::string JpegOf(engine::Rgba c, const fs::path& dir) {
  engine::Picture p(8, 8, c);
  // The surface borrows the pixels of p instead of copying them, so p must outlive it. The two 32s
  // differ in meaning: bits per pixel, then bytes per row (8 pixels of 4 bytes).
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(p.pixels().data(), 8, 8, 32, 32, SDL_PIXELFORMAT_RGBA32);
  std::string path = (dir / "tmp.jpg").string();
  IMG_SaveJPG(s, path.c_str(), 95);
  SDL_FreeSurface(s);
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  fs::remove(path);
  return bytes;
}

// A PNG file starts with a non-ASCII byte followed by the letters PNG, hence the comparison from
// offset 1. A missing file or one shorter than 8 bytes gives false, since fewer than 8 bytes are
// read.
inline bool IsPngFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  char head[8] = {};
  in.read(head, 8);
  return in.gcount() == 8 && std::string(head + 1, 3) == "PNG";
}

// The picture a banner shows: its own, or its stored file as the more-apps view decodes it.
inline std::shared_ptr<const engine::Picture> PictureOf(const Banners& b) {
  return b.banner ? b.banner : promo::BannerStore::LoadShownPicture(b.stored, nullptr);
}

// A file that cannot be opened gives an empty string, the same as an empty file; check existence
// separately where that matters.
inline std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Test base whose engine settings are reached through static calls, so SetUp sets them again for
// each test. Objects in the scene are held by raw pointers that are valid until the next Start or
// TearDown.
class BannersFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir / "data");
    engine::Application::SetPersistentDataPath((dir / "data").string());
    engine::Settings::LoadDefaults(app::DefaultSettingsJson(), nullptr);
    engine::Time::Reset();
    engine::WebRequestLimits limits;
    // Half a second in total per database request, far below RunUntil's default of 30 seconds, so
    // a reply that stalls does not use up the wait.
    limits.totalTimeoutMs = 500;
    engine::JsonDatabase::DefaultInstance().SetLimits(limits);

    server.Serve("/probe", "ok", "text/plain");
    // Registered on the underlying server rather than through Serve, because the reply must follow
    // later SetCatalogue calls. It therefore counts its own hit, and it takes the lock because it
    // runs on a server thread.
    server.server().Get("/db/config/google.json", [this](const httplib::Request&, httplib::Response& res) {
      server.Hit("/db/config/google.json");
      std::lock_guard lock(mutex);
      res.status = catalogueStatus;
      res.set_content(catalogue, "application/json");
    });
    red = PngOf({255, 0, 0, 255});
    green = PngOf({0, 255, 0, 255});
    server.Serve("/p/0d.png", red, "image/png");
    // The same green bytes are served again for app 1's German picture, so a test tells those two
    // apart by link or path, not by colour.
    server.Serve("/p/0en.png", green, "image/png");
    server.Serve("/p/0pl.png", PngOf({255, 255, 0, 255}), "image/png");
    // The temporary JPEG is made in dir, beside the data directory and not in it, so it cannot
    // show up in BannerFiles.
    server.Serve("/p/1d.jpg", JpegOf({0, 0, 255, 255}, dir), "image/jpeg");
    server.Serve("/p/1de.png", green, "image/png");
  }

  void TearDown() override {
    // Destroys the objects while the server and the directory still exist. After this, manager,
    // moreApps and shareBtn dangle and the loop must not run another frame.
    scene.reset();
    engine::PlayerPrefs::FlushIfDirty();  // the language choice, before its directory goes
  }

  // What the banners left in the data directory (the preferences file is not theirs).
  std::vector<std::string> BannerFiles() const {
    // Paths are relative to the data directory and include subdirectories as entries of their own.
    // They are sorted because directory iteration has no defined order, so tests can compare the
    // whole list.
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(data()))
      if (!e.path().filename().string().starts_with(engine::PlayerPrefs::kFileName))
        out.push_back(fs::relative(e.path(), data()).string());
    std::sort(out.begin(), out.end());
    return out;
  }

  // Probe and database point at the test server.
  void Online() {
    server.Start();
    engine::Settings::Set("promo.probeUrl", server.Url("/probe"));
    engine::Settings::Set("promo.databaseUrl", server.Url("/db"));
  }

  // Takes effect from the next request, so a test can change the document between two runs. A
  // status other than 200 plays a failing database.
  void SetCatalogue(std::string json, int status = 200) {
    std::lock_guard lock(mutex);
    catalogue = std::move(json);
    catalogueStatus = status;
  }

  // Two apps: app 0 has a default, an English and a Polish picture, app 1 a default (JPEG) and a German
  // one; a null between them takes no index.
  std::string TwoApps(const std::string& tag, const std::string& share = "share me") {
    return "{\"banners\": {\"cacheId\": \"" + tag + "\", \"list\": [" + "{\"*\": {\"media_url\": \"" +
           server.Url("/p/0d.png") + "\", \"action_url\": \"https://a0\"}," + " \"en\": {\"media_url\": \"" +
           server.Url("/p/0en.png") + "\", \"action_url\": \"https://a0en\"}," + " \"pl\": {\"media_url\": \"" +
           server.Url("/p/0pl.png") + "\", \"action_url\": \"https://a0pl\"}}," + " null," +
           "{\"*\": {\"media_url\": \"" + server.Url("/p/1d.jpg") + "\", \"action_url\": \"https://a1\"}," +
           " \"de\": {\"media_url\": \"" + server.Url("/p/1de.png") + "\", \"action_url\": \"https://a1de\"}}" +
           "]}, \"share\": {\"url\": \"" + share + "\"}}";
  }

  // Builds a scene with a manager (created inactive so that its scene data is set before it wakes),
  // a more-apps button and a share button, then wakes it: its start-up begins.
  BannersManager* Start(std::vector<Banners> defaults = {}, std::string defaultShare = "default share") {
    // The old scene goes before the new one is built, so two managers do not live side by side.
    // Calling Start again in one test plays a second launch over the same data directory.
    scene.reset();
    scene = std::make_unique<engine::Scene>();
    loop = std::make_unique<engine::FrameLoop>(*scene, backend);
    scene->CreateObject("I18N")->AddComponent<I18N>(TextAsset::FromText("t.csv", "key,EN,PL,DE\n^a,a,b,c\n"));
    // Set explicitly before the manager wakes, so a language left by an earlier Start does not
    // decide which pictures are fetched.
    I18N::instance()->setLanguage(LanguageCode::EN);
    moreApps = scene->CreateObject("MoreApps");
    shareBtn = scene->CreateObject("Share");
    engine::Object* holder = scene->CreateObject("BannersManager", nullptr, false);
    manager = holder->AddComponent<BannersManager>();
    // An empty list stands for the one built-in banner, so this parameter cannot be used to start
    // with no defaults at all.
    if (defaults.empty()) defaults = {builtIn};
    manager->SetDefaultAndroidBanners(defaults);
    manager->SetDefaultShare(defaultShare);
    manager->SetMoreAppsButtons({moreApps});
    manager->SetShareButtons({shareBtn});
    views.clear();
    // Stores a copy of the list at each update, in order. Subscribing before the holder is
    // activated also catches updates sent while the manager wakes.
    manager->OnBannersToViewUpdated.Add([this] { views.push_back(manager->BannersToView()); });
    holder->SetActive(true);
    return manager;
  }

  // The condition is checked before the clock, so one that already holds runs no frame. The
  // deadline uses real time while each frame advances by the fixed step, and the short sleep
  // leaves time for the server and worker threads. Returns false on timeout.
  bool RunUntil(const std::function<bool()>& done, double seconds = 30) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      loop->RunFrame(engine::FrameLoop::kFixedStep);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  // A failed status counts as settled too, so a true result from RunToEnd does not mean success;
  // ExpectAll checks the outcome.
  static bool Settled(ConnectionStatus s) { return s != ConnectionStatus::INITIALIZING; }
  bool Finished() const {
    // The statuses alone are not enough: after a language change they can already be settled while
    // new pictures are on their way, and then the running and downloading checks keep the wait
    // going.
    return Settled(manager->bannersManagerStatus()) && Settled(manager->bannersConfigStatus()) &&
           Settled(manager->databaseStatus()) && Settled(manager->networkStatus()) && !manager->isRunning() &&
           !manager->IsDownloadingBanners() && manager->bannersDownloading().empty();
  }
  bool RunToEnd() {
    return RunUntil([this] { return Finished(); });
  }

  void ExpectAll(ConnectionStatus s) {
    EXPECT_EQ(manager->bannersManagerStatus(), s);
    EXPECT_EQ(manager->bannersConfigStatus(), s);
    EXPECT_EQ(manager->databaseStatus(), s);
    EXPECT_EQ(manager->networkStatus(), s);
  }

  fs::path data() const { return dir / "data"; }

  testutil::TempDir tempDir;
  // Initialised from tempDir, so it must stay declared after it.
  fs::path dir{tempDir.path()};
  testsupport::HttpTestServer server;
  // Guards catalogue and catalogueStatus, which the test writes and the server's handler reads.
  std::mutex mutex;
  std::string catalogue = "{}";
  int catalogueStatus = 200;
  std::string red, green;

  // Carries its picture in memory, so PictureOf returns it without reading a stored file.
  Banners builtIn{std::make_shared<const engine::Picture>(2, 2, engine::Rgba{1, 2, 3, 255}), "https://built-in"};
  std::unique_ptr<engine::Scene> scene;
  engine::NullBackend backend;
  std::unique_ptr<engine::FrameLoop> loop;
  engine::Object* moreApps = nullptr;
  engine::Object* shareBtn = nullptr;
  BannersManager* manager = nullptr;
  std::vector<std::vector<Banners>> views;
};

}  // namespace bannertest
