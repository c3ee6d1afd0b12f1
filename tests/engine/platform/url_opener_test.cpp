#include <gtest/gtest.h>

#include <string>
#include <vector>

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

INSTANTIATE_TEST_SUITE_P(Cases, UrlOpenerTest,
                         ::testing::Values(UrlCase{"https://example.org/privacy", true},
                                           UrlCase{"http://example.org", true},
                                           UrlCase{"HTTPS://example.org", true},
                                           UrlCase{"market://details?id=com.timestables.app", true},
                                           UrlCase{"file:///etc/passwd", false},
                                           UrlCase{"javascript:alert(1)", false},
                                           UrlCase{"mailto:someone@example.org", false},
                                           UrlCase{"https://example.org/a b", false},
                                           UrlCase{"https://example.org/\n--flag", false},
                                           UrlCase{"-https://example.org", false},
                                           UrlCase{"https:", false},
                                           UrlCase{"", false}));

TEST(ShareSheetTest, SharingKeepsTheTextAndShowsANoticeForAWhile) {
  PlatformNotice::Clear();
  ShareSheet::ClearForTests();
  EXPECT_EQ(ShareSheet::lastSharedText(), "");
  LogCapture cap;
  ShareSheet::ShareText("Learn the tables: https://example.org/app");
  EXPECT_EQ(ShareSheet::lastSharedText(), "Learn the tables: https://example.org/app");
  EXPECT_TRUE(cap.Contains("https://example.org/app"));
  EXPECT_FALSE(PlatformNotice::current().empty());
  PlatformNotice::Advance(2.0f);
  EXPECT_FALSE(PlatformNotice::current().empty());
  PlatformNotice::Advance(1.0f);
  EXPECT_TRUE(PlatformNotice::current().empty());
}

}  // namespace
