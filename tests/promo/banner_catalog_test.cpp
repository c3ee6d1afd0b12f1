/*
 * Checks the text form of the banner catalogue in both directions. FormatBannerInfo writes one
 * line of JSON with fixed spacing and member order, and ParseBannerInfo reads it back to an equal
 * value. The reader also accepts catalogues with members left out or null apps in the list. A
 * document that breaks the rules gives a complete empty catalogue instead of a partial one, so a
 * caller gets an object in either case.
 */
#include "promo/banner_catalog.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

using promo::FormatBannerInfo;
using promo::ParseBannerInfo;

// The uneven spaces belong to the expected form, since the writer's output is compared byte for
// byte.
const char* kExample =
    "{\"banners\": { \"cacheId\": \"spring\", \"list\":[{\"*\": {\"action_url\":\"A\", \"media_url\":\"M\"},"
    "\"en\": {\"action_url\":\"B\", \"media_url\":\"N\"}}]},\"share\": {\"url\":\"S\"}}";

TEST(BannerCatalog, ExampleCatalogueHasTheExactCacheFormAndSurvivesSaveLoadSave) {
  BannerInfo info;
  info.cacheId = "spring";
  info.share = "S";
  LangBanners app;
  // A Banner holds the picture address first and the link second, the reverse of the order in
  // which they are written: "M" ends up under media_url and "A" under action_url.
  app.Add("*", {"M", "A"});
  app.Add("en", {"N", "B"});
  info.list.push_back(app);
  const std::string saved = FormatBannerInfo(info);
  EXPECT_EQ(saved, std::string(kExample) + "\n");
  auto loaded = ParseBannerInfo(saved);
  EXPECT_EQ(*loaded, info);
  // Saving the loaded value again must give the same bytes, so entry order and spacing survive the
  // round trip.
  EXPECT_EQ(FormatBannerInfo(*loaded), saved);
}

TEST(BannerCatalog, EmptyCatalogueAndAbsentValuesAreWrittenAsEmptyText) {
  // A share text that was never set is written as an empty url, not left out.
  EXPECT_EQ(FormatBannerInfo(BannerInfo{}),
            "{\"banners\": { \"cacheId\": \"\", \"list\":[]},\"share\": {\"url\":\"\"}}\n");
  BannerInfo info;
  info.list.emplace_back();  // an app without entries
  EXPECT_EQ(FormatBannerInfo(info), "{\"banners\": { \"cacheId\": \"\", \"list\":[{}]},\"share\": {\"url\":\"\"}}\n");
}

TEST(BannerCatalog, ValuesAreEscapedAndComeBackUnchanged) {
  BannerInfo info;
  info.cacheId = "tag \"q\" \\ end";
  // A control character, line breaks and UTF-8 letters together. The space after \x01 also ends
  // that escape, as a hex escape in C++ takes in all hex digits that follow it.
  info.share = "line1\nline2\ttab\x01 \xc5\xbc\xc3\xb3\xc5\x82w";
  LangBanners app;
  app.Add("*", {"http://x/a\"b.png", "https://x/?a=1,b=2,"});
  info.list.push_back(app);
  const std::string saved = FormatBannerInfo(info);
  // The only raw line feed is the one that ends the file; the one inside the share text must have
  // been escaped.
  EXPECT_EQ(saved.find('\n'), saved.size() - 1);  // one line
  EXPECT_TRUE(nlohmann::json::accept(saved));
  EXPECT_NE(saved.find("\\u0001"), std::string::npos);
  auto loaded = ParseBannerInfo(saved);
  EXPECT_EQ(*loaded, info);
  EXPECT_EQ(FormatBannerInfo(*loaded), saved);
}

TEST(BannerCatalog, DocumentReadingRules) {
  // Nulls take no index; keys keep document order; missing members read as empty or none.
  auto info = ParseBannerInfo(R"({"banners": {"cacheId": "v2", "list": [null,
      {"pl": {"media_url": "p"}, "*": {"action_url": "a"}}, null, {"*": {}}]}})");
  // Of the four list elements two are null, so the app written second has index 0 and the one
  // written fourth has index 1. These indexes also name the picture folders.
  ASSERT_EQ(info->list.size(), 2u);
  EXPECT_EQ(info->cacheId, "v2");
  // An absent share is no value, unlike a share with an empty url; a caller can tell the two
  // apart.
  EXPECT_FALSE(info->share.has_value());
  ASSERT_EQ(info->list[0].entries().size(), 2u);
  EXPECT_EQ(info->list[0].entries()[0].first, "pl");
  // The entry gives only media_url, so its link reads as empty text.
  EXPECT_EQ(*info->list[0].Find("pl"), (Banner{"p", ""}));
  EXPECT_EQ(*info->list[0].Find("*"), (Banner{"", "a"}));
  EXPECT_EQ(*info->list[1].Find("*"), (Banner{"", ""}));

  info = ParseBannerInfo(R"({"share": {"url": "see banners"}})");
  EXPECT_EQ(info->share, "see banners");
  EXPECT_EQ(info->cacheId, "");
  EXPECT_TRUE(info->list.empty());
}

TEST(BannerCatalog, HostileOrMalformedDocumentsGiveTheEmptyCatalogue) {
  // The cases cover cut-off text, repeated keys at several depths, values of the wrong type and
  // bytes that are not UTF-8. Several hold a usable "cacheId": "a", which must not survive in the
  // result.
  const char* cases[] = {
      "",
      "not json",
      "{\"banners\": {\"cacheId\": \"x\", \"list\": [",
      R"({"banners": {"cacheId": "a", "cacheId": "b", "list": []}})",
      R"({"banners": {"cacheId": "a", "list": [{"*": {"media_url": "m"}, "*": {"media_url": "n"}}]}})",
      R"({"banners": {"cacheId": "a", "list": []}, "banners": {"cacheId": "b"}})",
      R"({"banners": {"cacheId": "a", "list": [{"*": {"media_url": "m", "media_url": "n"}}]}})",
      R"({"banners": {"cacheId": 7, "list": []}})",
      R"({"banners": {"cacheId": "a", "list": {"0": {}}}})",
      R"({"banners": {"cacheId": "a", "list": [42]}})",
      R"({"banners": {"cacheId": "a", "list": ["*"]}})",
      R"({"banners": {"cacheId": "a", "list": [[{"*": {}}]]}})",
      R"({"banners": {"cacheId": "a", "list": [{"*": "http://x"}]}})",
      R"({"banners": {"cacheId": "a", "list": [{"*": {"media_url": ["x"]}}]}})",
      R"({"banners": "banners"})",
      R"(["banners"])",
      R"({"banners": {"cacheId": "a", "list": []}, "share": "text"})",
      R"({"banners": {"cacheId": "a", "list": []}, "share": {"url": 1}})",
      "{\"banners\": {\"cacheId\": \"\xff\xfe\", \"list\": []}}",
  };
  for (const char* text : cases) {
    auto info = ParseBannerInfo(text);
    // Failure is shown by an empty catalogue, never by a null pointer in these cases, so the
    // comparison below can dereference it.
    ASSERT_NE(info, nullptr) << text;
    EXPECT_EQ(*info, BannerInfo{}) << text;
  }
  // Deep nesting must neither crash nor be taken as a catalogue.
  std::string deep = "{\"banners\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
  EXPECT_EQ(*ParseBannerInfo(deep), BannerInfo{});
}

}  // namespace
