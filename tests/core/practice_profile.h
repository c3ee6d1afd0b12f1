// Helpers for tests of the question pool and answer evaluation: an App holding a profile with chosen
// ranges, set up without the profile store.
#pragma once
#include <cstdint>

#include "core/app.h"
#include "core/user.h"

struct Ranges {
  int32_t aMin, aMax, bMin, bMax;
};

// A new profile in `mode` with the given factor ranges, zero matrices and no additional range.
inline User PracticeProfile(Mode mode, Ranges r) {
  User u;
  u.nick = "DefaultUser";
  u.mode = static_cast<int32_t>(mode);
  u.productRangeFrom = 1;
  u.productRangeTo = App::MAX_RANGE;
  u.factorAMinValue = r.aMin;
  u.factorAMaxValue = r.aMax;
  u.factorBMinValue = r.bMin;
  u.factorBMaxValue = r.bMax;
  u.learnWrittenAnswer = 50;
  u.timeForAnswer = 15;
  u.multiplicationSeries = IntMatrix(User::SERIES_SIZE, User::SERIES_SIZE);
  u.divisionSeries = IntMatrix(User::SERIES_SIZE, User::SERIES_SIZE);
  return u;
}

inline User WithProductRange(User u, int32_t from, int32_t to) {
  u.additionalRange = true;
  u.productRangeFrom = from;
  u.productRangeTo = to;
  return u;
}

// Makes `profile` current and filters its questions, as the settings screens do after saving.
inline void UseProfile(App& app, const User& profile) {
  app.GetCurrentUserProfile() = profile;
  app.FilterAvailabeOperations();
}
