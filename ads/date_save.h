// DateSave: a local date and time as stored in the preference "adsHideTime", and LocalDateTime, the
// wall-clock moment the advert manager compares (seconds precision). Differences are taken on the
// wall clock, without time zones or daylight saving, as the stored text has none.
// AdsClock gives the present local time; tests set it.
#pragma once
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
  LocalDateTime AddSeconds(int64_t s) const { return LocalDateTime(m_seconds + s); }
  // this - earlier, in days with fractions.
  double DaysSince(const LocalDateTime& earlier) const {
    return static_cast<double>(m_seconds - earlier.m_seconds) / 86400.0;
  }
  friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;

 private:
  explicit LocalDateTime(int64_t s) : m_seconds(s) {}
  int64_t m_seconds = 0;  // wall-clock seconds from 0001-01-01 00:00:00
};

class AdsClock {
 public:
  // The present local date and time, to the second.
  static LocalDateTime Now();
  // Replaces the clock (tests); an empty function restores the system clock.
  static void SetSource(std::function<LocalDateTime()> source);
};
