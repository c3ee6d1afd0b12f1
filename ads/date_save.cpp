/*
 * Moves a moment between three forms: JSON text, six integers and a count of seconds on the wall
 * clock. Reading goes through FromJson, IsValid and then From, which makes no check of its own;
 * writing goes through ToDateSave and ToJson. The clock builds its result from the same six
 * integers, so stored and present times can be compared directly.
 */
#include "ads/date_save.h"

#include <ctime>
#include <nlohmann/json.hpp>

namespace {

std::chrono::year_month_day Date(const DateSave& d) {
  return std::chrono::year{d.year} / std::chrono::month{static_cast<unsigned>(d.month)} /
         std::chrono::day{static_cast<unsigned>(d.day)};
}

std::function<LocalDateTime()>& Source() {
  // A static inside the function is made on first use, so it exists even if another file's static
  // initialiser sets the clock.
  static std::function<LocalDateTime()> source;
  return source;
}

}  // namespace

std::string DateSave::ToJson() const {
  // The ordered type keeps the members as inserted; the plain json type would sort them by name
  // and put "day" first.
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
  } members[] = {{"year", &d.year}, {"month", &d.month},   {"day", &d.day},
                 {"hour", &d.hour}, {"minute", &d.minute}, {"second", &d.second}};
  for (const Member& m : members) {
    auto it = doc.find(m.name);
    if (it == doc.end()) continue;
    if (!it->is_number_integer()) return std::nullopt;
    const int64_t v = it->get<int64_t>();
    // The value is read in 64 bits and checked before narrowing: 3000000000 is refused instead of
    // wrapping to a negative number.
    if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
    *m.field = static_cast<int32_t>(v);
  }
  return d;
}

bool DateSave::IsValid() const {
  // Month and day first: the calendar types hold them unsigned.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return false;
  // The ranges above let 31 April and 29 February 2023 through; the calendar check refuses them.
  if (!Date(*this).ok()) return false;
  return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
}

LocalDateTime LocalDateTime::From(const DateSave& d) {
  using namespace std::chrono;
  return LocalDateTime(local_days{Date(d)} + hours{d.hour} + minutes{d.minute} + seconds{d.second});
}

DateSave LocalDateTime::ToDateSave() const {
  using namespace std::chrono;
  // Rounds down to midnight, leaving the time of day: 90061 seconds is day 1 plus 3661 seconds, or
  // 1970-01-02 01:01:01. Rounding down also keeps the remainder from being negative before 1970.
  const local_days day = floor<days>(m_time);
  const year_month_day date{day};
  const hh_mm_ss time{m_time - day};
  DateSave d;
  d.year = static_cast<int32_t>(date.year());
  d.month = static_cast<int32_t>(static_cast<unsigned>(date.month()));
  d.day = static_cast<int32_t>(static_cast<unsigned>(date.day()));
  d.hour = static_cast<int32_t>(time.hours().count());
  d.minute = static_cast<int32_t>(time.minutes().count());
  d.second = static_cast<int32_t>(time.seconds().count());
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
