// The decimal pad's separator: given at once, or found from a source when first read.
#include "engine/platform/on_screen_keyboard.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(OnScreenKeyboardTest, ASeparatorSourceIsAskedOnceAndOnlyWhenRead) {
  int asked = 0;
  OnScreenKeyboard::SetDecimalSeparatorSource([&] {
    ++asked;
    return std::string(",");
  });
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(OnScreenKeyboard::decimalSeparator(), ",");
  EXPECT_EQ(OnScreenKeyboard::decimalSeparator(), ",");
  EXPECT_EQ(asked, 1);

  // The last call wins, of either kind: a separator given drops a source not asked yet, and the
  // other way round.
  OnScreenKeyboard::SetDecimalSeparatorSource([&] {
    ++asked;
    return std::string("?");
  });
  OnScreenKeyboard::SetDecimalSeparator(".");
  EXPECT_EQ(OnScreenKeyboard::decimalSeparator(), ".");
  OnScreenKeyboard::SetDecimalSeparatorSource([] { return std::string(","); });
  EXPECT_EQ(OnScreenKeyboard::decimalSeparator(), ",");
  EXPECT_EQ(asked, 1);
  OnScreenKeyboard::SetDecimalSeparator(".");
}

}  // namespace
}  // namespace engine
