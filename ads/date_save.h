// DateSave: a local date and time as stored in the preference "adsHideTime", and LocalDateTime, the
// wall-clock moment the advert manager compares (seconds precision, std::chrono's local time). Differences
// are taken on the wall clock, without time zones or daylight saving, as the stored text has none.
// AdsClock gives the present local time; tests set it.
#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

struct DateSave {
  int32_t year = 0;
  int32_t month = 0;
  int32_t day = 0;
  int32_t hour = 0;
  int32_t minute = 0;
  int32_t second = 0;

  // The engine serialiser's text: the six members in this order, no spaces.
  std::string ToJson() const;
  // Reads the serialiser's text: members missing from the object stay 0, unknown ones are ignored.
  // Empty when the text is not an object or a member is not a whole number in range.
  static std::optional<DateSave> FromJson(std::string_view json);
  // A real calendar date and time of day (years 1 to 9999).
  bool IsValid() const;
};

class LocalDateTime {
 public:
  LocalDateTime() = default;
  // `d` must be valid.
  static LocalDateTime From(const DateSave& d);
  DateSave ToDateSave() const;
  LocalDateTime AddSeconds(int64_t s) const { return LocalDateTime(m_time + std::chrono::seconds{s}); }
  // this - earlier, in days with fractions.
  double DaysSince(const LocalDateTime& earlier) const {
    return std::chrono::duration<double, std::chrono::days::period>(m_time - earlier.m_time).count();
  }
  friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;

 private:
  explicit LocalDateTime(std::chrono::local_seconds t) : m_time(t) {}
  // The default is 0001-01-01 00:00:00.
  std::chrono::local_seconds m_time{std::chrono::local_days{std::chrono::year{1} / std::chrono::January / 1}};
};

class AdsClock {
 public:
  // The present local date and time, to the second.
  static LocalDateTime Now();
  // Replaces the clock (tests); an empty function restores the system clock.
  static void SetSource(std::function<LocalDateTime()> source);
};
