/*
 * Runs the banner manager against a local test server and a scratch data folder, and checks what
 * it shows, fetches and stores. A test sets the probe address and the catalogue first, then calls
 * Start and waits with RunToEnd. A second Start in the same test finds the files of the run before
 * it, which is how restarts, changed tags and failures after a success are staged. The server's
 * hit counts run on across those starts, so expected hits are totals for the test, while a
 * LogCapture counts only lines written after it was made.
 */
#include <gtest/gtest.h>

#include "promo/banner_store.h"
#include "tests/promo/banners_test_fixture.h"

namespace {

using bannertest::BannersFixture;
using bannertest::IsPngFile;
using bannertest::PictureOf;
using bannertest::ReadText;
namespace fs = std::filesystem;

// Compares picture and link, and needs exactly one entry, since the fixture's built-in list has
// just one.
bool IsBuiltIn(const std::vector<Banners>& list, const Banners& builtIn) {
  return list.size() == 1 && list[0].banner == builtIn.banner && list[0].action == builtIn.action;
}

TEST_F(BannersFixture, FirstStartWithoutNetworkKeepsTheBuiltInBannersAndWritesNothing) {
  engine::LogCapture log;
  // The connection is refused at once, so the run fails at the probe and does not have to wait for
  // a time-out.
  engine::Settings::Set("promo.probeUrl", "http://127.0.0.1:1/");  // nothing listens there
  Start();
  ASSERT_TRUE(RunToEnd());
  // This line marks a failed probe. Failures after a good probe must not write it, as the
  // catalogue failure test checks.
  EXPECT_EQ(log.Count("Brak sieci"), 1u);
  ExpectAll(ConnectionStatus::ERROR);
  EXPECT_EQ(manager->bannersType(), BannersType::DEFAULT);
  ASSERT_FALSE(views.empty());
  EXPECT_TRUE(IsBuiltIn(manager->BannersToView(), builtIn));
  EXPECT_TRUE(BannerFiles().empty());  // no cache file, no picture folder
  EXPECT_TRUE(moreApps->activeSelf());
  EXPECT_TRUE(shareBtn->activeSelf());
  EXPECT_EQ(manager->Share(), "default share");
}

// The current language is English here, so for an app the run fetches the "en" and "*" pictures
// that the catalogue lists, and leaves the other languages alone.
TEST_F(BannersFixture, FirstStartWithNetworkFetchesEachAppsPicturesAndSavesTheCache) {
  engine::LogCapture log;
  Online();
  SetCatalogue(TwoApps("v1"));
  Start();
  ASSERT_TRUE(RunToEnd());
  ExpectAll(ConnectionStatus::READY);
  // Logged when the run clears the store and fetches the pictures anew; a restart with an
  // unchanged tag logs it zero times.
  EXPECT_EQ(log.Count("download"), 1u);
  EXPECT_EQ(manager->bannersType(), BannersType::DOWNLOADED);

  // App 0: English first, then the default; app 1 (fetched beside app 0) has no English picture, only
  // its default.
  std::vector<std::string> pictures;
  // The order list also holds the probe and catalogue requests, so only picture paths are kept.
  for (const auto& p : server.Order())
    if (p.starts_with("/p/")) pictures.push_back(p);
  std::vector<std::string> app0;
  // Order is checked within app 0 only. The two apps download side by side, so their requests may
  // mix, and the full list is sorted before it is compared.
  std::copy_if(pictures.begin(), pictures.end(), std::back_inserter(app0), [](auto& p) { return p.starts_with("/p/0"); });
  EXPECT_EQ(app0, (std::vector<std::string>{"/p/0en.png", "/p/0d.png"}));
  std::sort(pictures.begin(), pictures.end());
  EXPECT_EQ(pictures, (std::vector<std::string>{"/p/0d.png", "/p/0en.png", "/p/1d.jpg"}));
  for (const char* f : {"0/default.png", "0/en.png", "1/default.png"}) EXPECT_TRUE(IsPngFile(data() / f)) << f;
  // The Polish picture is listed in the catalogue but was not fetched, as Polish is not the
  // current language.
  EXPECT_FALSE(fs::exists(data() / "0" / "pl.png"));
  EXPECT_FALSE(fs::exists(data() / "2"));

  // The list switched from the built-in banners to the downloaded ones.
  ASSERT_GE(views.size(), 2u);
  // The first list was shown before anything had arrived, the last one after the downloads.
  EXPECT_TRUE(IsBuiltIn(views.front(), builtIn));
  const auto& shown = manager->BannersToView();
  ASSERT_EQ(shown.size(), 2u);
  ASSERT_TRUE(shown[0].hasPicture() && shown[1].hasPicture());
  EXPECT_EQ(PictureOf(shown[0])->GetPixel(0, 0), (engine::Rgba{0, 255, 0, 255}));  // the English picture
  EXPECT_EQ(shown[0].action, "https://a0en");
  EXPECT_EQ(shown[1].action, "https://a1");
  // JPEG is lossy, so the blue is tested against a threshold and not for an exact value.
  EXPECT_GT(PictureOf(shown[1])->GetPixel(1, 1).b, 200);  // the JPEG, now read from its PNG file

  const std::string u = server.Url("/p/");
  // The cache keeps the whole catalogue, with the Polish and German entries whose pictures were
  // not fetched. A later language switch needs their addresses.
  EXPECT_EQ(ReadText(data() / "banners.txt"),
            "{\"banners\": { \"cacheId\": \"v1\", \"list\":[{\"*\": {\"action_url\":\"https://a0\", \"media_url\":\"" +
                u + "0d.png\"},\"en\": {\"action_url\":\"https://a0en\", \"media_url\":\"" + u +
                "0en.png\"},\"pl\": {\"action_url\":\"https://a0pl\", \"media_url\":\"" + u +
                "0pl.png\"}},{\"*\": {\"action_url\":\"https://a1\", \"media_url\":\"" + u +
                "1d.jpg\"},\"de\": {\"action_url\":\"https://a1de\", \"media_url\":\"" + u +
                "1de.png\"}}]},\"share\": {\"url\":\"share me\"}}\n");
  EXPECT_EQ(manager->Share(), "share me");
  EXPECT_TRUE(moreApps->activeSelf());
  EXPECT_TRUE(shareBtn->activeSelf());
}

TEST_F(BannersFixture, RestartWithTheSameTagFetchesOnlyMissingCurrentLanguagePictures) {
  Online();
  SetCatalogue(TwoApps("v1"));
  Start();
  ASSERT_TRUE(RunToEnd());
  fs::remove(data() / "0" / "en.png");
  // An unchanged write time at the end shows that the default picture was neither fetched nor
  // rewritten.
  const auto defaultWritten = fs::last_write_time(data() / "0" / "default.png");

  engine::LogCapture log;
  Start();
  // The cached catalogue and its pictures are shown at once, before any answer from the network.
  ASSERT_FALSE(views.empty());
  // Two entries at the first showing can only come from the cache, since the built-in list has
  // one.
  EXPECT_EQ(views.front().size(), 2u);
  ASSERT_TRUE(RunToEnd());
  ExpectAll(ConnectionStatus::READY);
  EXPECT_EQ(log.Count("download"), 0u);
  // One hit from the first run and one for the deleted file. The other two pictures stay at one
  // hit because their files were still there.
  EXPECT_EQ(server.Hits("/p/0en.png"), 2);
  EXPECT_EQ(server.Hits("/p/0d.png"), 1);
  EXPECT_EQ(server.Hits("/p/1d.jpg"), 1);
  EXPECT_TRUE(fs::exists(data() / "0" / "en.png"));
  EXPECT_EQ(fs::last_write_time(data() / "0" / "default.png"), defaultWritten);
}

// Folders 0 and 1 come from the first run and 2 does not exist, so clearing stops there and the
// planted folder 3 survives.
TEST_F(BannersFixture, ChangedTagClearsFoldersUpToTheFirstMissingOneAndDownloadsAgain) {
  Online();
  SetCatalogue(TwoApps("v1"));
  Start();
  ASSERT_TRUE(RunToEnd());
  fs::create_directories(data() / "3");
  std::ofstream(data() / "3" / "default.png") << "kept";
  // A file the catalogue knows nothing about: its disappearance shows that the whole folder was
  // removed, not just the known pictures overwritten.
  std::ofstream(data() / "1" / "stale.png") << "old";

  engine::LogCapture log;
  SetCatalogue(TwoApps("v2"));
  Start();
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(log.Count("download"), 1u);
  // All three pictures are fetched a second time although their addresses did not change; the tag
  // alone decides.
  EXPECT_EQ(server.Hits("/p/0en.png"), 2);
  EXPECT_EQ(server.Hits("/p/0d.png"), 2);
  EXPECT_EQ(server.Hits("/p/1d.jpg"), 2);
  EXPECT_FALSE(fs::exists(data() / "1" / "stale.png"));
  EXPECT_EQ(ReadText(data() / "3" / "default.png"), "kept");
  EXPECT_NE(ReadText(data() / "banners.txt").find("\"cacheId\": \"v2\""), std::string::npos);
}

// The tag is unchanged, yet one missing default picture makes the stored set unusable, and the run
// starts again from an empty store.
TEST_F(BannersFixture, MissingDefaultPictureOfTheCachedCatalogueForcesAClear) {
  Online();
  SetCatalogue(TwoApps("v1"));
  Start();
  ASSERT_TRUE(RunToEnd());
  fs::remove(data() / "1" / "default.png");
  engine::LogCapture log;
  Start();
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(log.Count("download"), 1u);
  // App 0 still had its default picture, so a second hit proves a full clear and not a repair of
  // app 1 alone.
  EXPECT_EQ(server.Hits("/p/0d.png"), 2);
}

// The downloaded list is used only when all its apps have a default picture. App 1 has only an
// "en" entry, so even with its English picture stored the built-in list stays for both apps.
TEST_F(BannersFixture, AppWithoutADefaultEntryKeepsTheBuiltInListAlthoughItsPicturesArrived) {
  Online();
  const std::string u = server.Url("/p/");
  SetCatalogue(
      "{\"banners\": {\"cacheId\": \"v1\", \"list\": ["
      "{\"*\": {\"media_url\": \"" +
      u +
      "0d.png\", \"action_url\": \"https://a0\"},"
      " \"en\": {\"media_url\": \"" +
      u +
      "0en.png\", \"action_url\": \"https://a0en\"}},"
      "{\"en\": {\"media_url\": \"" +
      u + "1de.png\", \"action_url\": \"https://a1en\"}}]}}");
  Start();
  ASSERT_TRUE(RunToEnd());
  ExpectAll(ConnectionStatus::READY);
  // The file is named after the entry's key, "en", and not after the name in its address.
  EXPECT_TRUE(fs::exists(data() / "1" / "en.png"));
  EXPECT_FALSE(fs::exists(data() / "1" / "default.png"));
  EXPECT_EQ(manager->bannersType(), BannersType::DEFAULT);
  EXPECT_TRUE(IsBuiltIn(manager->BannersToView(), builtIn));
  EXPECT_TRUE(moreApps->activeSelf());
}

TEST_F(BannersFixture, PickersWithTheDefaultsPresentAndALanguagePictureMissing) {
  Online();
  SetCatalogue(TwoApps("v1"));
  Start();
  ASSERT_TRUE(RunToEnd());
  // The loader case below needs this picture to be absent; with it on disk both pickers would
  // return it.
  ASSERT_FALSE(fs::exists(data() / "0" / "pl.png"));
  const engine::Rgba red{255, 0, 0, 255};

  // App 0 has a Polish entry still to come: a loader; app 1 has none: its default picture and link.
  Banners loader = manager->GetLangOrLoader(0, "pl");
  EXPECT_FALSE(loader.hasPicture());
  EXPECT_EQ(loader.action, "");
  Banners other = manager->GetLangOrLoader(1, "pl");
  ASSERT_TRUE(other.hasPicture());
  EXPECT_EQ(other.action, "https://a1");

  // The default picker gives each app's default picture with the default entry's link.
  Banners first = manager->GetLangOrDefaultBanner(0, "pl");
  ASSERT_TRUE(first.hasPicture());
  EXPECT_EQ(PictureOf(first)->GetPixel(0, 0), red);
  EXPECT_EQ(first.action, "https://a0");
  Banners second = manager->GetLangOrDefaultBanner(1, "pl");
  ASSERT_TRUE(second.hasPicture());
  EXPECT_EQ(second.action, "https://a1");

  // A language picture on the device wins in both pickers, with its own link.
  for (const Banners& b : {manager->GetLangOrLoader(0, "en"), manager->GetLangOrDefaultBanner(0, "en")}) {
    ASSERT_TRUE(b.hasPicture());
    EXPECT_EQ(PictureOf(b)->GetPixel(0, 0), (engine::Rgba{0, 255, 0, 255}));
    EXPECT_EQ(b.action, "https://a0en");
  }
}

// Both routines ask before the picture has arrived. The second must wait for the first one's
// download, and both callbacks must run, or a caller would wait forever.
TEST_F(BannersFixture, TwoRoutinesAskingForOnePictureMakeOneDownload) {
  Online();
  SetCatalogue(TwoApps("v1"));
  Start();
  ASSERT_TRUE(RunToEnd());
  int ends = 0;
  manager->StartCoroutine(manager->DownloadLangBanner(0, "pl", [&] { ++ends; }));
  manager->StartCoroutine(manager->DownloadLangBanner(0, "pl", [&] { ++ends; }));
  // The name is the app index followed by the language. It is there as soon as StartCoroutine
  // returns, which is what lets the second routine notice the download.
  EXPECT_EQ(manager->bannersDownloading(), (std::vector<std::string>{"0pl"}));
  ASSERT_TRUE(RunUntil([&] { return ends == 2; }));
  EXPECT_EQ(server.Hits("/p/0pl.png"), 1);
  EXPECT_TRUE(IsPngFile(data() / "0" / "pl.png"));
  EXPECT_TRUE(manager->bannersDownloading().empty());

  // Already on the device, or not in the catalogue: the end is called without a download.
  manager->StartCoroutine(manager->DownloadLangBanner(0, "pl", [&] { ++ends; }));
  // App 1 has no "en" entry, so there is nothing to fetch, yet the callback still comes.
  manager->StartCoroutine(manager->DownloadLangBanner(1, "en", [&] { ++ends; }));
  ASSERT_TRUE(RunUntil([&] { return ends == 4; }));
  EXPECT_EQ(server.Hits("/p/0pl.png"), 1);
}

TEST_F(BannersFixture, CatalogueReadFailuresEndAsErrorsAndKeepTheCachedList) {
  server.Stall("/stall/config/google.json");
  Online();
  SetCatalogue(TwoApps("v1"));
  Start();
  ASSERT_TRUE(RunToEnd());
  // Taken after the good run; each failure below must leave these bytes as they are.
  const std::string cache = ReadText(data() / "banners.txt");

  struct Case {
    const char* name;
    std::function<void()> prepare;
  } cases[] = {
      {"http error", [&] { SetCatalogue("{}", 500); }},
      {"not json", [&] { SetCatalogue("<html>"); }},
      {"over the cap", [&] { SetCatalogue("{\"pad\": \"" + std::string(1100000, 'x') + "\"}"); }},
      {"stalling server",
       [&] {
         SetCatalogue(TwoApps("v1"));
         engine::Settings::Set("promo.databaseUrl", server.Url("/stall"));
       }},
      {"no database address", [&] { engine::Settings::Set("promo.databaseUrl", ""); }},
  };
  for (const Case& c : cases) {
    // Two of the cases change the address, so it is put back before each one; otherwise a case
    // could fail for the reason of the one before.
    engine::Settings::Set("promo.databaseUrl", server.Url("/db"));
    c.prepare();
    engine::LogCapture log;
    Start();
    ASSERT_TRUE(RunToEnd()) << c.name;
    ExpectAll(ConnectionStatus::ERROR);
    // The probe answered, so a failed catalogue must not be reported as a missing network.
    EXPECT_EQ(log.Count("Brak sieci"), 0u) << c.name;
    EXPECT_EQ(ReadText(data() / "banners.txt"), cache) << c.name;
    EXPECT_EQ(manager->BannersToView().size(), 2u) << c.name;  // the cached catalogue stays shown
    EXPECT_EQ(manager->bannersType(), BannersType::DOWNLOADED) << c.name;
  }
}

// A failed picture does not make the run an error: the catalogue was read, so the statuses end as
// READY. Only the choice of list shows the failure, because the app has no default picture.
TEST_F(BannersFixture, PictureFailuresLeaveNoFileAndTheBuiltInListStays) {
  server.Serve("/p/missing.png", "", "text/plain", 404);
  server.Serve("/p/garbage.png", "not a picture", "image/png");
  server.server().Get("/p/to-file.png", [this](const httplib::Request&, httplib::Response& res) {
    // This handler is set on the server directly, so it has to count its own hits.
    server.Hit("/p/to-file.png");
    res.set_redirect("file:///etc/hostname");
  });
  Online();
  for (const char* path : {"/p/missing.png", "/p/garbage.png", "/p/to-file.png"}) {
    // The path serves as the tag, so the tag changes from one run to the next and each run starts
    // with a cleared store.
    SetCatalogue("{\"banners\": {\"cacheId\": \"" + std::string(path) + "\", \"list\": [{\"*\": {\"media_url\": \"" +
                 server.Url(path) + "\"}}]}}");
    Start();
    ASSERT_TRUE(RunToEnd()) << path;
    ExpectAll(ConnectionStatus::READY);
    EXPECT_FALSE(fs::exists(data() / "0" / "default.png")) << path;
    EXPECT_EQ(manager->bannersType(), BannersType::DEFAULT) << path;
    EXPECT_TRUE(IsBuiltIn(manager->BannersToView(), builtIn)) << path;
    // At least one hit shows that the picture was really asked for; without it the missing file
    // would prove nothing.
    EXPECT_GE(server.Hits(path), 1) << path;
  }
}

TEST_F(BannersFixture, HostileCatalogueEndsAsAnEmptyCatalogueAndNeverEscapesTheStore) {
  Online();
  SetCatalogue(TwoApps("v1"));
  Start();
  ASSERT_TRUE(RunToEnd());

  // A repeated key: the parser yields the empty catalogue, whose empty tag clears the pictures.
  SetCatalogue(R"({"banners": {"cacheId": "v3", "cacheId": "v4", "list": [{"*": {"media_url": "x"}}]}})");
  engine::LogCapture log;
  Start({}, "default share");
  ASSERT_TRUE(RunToEnd());
  ExpectAll(ConnectionStatus::READY);
  // The empty tag differs from the cached "v1", so this counts as a changed catalogue: the
  // pictures are cleared and the empty catalogue is saved in place of the old one.
  EXPECT_EQ(log.Count("download"), 1u);
  EXPECT_FALSE(fs::exists(data() / "0"));
  EXPECT_FALSE(fs::exists(data() / "1"));
  EXPECT_EQ(ReadText(data() / "banners.txt"),
            "{\"banners\": { \"cacheId\": \"\", \"list\":[]},\"share\": {\"url\":\"\"}}\n");
  EXPECT_TRUE(IsBuiltIn(manager->BannersToView(), builtIn));
  EXPECT_EQ(manager->bannersType(), BannersType::DEFAULT);
  EXPECT_TRUE(moreApps->activeSelf());  // the built-in list is not empty

  // Keys that look like paths and addresses of other schemes: nothing is fetched or written outside.
  SetCatalogue("{\"banners\": {\"cacheId\": \"v5\", \"list\": [{\"../../escape\": {\"media_url\": \"" +
               server.Url("/p/0d.png") + "\"}, \"*\": {\"media_url\": \"file:///etc/hostname\"}, \"en\": " +
               "{\"media_url\": \"ftp://127.0.0.1/x.png\"}}]}}");
  Start();
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(server.Hits("/p/0d.png"), 1);  // only the first run's download
  // From folder 0 of the store the key would climb two levels and end up here.
  EXPECT_FALSE(fs::exists(dir / "escape.png"));
  EXPECT_EQ(BannerFiles(), std::vector<std::string>{"banners.txt"});
}

// Requests made while a run is under way are dropped, not queued. The hits on /probe count the
// runs, as a run probes once.
TEST_F(BannersFixture, ReDownloadWaitsForTheRunToSettle) {
  Online();
  SetCatalogue(TwoApps("v1"));
  Start();
  // Called straight after Start, both must leave the run alone; a second run would show as a
  // second probe.
  manager->ReDownload();
  manager->ReDownloadIfError();
  // While the pictures download, every status already reads READY; the run is still under way.
  ASSERT_TRUE(RunUntil([&] { return manager->bannersManagerStatus() == ConnectionStatus::READY; }));
  // The status alone does not tell that a run is over, so isRunning is the value to wait on.
  ASSERT_TRUE(manager->isRunning());
  manager->ReDownload();
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(server.Hits("/probe"), 1);
  // The run has ended, but there is nothing to repeat after a success, so the probe count stays at
  // 1.
  manager->ReDownloadIfError();  // no status is ERROR
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(server.Hits("/probe"), 1);
  manager->ReDownload();
  // The status is reset inside the call itself, before the run makes any progress.
  EXPECT_EQ(manager->bannersManagerStatus(), ConnectionStatus::INITIALIZING);
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(server.Hits("/probe"), 2);

  SetCatalogue("{}", 500);
  manager->ReDownload();
  ASSERT_TRUE(RunToEnd());
  ExpectAll(ConnectionStatus::ERROR);
  SetCatalogue(TwoApps("v1"));
  manager->ReDownloadIfError();
  ASSERT_TRUE(RunToEnd());
  ExpectAll(ConnectionStatus::READY);
  // Four runs: the first, the repeat, the one that got HTTP 500, and the retry that
  // ReDownloadIfError allows after it.
  EXPECT_EQ(server.Hits("/probe"), 4);
}

TEST_F(BannersFixture, ButtonsHideOnlyWhenNothingStandsBehindThem) {
  Online();
  // Downloaded catalogue in use with an empty share text: the share buttons hide although the
  // built-in share text exists, and Share falls back to it.
  SetCatalogue(TwoApps("v1", ""));
  Start();
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(manager->bannersType(), BannersType::DOWNLOADED);
  // The button follows the list in use, not the text that Share returns, so the two may disagree
  // here.
  EXPECT_FALSE(shareBtn->activeSelf());
  EXPECT_TRUE(moreApps->activeSelf());
  EXPECT_EQ(manager->Share(), "default share");

  // Built-in list in use: only an empty built-in share text hides the share buttons; an empty
  // built-in list hides the more-apps buttons.
  engine::Settings::Set("promo.probeUrl", "http://127.0.0.1:1/");
  // With the cache still there the manager would show the downloaded list even without a network,
  // so the folder is emptied before the restart.
  fs::remove_all(data());
  fs::create_directories(data());
  Start({}, "");
  // Has to come after Start, which sets up the manager, and before the run ends and the buttons
  // are judged.
  manager->SetDefaultAndroidBanners({});
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(manager->bannersType(), BannersType::DEFAULT);
  EXPECT_FALSE(shareBtn->activeSelf());
  EXPECT_FALSE(moreApps->activeSelf());
}

TEST_F(BannersFixture, LanguageSwitchShowsLoadersThenTheNewPictures) {
  Online();
  SetCatalogue(TwoApps("v1"));
  Start();
  ASSERT_TRUE(RunToEnd());
  // The switch below then has two handlers to call; the single hit on the Polish picture shows
  // that they do not download it twice.
  manager->ReDownload();  // a second successful run: its language handler is added once more
  ASSERT_TRUE(RunToEnd());
  engine::LogCapture log;
  // From here on views.front() is the first list shown after the switch.
  views.clear();
  I18N::instance()->setLanguage(LanguageCode::PL);
  // The switch takes effect inside setLanguage, so the download and the loader list are there
  // before any waiting.
  EXPECT_TRUE(manager->IsDownloadingBanners());
  ASSERT_FALSE(views.empty());
  // App 0 has a Polish picture still to come: a loader without link. App 1 has none: its default.
  ASSERT_EQ(views.front().size(), 2u);
  EXPECT_FALSE(views.front()[0].hasPicture());
  EXPECT_EQ(views.front()[0].action, "");
  ASSERT_TRUE(views.front()[1].hasPicture());
  EXPECT_EQ(views.front()[1].action, "https://a1");

  ASSERT_TRUE(RunToEnd());
  const auto& shown = manager->BannersToView();
  ASSERT_EQ(shown.size(), 2u);
  ASSERT_TRUE(shown[0].hasPicture());
  // Yellow is the Polish picture, so the loader was replaced by the picture and link of the same
  // entry.
  EXPECT_EQ(PictureOf(shown[0])->GetPixel(0, 0), (engine::Rgba{255, 255, 0, 255}));
  EXPECT_EQ(shown[0].action, "https://a0pl");
  EXPECT_EQ(shown[1].action, "https://a1");
  EXPECT_EQ(server.Hits("/p/0pl.png"), 1);
  // App 1 has a German entry, but the switch fetches only the new language.
  EXPECT_EQ(server.Hits("/p/1de.png"), 0);
  // This line belongs to the switch before a successful run, which the next test covers.
  EXPECT_EQ(log.Count("zmiana default"), 0u);
}

// The second Start fails at the probe, so this manager has shown the cached list but finished no
// good run. A language switch then rebuilds the list from disk and downloads nothing.
TEST_F(BannersFixture, LanguageSwitchBeforeASuccessfulRunRebuildsFromStoredPictures) {
  Online();
  SetCatalogue(TwoApps("v1"));
  Start();
  ASSERT_TRUE(RunToEnd());
  engine::Settings::Set("promo.probeUrl", "http://127.0.0.1:1/");
  Start();
  ASSERT_TRUE(RunToEnd());
  ExpectAll(ConnectionStatus::ERROR);

  engine::LogCapture log;
  views.clear();
  I18N::instance()->setLanguage(LanguageCode::PL);
  EXPECT_EQ(log.Count("zmiana default"), 1u);
  // A single showing: no loader comes first, since no picture is on its way to replace it.
  ASSERT_EQ(views.size(), 1u);
  ASSERT_EQ(views[0].size(), 2u);
  EXPECT_EQ(PictureOf(views[0][0])->GetPixel(0, 0), (engine::Rgba{255, 0, 0, 255}));  // the stored default
  // The Polish picture is not stored, so app 0 falls back to its default picture together with the
  // default link.
  EXPECT_EQ(views[0][0].action, "https://a0");
  EXPECT_FALSE(manager->IsDownloadingBanners());
  ASSERT_TRUE(RunToEnd());
  // Checked after RunToEnd, so a download that started late would be seen too.
  EXPECT_EQ(server.Hits("/p/0pl.png"), 0);
}

TEST_F(BannersFixture, InstanceFindsTheScenesManager) {
  Start();
  EXPECT_EQ(BannersManager::Instance(), manager);
  // The manager goes with its scene, so the manager pointer must not be used after this line. The
  // lookup must give null and not the old address.
  scene.reset();
  engine::Scene empty;
  EXPECT_EQ(BannersManager::Instance(), nullptr);
}

}  // namespace

