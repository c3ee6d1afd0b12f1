/*
 * Checks reading and writing a list of records wrapped in an object under the key "Items".
 * FromJson and ToJson handle the wrapper and reach each record through the from_json and to_json
 * overloads below, which the JSON library finds by argument type. Two levels of failure are kept
 * apart: a bad member leaves its default and the read succeeds, while a bad wrapper or a
 * non-object item fails the whole document.
 */
#include "storage/json_helper.h"

#include <gtest/gtest.h>

#include "storage/json_fields.h"

namespace {

struct Entry {
  int32_t a = 0;
  double t = 0;
  bool f = false;
  std::string s;
  std::vector<int32_t> list;
};

// Each Read touches only its own member, so one unusable value does not stop the rest. In a list,
// unusable elements are dropped: [1, "no", 2] gives {1, 2}.
void from_json(const nlohmann::json& j, Entry& e) {
  json_fields::Read(j, "a", e.a);
  json_fields::Read(j, "t", e.t);
  json_fields::Read(j, "f", e.f);
  json_fields::Read(j, "s", e.s);
  json_fields::Read(j, "list", e.list);
}

// The keys must match those in from_json, or the round trip would lose members.
void to_json(nlohmann::json& j, const Entry& e) {
  j = nlohmann::json{{"a", e.a}, {"t", e.t}, {"f", e.f}, {"s", e.s}, {"list", e.list}};
}

}  // namespace

TEST(JsonHelper, ReadsTheItemsOfTheWrapper) {
  bool ok = false;
  auto items = JsonHelper::FromJson<Entry>(
      R"({"Items": [{"a": 3, "t": 1.5, "f": true, "s": "x", "list": [1, "no", 2], "extra": 9}, {}]})", &ok);
  ASSERT_TRUE(ok);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].a, 3);
  EXPECT_EQ(items[0].t, 1.5);
  EXPECT_TRUE(items[0].f);
  EXPECT_EQ(items[0].s, "x");
  EXPECT_EQ(items[0].list, (std::vector<int32_t>{1, 2}));
  // Missing members keep their zero values.
  EXPECT_EQ(items[1].a, 0);
  EXPECT_TRUE(items[1].list.empty());

  auto empty = JsonHelper::FromJson<Entry>(R"({"Items": []})", &ok);
  EXPECT_TRUE(ok);
  EXPECT_TRUE(empty.empty());
}

TEST(JsonHelper, MembersOfTheWrongTypeOrRangeKeepTheirDefault) {
  bool ok = false;
  // 4294967296 is 2^32, beyond the range of int32_t.
  auto items = JsonHelper::FromJson<Entry>(
      R"({"Items": [{"a": "3", "t": "x", "f": 1, "s": 5}, {"a": 4294967296}, {"a": null}]})", &ok);
  ASSERT_TRUE(ok);
  for (const auto& e : items) {
    EXPECT_EQ(e.a, 0);
    EXPECT_EQ(e.t, 0);
    EXPECT_FALSE(e.f);
    EXPECT_EQ(e.s, "");
  }
}

TEST(JsonHelper, DocumentsWithoutItemsFail) {
  for (const char* doc :
       {"", "{", "[]", "{}", R"({"Items": 5})", R"({"Items": null})", R"({"Items": [1]})", R"({"items": []})"}) {
    // Starts true so that only a reported failure can turn it false.
    bool ok = true;
    std::string error;
    EXPECT_TRUE(JsonHelper::FromJson<Entry>(doc, &ok, &error).empty()) << doc;
    EXPECT_FALSE(ok) << doc;
    EXPECT_FALSE(error.empty()) << doc;
  }
}

TEST(JsonHelper, WritesCompactOrIndentedAndReadsBack) {
  std::vector<Entry> in(2);
  in[0].a = -7;
  in[0].t = 0.1;
  in[0].s = "ż";
  in[1].list = {5};
  EXPECT_EQ(JsonHelper::ToJson(std::vector<Entry>{}), R"({"Items":[]})");
  std::string compact = JsonHelper::ToJson(in);
  // Holds because no string in the data contains a space.
  EXPECT_EQ(compact.find(' '), std::string::npos);
  std::string pretty = JsonHelper::ToJson(in, true);
  EXPECT_NE(pretty.find("\n    \"Items\""), std::string::npos);
  for (const std::string& text : {compact, pretty}) {
    bool ok = false;
    auto back = JsonHelper::FromJson<Entry>(text, &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].a, -7);
    // Exact equality works because the library writes enough digits to restore the same double.
    EXPECT_EQ(back[0].t, 0.1);
    EXPECT_EQ(back[0].s, "ż");
    EXPECT_EQ(back[1].list, std::vector<int32_t>{5});
  }
}
