#include "ads/date_save.h"

#include <ctime>
#include <nlohmann/json.hpp>

namespace {

// Days from 0001-01-01 in the proleptic Gregorian calendar.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 306;  // 0001-01-01 is day 0
}

void CivilFromDays(int64_t z, int32_t* y, int32_t* m, int32_t* d) {
  z += 306;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t dd = doy - (153 * mp + 2) / 5 + 1;
  const int64_t mm = mp + (mp < 10 ? 3 : -9);
  *y = static_cast<int32_t>(yoe + era * 400 + (mm <= 2));
  *m = static_cast<int32_t>(mm);
  *d = static_cast<int32_t>(dd);
}

int DaysInMonth(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0)) return 29;
  return days[m - 1];
}

std::function<LocalDateTime()>& Source() {
  static std::function<LocalDateTime()> source;
  return source;
}

}  // namespace

std::string DateSave::ToJson() const {
  nlohmann::ordered_json j;
  j["year"] = year;
  j["month"] = month;
  j["day"] = day;
  j["hour"] = hour;
  j["minute"] = minute;
  j["second"] = second;
  return j.dump();
}

std::optional<DateSave> DateSave::FromJson(std::string_view json) {
  nlohmann::json doc = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
  if (!doc.is_object()) return std::nullopt;
  DateSave d;
  struct Member {
    const char* name;
    int32_t* field;
  } members[] = {{"year", &d.year},   {"month", &d.month},   {"day", &d.day},
                 {"hour", &d.hour},   {"minute", &d.minute}, {"second", &d.second}};
  for (const Member& m : members) {
    auto it = doc.find(m.name);
    if (it == doc.end()) continue;
    if (!it->is_number_integer()) return std::nullopt;
    const int64_t v = it->get<int64_t>();
    if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
    *m.field = static_cast<int32_t>(v);
  }
  return d;
}

bool DateSave::IsValid() const {
  if (year < 1 || year > 9999 || month < 1 || month > 12) return false;
  if (day < 1 || day > DaysInMonth(year, month)) return false;
  return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
}

LocalDateTime LocalDateTime::From(const DateSave& d) {
  return LocalDateTime(DaysFromCivil(d.year, d.month, d.day) * 86400 + d.hour * 3600 + d.minute * 60 + d.second);
}

DateSave LocalDateTime::ToDateSave() const {
  DateSave d;
  int64_t days = m_seconds / 86400;
  int64_t rest = m_seconds % 86400;
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  CivilFromDays(days, &d.year, &d.month, &d.day);
  d.hour = static_cast<int32_t>(rest / 3600);
  d.minute = static_cast<int32_t>(rest / 60 % 60);
  d.second = static_cast<int32_t>(rest % 60);
  return d;
}

LocalDateTime AdsClock::Now() {
  if (Source()) return Source()();
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  DateSave d;
  d.year = local.tm_year + 1900;
  d.month = local.tm_mon + 1;
  d.day = local.tm_mday;
  d.hour = local.tm_hour;
  d.minute = local.tm_min;
  d.second = local.tm_sec > 59 ? 59 : local.tm_sec;  // a leap second counts as :59
  return LocalDateTime::From(d);
}

void AdsClock::SetSource(std::function<LocalDateTime()> source) { Source() = std::move(source); }
