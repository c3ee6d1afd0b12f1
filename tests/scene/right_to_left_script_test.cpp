// A headless run of tests/e2e/right_to_left.script: with some progress stored, the main menu and the
// language screen are dumped in English, in Arabic and in English again, and the rectangles of the back
// button, the progress bar's fill and the progress label with its percentage must be mirrored about the
// page's middle in Arabic and where they were in English again.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/run_script.h"

namespace {
namespace fs = std::filesystem;
using nlohmann::json;
using Box = std::array<double, 4>;  // x, y, width, height in screen pixels

// The node at `path` (names below the roots, "/"-separated, the first match at each step).
const json* At(const json& tree, const std::vector<std::string>& path) {
  const json* level = &tree["roots"];
  const json* node = nullptr;
  for (const std::string& name : path) {
    node = nullptr;
    for (const json& c : *level) {
      if (c.value("name", "") == name) {
        node = &c;
        break;
      }
    }
    if (!node) return nullptr;
    level = &(*node)["children"];
  }
  return node;
}

std::optional<Box> BoxOf(const json& tree, const std::vector<std::string>& path) {
  const json* n = At(tree, path);
  if (!n || !n->contains("rect")) return std::nullopt;
  return (*n)["rect"].get<Box>();
}

const std::vector<std::string> kPages = {"Canvas", "GUI", "Pages"};
std::vector<std::string> OnPage(const std::string& page, std::vector<std::string> rest) {
  std::vector<std::string> p = kPages;
  p.push_back(page);
  p.insert(p.end(), rest.begin(), rest.end());
  return p;
}

struct RightToLeftScript : ::testing::Test {
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tt_rtl_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    scratch.path = pattern;
  }
  json Dump(const std::string& name) { return json::parse(testsupport::ReadFile(scratch.path / name), nullptr, false); }
  testsupport::ScratchDir scratch;
};

// `ar` is `en` mirrored about the vertical line at `middle`.
void ExpectMirrored(const Box& en, const Box& ar, double middle, const std::string& what) {
  EXPECT_NEAR(ar[0], 2 * middle - (en[0] + en[2]), 1.0) << what;
  EXPECT_NEAR(ar[1], en[1], 1.0) << what;
  EXPECT_NEAR(ar[2], en[2], 1.0) << what;
  EXPECT_NEAR(ar[3], en[3], 1.0) << what;
}
}  // namespace

TEST_F(RightToLeftScript, ArabicMirrorsTheBackButtonTheProgressAndItsLabelAndEnglishRestoresThem) {
  // A first run writes the profiles; then a tenth of the multiplication questions is learned.
  const fs::path data = scratch.path / "data";
  ASSERT_EQ(testsupport::RunProgram({TT_TIMESTABLES_EXE, "--headless", "--frames", "2", "--data-dir", data.string()}), 0);
  const fs::path user = data / "UsersSave" / "DefaultUser.bin.gz";
  ASSERT_EQ(testsupport::RunTool({"profile", "dump", user.string()}, scratch.path / "profile.json"), 0);
  json profile = Dump("profile.json");
  ASSERT_TRUE(profile.is_object());
  for (int b = 1; b <= 10; ++b) profile["multiplicationSeries"]["cells"].push_back({3, b, 5});
  std::ofstream(scratch.path / "edited.json") << profile.dump();
  ASSERT_EQ(testsupport::RunTool({"profile", "write", (scratch.path / "edited.json").string(), user.string()},
                                 scratch.path / "w.txt"),
            0);

  const std::string script = testsupport::E2eScript("right_to_left.script", scratch.path);
  ASSERT_FALSE(script.empty());
  std::ofstream(scratch.path / "right_to_left.script") << script;
  std::ofstream(scratch.path / "settings.json") << R"({"adsSdk": {"delayMs": 20}})";
  ASSERT_EQ(testsupport::RunHeadless(scratch.path, scratch.path / "right_to_left.script",
                                     {"--settings", (scratch.path / "settings.json").string()}),
            0);

  const struct {
    const char* dump;
    std::vector<std::string> path;
  } parts[] = {
      {"languages", OnPage("JĘZYKI", {"ReturnBtn"})}, {"menu", OnPage("START", {"progressSlider", "Fill"})},
      {"menu", OnPage("START", {"progressSlider"})},  {"menu", OnPage("START", {"ProgressLabel"})},
      {"menu", OnPage("START", {"percent"})},
  };
  for (const auto& part : parts) {
    const std::string what = part.path.back();
    const json en = Dump(std::string(part.dump) + "_en.json"), ar = Dump(std::string(part.dump) + "_ar.json");
    const json again = Dump(std::string(part.dump) + "_en_again.json");
    const std::string page = part.path[kPages.size()];
    const std::optional<Box> screen = BoxOf(en, OnPage(page, {}));
    const std::optional<Box> e = BoxOf(en, part.path), a = BoxOf(ar, part.path), e2 = BoxOf(again, part.path);
    ASSERT_TRUE(screen && e && a && e2) << what;
    ExpectMirrored(*e, *a, (*screen)[0] + (*screen)[2] / 2, what);
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR((*e2)[i], (*e)[i], 1.0) << what;
  }

  // What a reader sees: the back arrow at the left in English and at the right in Arabic; the bar
  // filled a tenth from its left end, then from its right end; the percentage right of its label, then
  // left of it.
  const json en = Dump("menu_en.json"), ar = Dump("menu_ar.json");
  const Box backEn = *BoxOf(Dump("languages_en.json"), OnPage("JĘZYKI", {"ReturnBtn"}));
  const Box backAr = *BoxOf(Dump("languages_ar.json"), OnPage("JĘZYKI", {"ReturnBtn"}));
  const Box screen = *BoxOf(en, OnPage("START", {}));
  const double middle = screen[0] + screen[2] / 2;
  EXPECT_LT(backEn[0] + backEn[2], middle);
  EXPECT_GT(backAr[0], middle);
  const Box barEn = *BoxOf(en, OnPage("START", {"progressSlider"})),
            fillEn = *BoxOf(en, OnPage("START", {"progressSlider", "Fill"}));
  const Box fillAr = *BoxOf(ar, OnPage("START", {"progressSlider", "Fill"}));
  EXPECT_NEAR(fillEn[0], barEn[0], 1.0);
  EXPECT_NEAR(fillEn[2], barEn[2] * 0.1, 2.0);
  EXPECT_NEAR(fillAr[0] + fillAr[2], barEn[0] + barEn[2], 1.0);
  EXPECT_GT(BoxOf(en, OnPage("START", {"percent"}))->at(0), BoxOf(en, OnPage("START", {"ProgressLabel"}))->at(0));
  EXPECT_LT(BoxOf(ar, OnPage("START", {"percent"}))->at(0), BoxOf(ar, OnPage("START", {"ProgressLabel"}))->at(0));
}
