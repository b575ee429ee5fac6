/*
 * Checks UTF-8 decoding with a table of named byte strings, then encoding with a round trip.
 * Malformed input is expected to yield replacement characters and decoding to go on after it.
 */
#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

namespace {

using engine::text::decodeUtf8;

struct Case {
  const char* name;
  std::string bytes;
  std::u32string expected;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class TextUtf8Decode : public ::testing::TestWithParam<Case> {};

// Runs once for each table row below.
TEST_P(TextUtf8Decode, Table) { EXPECT_EQ(decodeUtf8(GetParam().bytes), GetParam().expected); }

// The replacement character, expected wherever bytes do not form a scalar value.
const char32_t R = 0xFFFD;

// A second byte outside the range its lead allows ends the sequence at once, so the lead and the
// leftover continuation bytes are replaced one by one: ED A0 80 gives three. Literals such as
// "a\x80" "b" are split because a hex escape would otherwise swallow the following letter. The
// names become test names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Text, TextUtf8Decode,
    ::testing::Values(
        Case{"ascii", "ab c", U"ab c"},
        Case{"empty", "", U""},
        Case{"two_byte", "\xC3\xA9", U"\u00E9"},
        Case{"chinese", "\xE4\xB8\xAD\xE6\x96\x87", U"中文"},
        Case{"four_byte", "\xF0\x9F\x8E\xB5", U"\U0001F3B5"},
        Case{"max_scalar", "\xF4\x8F\xBF\xBF", U"\U0010FFFF"},
        Case{"stray_continuation", "a\x80" "b", std::u32string{U'a', R, U'b'}},
        Case{"overlong_two", "\xC0\xAF", std::u32string{R, R}},
        Case{"overlong_three", "\xE0\x80\xAF", std::u32string{R, R, R}},
        Case{"surrogate", "\xED\xA0\x80", std::u32string{R, R, R}},
        Case{"past_max", "\xF4\x90\x80\x80", std::u32string{R, R, R, R}},
        Case{"invalid_lead", "\xFF" "a", std::u32string{R, U'a'}},
        // A cut sequence is one U+FFFD, and the byte that broke it starts afresh.
        Case{"truncated_then_ascii", "\xE4\xB8" "a", std::u32string{R, U'a'}},
        Case{"truncated_at_end", "a\xF0\x9F\x8E", std::u32string{U'a', R}},
        Case{"lead_after_lead", "\xE4\xE4\xB8\xAD", std::u32string{R, U'中'}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextUtf8, EncodeRoundTripsAndReplacesNonScalars) {
  const std::u32string text = U"Lane 节拍 \U0001F3B5";
  EXPECT_EQ(decodeUtf8(engine::text::encodeUtf8(text)), text);
  // A surrogate and a value past U+10FFFF are each encoded as U+FFFD, bytes EF BF BD.
  EXPECT_EQ(engine::text::encodeUtf8(std::u32string{0xD800, 0x110000}), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
