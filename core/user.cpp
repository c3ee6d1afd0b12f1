/*
 * Starts from the constructor values and clears the flag and ranges they preset; a new preset
 * needs a line here.
 */
#include "core/user.h"

User User::Blank() {
  User u;
  u.showCubes = false;
  u.factorAMinValue = 0;
  u.factorAMaxValue = 0;
  u.factorBMinValue = 0;
  u.factorBMaxValue = 0;
  u.numbersRangeFrom = 0;
  u.numbersRangeTo = 0;
  return u;
}
