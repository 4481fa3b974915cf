#pragma once
// DateValue: a local date and time as one signed 64-bit number, the form the first-start date
// "StartDate" is kept in: 100-nanosecond ticks since 0001-01-01 00:00 local time.
//
//   DateValue::FromTime(now)   638712345678901234
//   DateValue::DaysBetween(a, b)   elapsed days from a to b, fractional
#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

namespace fp {

class DateValue {
 public:
  DateValue() = delete;
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerDay = kTicksPerSecond * 86'400;
  // Ticks from 0001-01-01 to 1970-01-01.
  static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
  // The last tick of the year 9999.
  static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;

  static int64_t FromTime(std::chrono::system_clock::time_point t);
  // The instant of a value read back (the local offset of that instant applied).
  static std::chrono::system_clock::time_point ToTime(int64_t ticks);
  // A plain decimal integer from 0 to kMaxTicks, or nothing.
  static std::optional<int64_t> Parse(std::string_view text);
  static double DaysBetween(int64_t from, int64_t to) {
    return static_cast<double>(to - from) / static_cast<double>(kTicksPerDay);
  }
};

}  // namespace fp
