/*
 * Checks the plain values the controller works with, without a scene or files: the defaults of a
 * new user, the text of a question, the numbers behind enums and limits, and the layout and bounds
 * of the matrix. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "core/app.h"
#include "core/operations.h"
#include "core/user.h"

TEST(Domain, FreshUserHasConstructorValues) {
  User u;
  EXPECT_FALSE(u.nick.has_value());
  EXPECT_TRUE(u.showCubes);
  EXPECT_EQ(u.factorAMinValue, 1);
  EXPECT_EQ(u.factorAMaxValue, 10);
  EXPECT_EQ(u.factorBMinValue, 1);
  EXPECT_EQ(u.factorBMaxValue, 10);
  EXPECT_EQ(u.numbersRangeFrom, 1);
  EXPECT_EQ(u.numbersRangeTo, 4);
  EXPECT_FALSE(u.multiplicationSeries.has_value());
  EXPECT_FALSE(u.divisionSeries.has_value());
  // Every other member is zero.
  User zero = User::Blank();
  // Only the members with a default other than 0 are set, so comparing whole users also catches a
  // further member that doesn't start at zero.
  zero.showCubes = true;
  zero.factorAMinValue = zero.factorBMinValue = 1;
  zero.factorAMaxValue = zero.factorBMaxValue = 10;
  zero.numbersRangeFrom = 1;
  zero.numbersRangeTo = 4;
  EXPECT_EQ(u, zero);
}

TEST(Domain, OperationsTextForm) {
  EXPECT_EQ(Operations(7, 8).ToString(), "First factor: 7, Second factor: 8");
  EXPECT_EQ(Operations(-1, 300).ToString(), "First factor: -1, Second factor: 300");
}

// Older saves hold mode and language as numbers, so renumbering an enum would change what they
// mean.
TEST(Domain, EnumValuesAndConstants) {
  EXPECT_EQ(static_cast<int>(Mode::DIVISION), 0);
  EXPECT_EQ(static_cast<int>(Mode::MULTIPLICATION), 1);
  EXPECT_EQ(static_cast<int>(LanguageCode::EN), 0);
  EXPECT_EQ(static_cast<int>(LanguageCode::PL), 3);
  EXPECT_EQ(static_cast<int>(LanguageCode::DK), 18);
  EXPECT_EQ(static_cast<int>(LanguageCode::UK), 30);
  EXPECT_EQ(App::MAX_RANGE, 90000);
  EXPECT_EQ(App::MIN_RANGE, 0);
  EXPECT_EQ(App::MAX_FACTOR_NUMBERS, 300);
  EXPECT_EQ(App::MAX_SERIES, 5);
  EXPECT_EQ(App::LEGACY_MAX_FACTOR_NUMBERS, 10);
  EXPECT_EQ(static_cast<int>(App::FactorType::B), 1);
  EXPECT_EQ(static_cast<int>(App::RangeValueType::Max), 1);
}

TEST(Domain, MatrixBounds) {
  IntMatrix m(301, 301);
  EXPECT_TRUE(m.Contains(300, 300));
  EXPECT_FALSE(m.Contains(301, 0));
  EXPECT_FALSE(m.Contains(0, -1));
  m(2, 3) = 4;
  // Cells lie row by row: 2 * 301 + 3 = 605.
  EXPECT_EQ(m.cells()[2 * 301 + 3], 4);
  // Outside the bounds Get gives 0 and touches no cell.
  EXPECT_EQ(m.Get(400, 3), 0);
  IntMatrix empty;
  EXPECT_EQ(empty.rows(), 0);
  EXPECT_FALSE(empty.Contains(0, 0));
}
