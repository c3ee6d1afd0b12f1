/*
 * Checks that a LogCapture keeps the lines logged while it lives, in order, with their level and
 * text.
 */
#include <gtest/gtest.h>

#include "engine/runtime/log.h"

TEST(Log, CaptureSeesLinesWithLevel) {
  engine::LogCapture cap;
  engine::Debug::Log("a");
  engine::Debug::LogWarning("b");
  engine::Debug::LogError("c");
  auto lines = cap.Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1].level, engine::LogLevel::Warning);
  EXPECT_EQ(lines[2].text, "c");
  EXPECT_TRUE(cap.Contains("b"));
}
