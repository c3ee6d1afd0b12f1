// The framework demo scene driven by the automation driver in a headless run of the app, with
// screenshots of the question dialog and of the start page.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/run_script.h"

using testsupport::ReadFile;
using testsupport::Shot;

namespace {
int Brightness(engine::Rgba c) { return c.r + c.g + c.b; }

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}
}  // namespace

TEST(FrameworkDemoScript, SlideSelfCopyAndDialogAnsweredByTheBackKey) {
  const testsupport::ScratchDir scratch;
  const std::filesystem::path& dir = scratch.path;

  const std::string script = testsupport::E2eScript("framework_demo.script", dir);
  ASSERT_FALSE(script.empty());
  const auto scriptPath = dir / "demo.script";
  std::ofstream(scriptPath) << script;

  const int status = testsupport::RunHeadless(dir, scriptPath, {"--demo", "framework"});
  EXPECT_EQ(status, 0);

  // One lesson page after the copy replaced the first one.
  const std::string tree = ReadFile(dir / "after_copy.json");
  EXPECT_EQ(Count(tree, "\"LESSON\""), 1u) << tree.substr(0, 400);

  auto question = Shot(dir / "question.png");
  auto start = Shot(dir / "start.png");
  ASSERT_TRUE(question && start);
  ASSERT_EQ(start->width(), 1080);
  ASSERT_EQ(start->height(), 1920);
  // The question dims the page beneath it.
  EXPECT_LT(Brightness(question->GetPixel(20, 20)), Brightness(start->GetPixel(20, 20)) - 150);
  // The bar (800 wide from x = 140, 660 from the top) is filled to 75: green at 60 %, grey at 95 %.
  const engine::Rgba filled = start->GetPixel(140 + 480, 660);
  const engine::Rgba empty = start->GetPixel(140 + 760, 660);
  EXPECT_GT(filled.g, filled.r + 60) << int(filled.r) << "," << int(filled.g) << "," << int(filled.b);
  EXPECT_LT(std::abs(empty.g - empty.r), 30) << int(empty.r) << "," << int(empty.g) << "," << int(empty.b);
}
