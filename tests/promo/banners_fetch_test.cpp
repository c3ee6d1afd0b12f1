// The banner manager against servers that misbehave: a slow picture server holds up only its own app's
// pictures, and every failed catalogue or picture fetch is logged as a warning once per address and
// reason (a later run against the same failures logs nothing new).
#include <gtest/gtest.h>

#include <atomic>

#include "promo/banner_store.h"
#include "storage/gzip.h"
#include "tests/promo/banners_test_fixture.h"

namespace {

using bannertest::BannersFixture;
using bannertest::IsPngFile;

std::string Catalogue(const std::vector<std::string>& defaultUrls) {
  std::string list;
  for (const std::string& url : defaultUrls) {
    if (!list.empty()) list += ", ";
    list += "{\"*\": {\"media_url\": \"" + url + "\", \"action_url\": \"https://a\"}}";
  }
  return "{\"banners\": {\"cacheId\": \"" + std::to_string(defaultUrls.size()) + "\", \"list\": [" + list + "]}}";
}

// A gzip body that inflates to `size` spaces.
std::string Bomb(size_t size) {
  std::vector<uint8_t> plain(size, ' '), packed;
  std::string error;
  EXPECT_TRUE(gzip::Compress(plain.data(), plain.size(), packed, error, 9)) << error;
  return std::string(packed.begin(), packed.end());
}

class BannersFetchTest : public BannersFixture {
 protected:
  void TearDown() override {
    stop = true;
    BannersFixture::TearDown();
  }
  // A body sent one byte every 50 ms until the test ends or the client goes.
  void Trickle(const std::string& path) {
    server.server().Get(path, [this, path](const httplib::Request&, httplib::Response& res) {
      server.Hit(path);
      res.set_chunked_content_provider("image/png", [this](size_t, httplib::DataSink& sink) {
        if (stop) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return sink.write("x", 1);
      });
    });
  }
  // A body that never ends (a server sending a gigabyte), in 64 KiB blocks while the client reads.
  void Endless(const std::string& path) {
    server.server().Get(path, [this, path](const httplib::Request&, httplib::Response& res) {
      server.Hit(path);
      res.set_chunked_content_provider("application/json", [this](size_t, httplib::DataSink& sink) {
        static const std::string block(64 * 1024, ' ');
        return !stop && sink.write(block.data(), block.size());
      });
    });
  }
  void ServeGzip(const std::string& path, std::string body, const char* type) {
    server.server().Get(path, [this, path, body = std::move(body), type](const httplib::Request&, httplib::Response& res) {
      server.Hit(path);
      res.set_header("Content-Encoding", "gzip");
      res.set_content(body, type);
    });
  }
  std::atomic<bool> stop{false};
};

TEST_F(BannersFetchTest, ASlowPictureHoldsUpNoOtherAppsPictures) {
  Trickle("/p/slow.png");
  server.Serve("/p/a.png", red, "image/png");
  server.Serve("/p/b.png", green, "image/png");
  server.Serve("/p/c.png", red, "image/png");
  Online();
  SetCatalogue(
      Catalogue({server.Url("/p/slow.png"), server.Url("/p/a.png"), server.Url("/p/b.png"), server.Url("/p/c.png")}));
  Start();
  auto othersStored = [&] {
    return IsPngFile(data() / "1" / "default.png") && IsPngFile(data() / "2" / "default.png") &&
           IsPngFile(data() / "3" / "default.png");
  };
  ASSERT_TRUE(RunUntil(othersStored, 20));
  // The slow picture is still on its way, and each of the others was fetched once.
  EXPECT_EQ(manager->bannersDownloading(), std::vector<std::string>{"0*"});
  EXPECT_EQ(server.Hits("/p/slow.png"), 1);
  for (const char* path : {"/p/a.png", "/p/b.png", "/p/c.png"}) EXPECT_EQ(server.Hits(path), 1) << path;
  EXPECT_TRUE(manager->isRunning());  // the run ends once the slow picture has arrived or timed out
}

TEST_F(BannersFetchTest, EachFailedFetchIsLoggedOnceWithItsAddressAndReason) {
  server.Stall("/stall/config/google.json");
  Endless("/huge/config/google.json");
  ServeGzip("/bomb/config/google.json", Bomb(size_t(2) << 20), "application/json");
  auto refuse = [this](const std::string& path) {
    server.server().Get(path, [this, path](const httplib::Request&, httplib::Response& res) {
      server.Hit(path);
      res.set_redirect("file:///etc/hostname");
    });
  };
  refuse("/refuse/config/google.json");
  refuse("/p/refused.png");
  ServeGzip("/p/bomb.png", Bomb(size_t(9) << 20), "image/png");
  server.Serve("/p/missing.png", "", "text/plain", 404);
  Online();

  struct Case {
    const char* name;
    std::string database;     // the database address for the run
    std::string picture;      // the one app's default picture, when the catalogue is read
    std::string url, reason;  // what the warning names
  } cases[] = {
      {"catalogue time-out", "/stall", "", "/stall/config/google.json", "Timeout"},
      {"endless catalogue", "/huge", "", "/huge/config/google.json", "body larger than 1048576 bytes"},
      {"catalogue gzip bomb", "/bomb", "", "/bomb/config/google.json", "body larger than 1048576 bytes"},
      {"catalogue redirect refused", "/refuse", "", "/refuse/config/google.json", "Unsupported protocol"},
      {"picture redirect refused", "/db", "/p/refused.png", "/p/refused.png", "Unsupported protocol"},
      {"picture gzip bomb", "/db", "/p/bomb.png", "/p/bomb.png", "body larger than 8388608 bytes"},
      {"picture missing", "/db", "/p/missing.png", "/p/missing.png", "HTTP 404"},
  };
  for (const Case& c : cases) {
    // Time enough for a loaded machine to pass a mebibyte; the stalling server's case waits less.
    engine::WebRequestLimits limits;
    limits.totalTimeoutMs = c.database == "/stall" ? 500 : 10'000;
    engine::JsonDatabase::DefaultInstance().SetLimits(limits);
    engine::Settings::Set("promo.databaseUrl", server.Url(c.database));
    SetCatalogue(c.picture.empty() ? TwoApps("v1") : Catalogue({server.Url(c.picture)}));
    engine::LogCapture log;
    Start();
    ASSERT_TRUE(RunToEnd()) << c.name;
    manager->ReDownload();  // the same failures again, as after a return to the foreground
    ASSERT_TRUE(RunToEnd()) << c.name;

    std::vector<std::string> warnings;
    for (const engine::LogLine& line : log.Lines())
      if (line.level == engine::LogLevel::Warning && line.text.find("not fetched") != std::string::npos)
        warnings.push_back(line.text);
    ASSERT_EQ(warnings.size(), 1u) << c.name;
    const std::string& w = warnings[0];
    EXPECT_TRUE(
        w.starts_with(c.picture.empty() ? "Banner catalogue not fetched from " : "Banner picture 0* not fetched from "))
        << c.name << ": " << w;
    EXPECT_NE(w.find(server.Url(c.url) + ": "), std::string::npos) << c.name << ": " << w;
    EXPECT_NE(w.find(c.reason), std::string::npos) << c.name << ": " << w;
  }
}

}  // namespace
