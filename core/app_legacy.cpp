// Conversion of the saves of older versions, run once by the profile start-up. The first format kept
// one learner's settings as preference entries; the second kept a list of learners as JSON in
// "/zapis.txt". Neither the entries nor the file are removed.
#include <algorithm>
#include <charconv>
#include <optional>

#include "core/app.h"
#include "engine/platform/application.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/player_prefs.h"
#include "engine/runtime/log.h"
#include "storage/file_io.h"
#include "storage/json_helper.h"

namespace {

using engine::PlayerPrefs;

constexpr size_t kMaxLegacyFileBytes = size_t(16) << 20;

std::vector<int32_t> OneToTen() {
  std::vector<int32_t> list;
  for (int32_t i = 1; i <= 10; ++i) list.push_back(i);
  return list;
}

std::string_view Trim(std::string_view s) {
  const char* space = " \t\r\n\v\f";
  size_t start = s.find_first_not_of(space);
  if (start == std::string_view::npos) return {};
  return s.substr(start, s.find_last_not_of(space) - start + 1);
}

// A piece of a first-format factor list: a decimal integer, white space around it allowed.
std::optional<int32_t> ParseFactor(std::string_view piece) {
  piece = Trim(piece);
  if (!piece.empty() && piece[0] == '+') piece.remove_prefix(1);
  int32_t value = 0;
  auto [end, err] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
  if (piece.empty() || err != std::errc() || end != piece.data() + piece.size()) return std::nullopt;
  return value;
}

// A first-format factor list ("2,3,,7,"). "brak" (also the default of a missing entry) means the
// numbers 1 to 10. Pieces that are not decimal integers, and numbers outside the factor values
// 0 to 300, are left out with a warning; a list left without any number becomes 1 to 10, so that the
// profile still gets a factor range.
std::vector<int32_t> ParseFactorList(const std::string& key, const std::string& text) {
  if (text == "brak") return OneToTen();
  std::vector<int32_t> list;
  bool dropped = false;
  size_t start = 0;
  while (start <= text.size()) {
    size_t comma = std::min(text.find(',', start), text.size());
    std::string_view piece(text.data() + start, comma - start);
    if (!piece.empty()) {
      std::optional<int32_t> value = ParseFactor(piece);
      if (value && *value >= 0 && *value <= App::MAX_FACTOR_NUMBERS) {
        list.push_back(*value);
      } else {
        dropped = true;
      }
    }
    start = comma + 1;
  }
  if (dropped) engine::Debug::LogWarning("Legacy " + key + " \"" + text + "\": pieces that are not factors left out");
  if (list.empty()) {
    engine::Debug::LogWarning("Legacy " + key + " \"" + text + "\" holds no factor; using 1 to 10");
    return OneToTen();
  }
  return list;
}

}  // namespace

bool App::MigrateLegacySaves(std::vector<User>& migrated) {
  if (secondLegacySave == 1) {
    bool loadResult = false;
    std::vector<LegacyUser> records = LoadSecondLegacy(loadResult);
    if (loadResult) migrated = RewriteLegacyUsersToUsers(records);
  } else if (loadLegacySave == 1) {
    migrated = RewriteLegacyUsersToUsers({LoadFirstLegacy()});
  } else {
    return false;
  }
  // A record is written under its nick; one that the store would refuse as a file name (none, too
  // long, or one holding a path) gets the name of the profile at its position instead, so that
  // nothing is written outside the store and the converted profile is not lost.
  for (size_t i = 0; i < migrated.size(); ++i) {
    if (!storage::IsSafeFileName(migrated[i].nick.value_or(""))) {
      std::string name = UserName(static_cast<int32_t>(i) + 1);
      engine::Debug::LogWarning("Legacy profile " + std::to_string(i + 1) + " has no usable name; saved as " + name);
      migrated[i].nick = name;
    }
  }
  return true;
}

std::vector<LegacyUser> App::LoadSecondLegacy(bool& loadResult) {
  const std::string path = engine::Application::persistentDataPath() + "/zapis.txt";
  loadResult = true;

  std::vector<LegacyUser> records;
  bool read = false;
  std::string text, error;
  if (storage::PathTaken(path)) {
    // Read without blocking (a FIFO in its place cannot hold up the start-up) and up to a cap: the
    // older versions kept a handful of learners with about a hundred statistics each.
    if (engine::ReadFile(path, &text, &error, kMaxLegacyFileBytes)) {
      bool ok = false;
      records = JsonHelper::FromJson<LegacyUser>(text, &ok);
      read = ok;
      if (!ok) records.clear();
    } else {
      engine::Debug::LogWarning("Legacy save not read: " + error);
    }
  }
  if (!read) loadResult = false;

  secondLegacySave = 0;
  PlayerPrefs::SetInt("secondLegacySave", 0);

  if (!records.empty()) {
    loadLegacySave = PlayerPrefs::GetInt("loadLegacySave", 1);
    if (loadLegacySave == 1) records[0] = LoadFirstLegacy();
    for (LegacyUser& user : records) {
      if (user.maxFactor == 0) user.maxFactor = LEGACY_MAX_FACTOR_NUMBERS;
      if (AreUserSettingsInvalid(user)) ResetUserSettings(user);
    }
  } else {
    PlayerPrefs::SetInt("loadLegacySave", 0);
    loadResult = false;
  }
  return records;
}

