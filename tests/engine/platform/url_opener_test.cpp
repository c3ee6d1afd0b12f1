/*
 * Checks which addresses UrlOpener lets through and what it reports when it does not, then how
 * ShareSheet keeps a text and shows a notice. A test handler stands in for the opener and records
 * or answers what reaches it. Handlers are static and capture state of the running test, so they
 * are cleared before that state goes away.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/asset_root.h"
#include "engine/platform/share_sheet.h"
#include "engine/platform/url_opener.h"
#include "engine/runtime/log.h"

using namespace engine;

namespace {

struct UrlCase {
  const char* url;
  bool opened;
};

class UrlOpenerTest : public ::testing::TestWithParam<UrlCase> {
 protected:
  void SetUp() override {
    // This handler takes whatever it is given, so a false from Open can come only from the check
    // of the address.
    UrlOpener::SetHandler([this](const std::string& u) {
      opened.push_back(u);
      return true;
    });
  }
  void TearDown() override { UrlOpener::SetHandler({}); }
  std::vector<std::string> opened;
};

TEST_P(UrlOpenerTest, OnlyWebAndStoreAddressesReachTheOpener) {
  LogCapture cap;
  const UrlCase& c = GetParam();
  EXPECT_EQ(UrlOpener::Open(c.url), c.opened);
  EXPECT_EQ(opened.size(), c.opened ? 1u : 0u);
  if (c.opened) {
    EXPECT_EQ(opened[0], c.url);
    EXPECT_TRUE(cap.Contains(std::string("Opening URL: ") + c.url));
  } else {
    EXPECT_EQ(cap.Count(std::string("URL refused: ") + c.url), 1u);
  }
}

// The refused addresses differ in what is wrong: another scheme, a space or line break inside, a
// leading dash, a scheme with nothing after it, and no text at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, UrlOpenerTest,
    ::testing::Values(UrlCase{"https://example.org/privacy", true}, UrlCase{"http://example.org", true},
                      UrlCase{"HTTPS://example.org", true}, UrlCase{"market://details?id=com.timestables.app", true},
                      UrlCase{"file:///etc/passwd", false}, UrlCase{"javascript:alert(1)", false},
                      UrlCase{"mailto:someone@example.org", false}, UrlCase{"https://example.org/a b", false},
                      UrlCase{"https://example.org/\n--flag", false}, UrlCase{"-https://example.org", false},
                      UrlCase{"https:", false}, UrlCase{"", false}));

// File addresses open only regular files inside the asset folder: the pages shipped with the app.
TEST(UrlOpenerFiles, OnlyShippedFilesOpen) {
  const std::string root = AssetRoot::Path();
  ASSERT_FALSE(root.empty());
  // Both addresses with ".." begin with the asset root, so comparing the start of the text is not
  // enough: two steps up from root/pages end in the parent of root.
  const struct {
    std::string url;
    bool allowed;
  } cases[] = {
      {UrlOpener::FileUrl(AssetRoot::Resolve("pages/privacy.html")), true},
      {"file://" + root + "/translations.csv", true},
      {"file://" + root + "/pages/missing.html", false},  // not there
      {"file://" + root + "/pages", false},               // a folder
      {"file://" + root + "/../CMakeLists.txt", false},   // out of the folder by ".."
      {"file://" + root + "/pages/../../CMakeLists.txt", false},
      {"file:///etc/passwd", false},
      {"file://localhost/etc/passwd", false},
      {"file:relative.html", false},
  };
  for (const auto& c : cases) EXPECT_EQ(UrlOpener::IsAllowed(c.url), c.allowed) << c.url;
}

// Every address that cannot be opened is told to the failure handler: refused ones and those the
// opener turns down.
TEST(UrlOpenerFailures, RefusedAndFailedOpensAreTold) {
  std::vector<std::string> failed;
  UrlOpener::SetFailureHandler([&](const std::string& url) { failed.push_back(url); });
  // Captured by reference, so the same handler accepts the first address and turns down the last.
  bool accept = true;
  UrlOpener::SetHandler([&](const std::string&) { return accept; });
  LogCapture quiet;
  EXPECT_TRUE(UrlOpener::Open("https://example.org/ok"));
  // The opener would still accept here, so this failure comes from the check of the address.
  EXPECT_FALSE(UrlOpener::Open("market:x"));
  accept = false;
  EXPECT_FALSE(UrlOpener::Open("https://example.org/no-browser"));
  EXPECT_EQ(failed, (std::vector<std::string>{"market:x", "https://example.org/no-browser"}));
  UrlOpener::SetHandler({});
  UrlOpener::SetFailureHandler({});
}

TEST(ShareSheetTest, SharingKeepsTheTextAndShowsANoticeForAWhile) {
  PlatformNotice::Clear();
  ShareSheet::ClearForTests();
  EXPECT_EQ(ShareSheet::lastSharedText(), "");
  LogCapture cap;
  ShareSheet::ShareText("Learn the tables: https://example.org/app");
  EXPECT_EQ(ShareSheet::lastSharedText(), "Learn the tables: https://example.org/app");
  EXPECT_TRUE(cap.Contains("https://example.org/app"));
  EXPECT_FALSE(PlatformNotice::current().empty());
  // The notice still stands after 2.0 and is gone after 3.0 in all, so its time may change within
  // those bounds.
  PlatformNotice::Advance(2.0f);
  EXPECT_FALSE(PlatformNotice::current().empty());
  PlatformNotice::Advance(1.0f);
  EXPECT_TRUE(PlatformNotice::current().empty());
}

}  // namespace