// Six pictures whose headers claim 8192 x 8192 (256 MB each decoded) are refused from the header, on
// the network thread, before any pixel is decoded; nothing is stored and the built-in list stays. A
// picture planted in the store that is over the banner limits is not read either.
TEST_F(BannersFixture, OversizedPicturesAreRefusedFromTheHeader) {
  // A real small PNG serves as the base, so the claimed size is the only thing wrong that the
  // checks are meant to find.
  std::vector<uint8_t> png = engine::Picture(4, 2, engine::Rgba{9, 9, 9, 255}).EncodePng();
  for (int i = 0; i < 4; ++i) {
    // In a PNG the width stands at bytes 16 to 19 and the height at 20 to 23, highest byte first.
    // 8192 is 0x2000, so the shifts 24, 16, 8 and 0 write 00 00 20 00. The header's checksum is
    // not renewed, so the size has to be what gets reported.
    png[16 + i] = uint8_t(8192u >> (24 - 8 * i));
    png[20 + i] = uint8_t(8192u >> (24 - 8 * i));
  }
  std::string list;
  for (int i = 0; i < 6; ++i) {
    const std::string path = "/p/huge" + std::to_string(i) + ".png";
    server.Serve(path, bannertest::Bytes(png), "image/png");
    list += std::string(i ? "," : "") + "{\"*\": {\"media_url\": \"" + server.Url(path) + "\"}}";
  }
  Online();
  // Each picture is the default of its own app, so the refusals are logged under the names 0* to
  // 5*.
  SetCatalogue("{\"banners\": {\"cacheId\": \"huge\", \"list\": [" + list + "]}}");
  engine::LogCapture log;
  Start();
  ASSERT_TRUE(RunToEnd());
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(log.Count("Banner picture " + std::to_string(i) + "* not stored: picture too large: 8192x8192"), 1u) << i;
    EXPECT_FALSE(fs::exists(data() / std::to_string(i) / "default.png")) << i;
  }
  EXPECT_EQ(manager->bannersType(), BannersType::DEFAULT);
  EXPECT_TRUE(IsBuiltIn(manager->BannersToView(), builtIn));

  // The refused downloads left no folder behind, so the planted file needs one first.
  fs::create_directories(data() / "0");
  std::ofstream(data() / "0" / "default.png", std::ios::binary) << bannertest::Bytes(png);
  EXPECT_EQ(promo::BannerStore(data().string()).ReadPicture(0, "*"), nullptr);
  std::string why;
  // The check before storing gives no bytes and a reason, and the reason is the same text that
  // ends the log lines above.
  EXPECT_TRUE(promo::BannerStore::PreparePicture(png, &why).empty());
  EXPECT_EQ(why, "picture too large: 8192x8192");
}
