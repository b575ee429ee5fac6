/*
 * Turns moments into fixed-width UTC text and back, counting in whole 100 ns ticks, so a moment
 * within the bounds comes back unchanged. The reader walks the text once with one shared cursor,
 * which digits and expect move only on success; the first mismatch ends the parse with nullopt.
 * Calendar and clock ranges are checked once the whole text is consumed, then the zone offset is
 * taken off and the result held to the bounds the writer clamps to.
 */
#include "core/DateText.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace core {

namespace {

using namespace std::chrono;

// Reads exactly `count` digits at `pos`.
std::optional<int> digits(std::string_view text, size_t& pos, size_t count) {
  if (pos + count > text.size()) return std::nullopt;
  int value = 0;
  for (size_t i = 0; i < count; ++i) {
    const char c = text[pos + i];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  pos += count;
  return value;
}

bool expect(std::string_view text, size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

}  // namespace

DateTime earliestDate() { return DateTime(sys_days(year{1} / January / 1).time_since_epoch()); }

DateTime latestDate() {
  return DateTime(sys_days(year{9999} / December / 31).time_since_epoch()) + days{1} - DateTicks{1};
}

DateTime startOfDay(DateTime moment) { return floor<days>(moment); }

std::string formatRoundTrip(DateTime moment) {
  // Keeps the year within four digits, so parseRoundTrip can read the text back.
  moment = std::clamp(moment, earliestDate(), latestDate());
  // floor rounds towards the past, so the time of day is never negative: one tick before 1970
  // gives 1969-12-31 and 23:59:59.9999999.
  const auto day = floor<days>(moment);
  const year_month_day date{day};
  const hh_mm_ss<DateTicks> time{moment - day};
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}Z", static_cast<int>(date.year()),
                     static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), time.hours().count(),
                     time.minutes().count(), time.seconds().count(), time.subseconds().count());
}

std::optional<DateTime> parseRoundTrip(std::string_view text) {
  size_t pos = 0;
  const auto y = digits(text, pos, 4);
  if (!y || !expect(text, pos, '-')) return std::nullopt;
  const auto mo = digits(text, pos, 2);
  if (!mo || !expect(text, pos, '-')) return std::nullopt;
  const auto d = digits(text, pos, 2);
  if (!d || !expect(text, pos, 'T')) return std::nullopt;
  const auto h = digits(text, pos, 2);
  if (!h || !expect(text, pos, ':')) return std::nullopt;
  const auto mi = digits(text, pos, 2);
  if (!mi || !expect(text, pos, ':')) return std::nullopt;
  const auto s = digits(text, pos, 2);
  if (!s) return std::nullopt;

  std::int64_t fraction = 0;
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    size_t count = 0;
    // Stops after seven digits; an eighth is then taken for the zone and refused.
    while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos])) && count < 7) {
      fraction = fraction * 10 + (text[pos] - '0');
      ++pos;
      ++count;
    }
    if (count == 0) return std::nullopt;
    // Scales a short fraction to ticks: ".5" reads as 5, and six more zeros make 5000000, half a
    // second.
    for (; count < 7; ++count) fraction *= 10;
  }

  minutes offset{0};
  if (pos < text.size()) {
    const char zone = text[pos++];
    if (zone == 'Z') {
      // UTC
    } else if (zone == '+' || zone == '-') {
      const auto oh = digits(text, pos, 2);
      if (!oh || !expect(text, pos, ':')) return std::nullopt;
      const auto om = digits(text, pos, 2);
      if (!om || *oh > 14 || *om > 59) return std::nullopt;
      offset = hours{*oh} + minutes{*om};
      if (zone == '-') offset = -offset;
    } else {
      return std::nullopt;
    }
  }
  if (pos != text.size()) return std::nullopt;

  const year_month_day date{year{*y}, month{static_cast<unsigned>(*mo)}, day{static_cast<unsigned>(*d)}};
  // year_month_day holds impossible dates such as 30 February without complaint, so ok() must run
  // before the conversion to days.
  if (*y < 1 || !date.ok() || *h > 23 || *mi > 59 || *s > 59) return std::nullopt;
  const DateTime local = DateTime(sys_days(date).time_since_epoch()) + hours{*h} + minutes{*mi} + seconds{*s} +
                         DateTicks{fraction};
  const DateTime utc = local - offset;
  // Tested after the shift, since an offset can push a valid local time out:
  // 0001-01-01T00:00:00+01:00 falls before the earliest date.
  if (utc < earliestDate() || utc > latestDate()) return std::nullopt;
  return utc;
}

}  // namespace core
