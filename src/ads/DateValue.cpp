/*
 * Converts between system time and local-time ticks by shifting the epoch and applying the local
 * UTC offset, and checks stored tick text before it is used.
 */
#include "ads/DateValue.h"

#include <charconv>
#include <ctime>

namespace fp {
namespace {

// Seconds east of UTC at that moment, summer time included; 0 if the conversion fails, which
// treats local time as UTC.
long LocalOffsetSeconds(std::time_t at) {
  std::tm local{};
  if (!localtime_r(&at, &local)) return 0;
  return local.tm_gmtoff;
}

}  // namespace

int64_t DateValue::FromTime(std::chrono::system_clock::time_point t) {
  using namespace std::chrono;
  const int64_t unixTicks = duration_cast<duration<int64_t, std::ratio<1, kTicksPerSecond>>>(t.time_since_epoch()).count();
  // At UTC+2 the offset is 7200 s, so 72,000,000,000 ticks are added here and ToTime takes 7200 s
  // off again.
  const int64_t offset = LocalOffsetSeconds(system_clock::to_time_t(t)) * kTicksPerSecond;
  return unixTicks + offset + kUnixEpochTicks;
}

std::chrono::system_clock::time_point DateValue::ToTime(int64_t ticks) {
  using namespace std::chrono;
  using Ticks = duration<int64_t, std::ratio<1, kTicksPerSecond>>;
  const auto asUtc = system_clock::time_point(duration_cast<system_clock::duration>(Ticks(ticks - kUnixEpochTicks)));
  const int64_t offset = LocalOffsetSeconds(system_clock::to_time_t(asUtc));
  return asUtc - seconds(offset);
}

std::optional<int64_t> DateValue::Parse(std::string_view text) {
  int64_t v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The whole text must be digits: "12x" stops early and is refused. A minus sign gets through
  // here and is caught by the range test below.
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  if (v < 0 || v > kMaxTicks) return std::nullopt;  // outside years 1 to 9999
  return v;
}

}  // namespace fp