LegacyUser App::LoadFirstLegacy() {
  LegacyUser user;
  user.nick = UserName(1);
  user.divisionSession = PlayerPrefs::GetInt("divisionSession", 1);
  user.multiplicationSession = PlayerPrefs::GetInt("multiplicationSession", 1);
  user.productRangeFrom = PlayerPrefs::GetInt("productRangeFrom", 1);
  user.productRangeTo = PlayerPrefs::GetInt("productRangeTo", 90000);
  user.testWrittenAnswer = GetBool("testWriteAnswer", "True");
  user.learnWrittenAnswer = PlayerPrefs::GetInt("learnWrittenAnswer", 20);
  user.timeForAnswer = static_cast<double>(PlayerPrefs::GetFloat("timeForAnswer", 15.0f));
  user.mode = PlayerPrefs::GetInt("mode", 1) != 0 ? 1 : 0;
  user.langCode = CurrentLanguage();
  user.firstFactorNumbers =
      ParseFactorList("firstFactorNumbersString", PlayerPrefs::GetString("firstFactorNumbersString", "brak"));
  user.secondFactorNumbers =
      ParseFactorList("secondFactorNumbersString", PlayerPrefs::GetString("secondFactorNumbersString", "brak"));

  loadLegacySave = 0;
  PlayerPrefs::SetInt("loadLegacySave", 0);
  return user;
}

std::vector<User> App::RewriteLegacyUsersToUsers(const std::vector<LegacyUser>& legacyUsers) {
  std::vector<User> users;
  users.reserve(legacyUsers.size());
  for (const LegacyUser& l : legacyUsers) {
    User u;
    u.nick = l.nick;
    u.langCode = l.langCode;
    u.testWrittenAnswer = l.testWrittenAnswer;
    u.additionalRange = l.additionalRange;
    u.mode = l.mode;
    u.productRangeTo = l.productRangeTo;
    u.productRangeFrom = l.productRangeFrom;
    u.divisionSession = l.divisionSession;
    u.multiplicationSession = l.multiplicationSession;
    u.learnWrittenAnswer = l.learnWrittenAnswer;
    u.timeForAnswer = l.timeForAnswer;
    u.maxFactor = l.maxFactor;

    // Factor A spans every chosen number of both lists. Numbers outside the factor values 0 to 300
    // would index past the series matrices later, so they do not count; with none left the range
    // keeps its constructor value 1 to 10. Factor B stays 1 to 10.
    std::optional<int32_t> lo, hi;
    for (const auto* list : {&l.firstFactorNumbers, &l.secondFactorNumbers}) {
      for (int32_t n : *list) {
        if (n < 0 || n > MAX_FACTOR_NUMBERS) continue;
        lo = lo ? std::min(*lo, n) : n;
        hi = hi ? std::max(*hi, n) : n;
      }
    }
    if (lo) {
      u.factorAMinValue = *lo;
      u.factorAMaxValue = *hi;
    }

    u.multiplicationSeries = IntMatrix(User::SERIES_SIZE, User::SERIES_SIZE);
    u.divisionSeries = IntMatrix(User::SERIES_SIZE, User::SERIES_SIZE);
    for (const OperationData& d : l.multiplication) {
      if (u.multiplicationSeries->Contains(d.firstFactor, d.secondFactor)) {
        (*u.multiplicationSeries)(d.firstFactor, d.secondFactor) = d.series;
      }
    }
    for (const OperationData& d : l.division) {
      if (u.divisionSeries->Contains(d.firstFactor, d.secondFactor)) {
        (*u.divisionSeries)(d.firstFactor, d.secondFactor) = d.series;
      }
    }
    users.push_back(std::move(u));
  }
  return users;
}

bool App::GetBool(const std::string& key, const std::string& defaultValue) {
  const std::string stored = PlayerPrefs::GetString(key, defaultValue);
  std::string_view text = Trim(stored);
  auto equalsIgnoringCase = [](std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
             return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
  };
  if (equalsIgnoringCase(text, "false")) return false;
  return true;  // "true", or no boolean word at all
}

bool App::AreUserSettingsInvalid(const LegacyUser& user) {
  return (user.productRangeFrom == 0 && user.productRangeTo == 0) || user.firstFactorNumbers.empty() ||
         user.secondFactorNumbers.empty() || user.divisionSession == 0 || user.multiplicationSession == 0;
}

void App::ResetUserSettings(LegacyUser& user) {
  user.testWrittenAnswer = true;
  user.additionalRange = false;
  user.mode = 1;
  user.productRangeTo = 90000;
  user.productRangeFrom = 1;
  user.divisionSession = 1;
  user.multiplicationSession = 1;
  user.learnWrittenAnswer = 20;
  user.timeForAnswer = 15;
  user.firstFactorNumbers = OneToTen();
  user.secondFactorNumbers = OneToTen();
  user.langCode = CurrentLanguage();
}
