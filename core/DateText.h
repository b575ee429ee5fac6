#pragma once
// Saved moments: a UTC time point in 100 ns ticks (so the earliest date, 0001-01-01, and the
// seven fractional digits of the saved text both fit), and its round-trip text
//   "2024-05-06T13:45:30.1234567Z"
// (ISO 8601 with seven fractional digits and the zone), the form every saved date uses.
#include <chrono>
#include <cstdint>
#include <optional>
#include <ratio>
#include <string>
#include <string_view>

namespace core {

using DateTicks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
using DateTime = std::chrono::time_point<std::chrono::system_clock, DateTicks>;

// 0001-01-01T00:00:00Z and 9999-12-31T23:59:59.9999999Z.
[[nodiscard]] DateTime earliestDate();
[[nodiscard]] DateTime latestDate();

// The moment at 00:00:00 UTC of its day.
[[nodiscard]] DateTime startOfDay(DateTime moment);

// Always UTC with "Z". Moments outside the years 1..9999 are clamped to them.
[[nodiscard]] std::string formatRoundTrip(DateTime moment);

// Reads "yyyy-MM-ddTHH:mm:ss", an optional fraction of 1 to 7 digits, then "Z", an offset
// "+hh:mm"/"-hh:mm" (turned into UTC), or nothing (taken as UTC). Anything else, a date that
// does not exist, or a result outside the years 1..9999, gives std::nullopt.
[[nodiscard]] std::optional<DateTime> parseRoundTrip(std::string_view text);

}  // namespace core
