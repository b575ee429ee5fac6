/*
 * Pins down the text form of dates: formatting, parsing back, refusal of malformed text, and
 * cutting to midnight. Expected instants are built by at() from calendar fields, so the parser is
 * checked against std::chrono and not against the formatter.
 */
#include "core/DateText.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace std::chrono;
using core::DateTicks;
using core::DateTime;

// Adds the parts to midnight of the date without range checks, so hours{25} would roll into the
// next day.
DateTime at(year_month_day date, hours h = hours{0}, minutes m = minutes{0}, seconds s = seconds{0},
            DateTicks ticks = DateTicks{0}) {
  return DateTime(sys_days(date)) + h + m + s + ticks;
}

TEST(DateText, FormatsWithSevenDigitsAndZ) {
  EXPECT_EQ(core::formatRoundTrip(at(year{2024} / May / 6, hours{13}, minutes{45}, seconds{30}, DateTicks{1234567})),
            "2024-05-06T13:45:30.1234567Z");
  EXPECT_EQ(core::formatRoundTrip(core::earliestDate()), "0001-01-01T00:00:00.0000000Z");
  EXPECT_EQ(core::formatRoundTrip(core::latestDate()), "9999-12-31T23:59:59.9999999Z");
  EXPECT_EQ(core::formatRoundTrip(at(year{1969} / December / 31, hours{23})), "1969-12-31T23:00:00.0000000Z");
}

TEST(DateText, ParsesWhatItFormatsAndOtherRoundTripForms) {
  struct Case {
    const char* text;
    DateTime expected;
  };
  // An offset is subtracted to reach UTC: 01:00 at +08:00 is 17:00 the day before, and 23:30 at
  // -02:30 is 02:00 the day after. Text without Z or offset counts as UTC, and ".5" means
  // 5'000'000 ticks.
  const Case cases[] = {
      {"2024-05-06T13:45:30.1234567Z", at(year{2024} / May / 6, hours{13}, minutes{45}, seconds{30}, DateTicks{1234567})},
      {"2024-05-06T13:45:30Z", at(year{2024} / May / 6, hours{13}, minutes{45}, seconds{30})},
      {"2024-05-06T13:45:30.5", at(year{2024} / May / 6, hours{13}, minutes{45}, seconds{30}, DateTicks{5'000'000})},
      {"2024-05-06T01:00:00.0000000+08:00", at(year{2024} / May / 5, hours{17})},
      {"2024-05-06T23:30:00.0000000-02:30", at(year{2024} / May / 7, hours{2})},
      {"2024-02-29T00:00:00.0000000Z", at(year{2024} / February / 29)},
      {"0001-01-01T00:00:00.0000000", core::earliestDate()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(core::parseRoundTrip(c.text), c.expected);
  }
}

TEST(DateText, RefusesAnythingElse) {
  // The +01:00 row is well formed, but its UTC instant falls an hour before earliestDate().
  for (const char* bad : {"", "yesterday", "2024-05-06", "2024-05-06 13:45:30Z", "2024-13-01T00:00:00Z",
                          "2023-02-29T00:00:00Z", "2024-05-06T24:00:00Z", "2024-05-06T13:60:00Z",
                          "2024-05-06T13:45:30.Z", "2024-05-06T13:45:30.12345678Z", "2024-05-06T13:45:30+8",
                          "2024-05-06T13:45:30Zjunk", "0000-01-01T00:00:00Z", "0001-01-01T00:00:00+01:00",
                          "2024-5-6T13:45:30Z"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(core::parseRoundTrip(bad), std::nullopt);
  }
}

TEST(DateText, StartOfDayCutsTheTimeOfDay) {
  EXPECT_EQ(core::startOfDay(at(year{2024} / May / 6, hours{23}, minutes{59})), at(year{2024} / May / 6));
  // 1900 lies before the 1970 epoch, where rounding toward zero would give March 2; the cut has to
  // round down.
  EXPECT_EQ(core::startOfDay(at(year{1900} / March / 1, hours{5})), at(year{1900} / March / 1));
}

}  // namespace
