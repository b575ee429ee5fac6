/*
 * Checks how raw header lines become fields, which lines are refused, and that lookup ignores
 * case.
 */
#include "engine/net/HttpHeaders.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(HttpHeaders, ParsesRawLinesAndFindsFieldsWhateverTheCase) {
  HttpHeaders headers;
  EXPECT_TRUE(headers.addRawLine("Content-Type:  audio/mpeg \r\n"));
  EXPECT_TRUE(headers.addRawLine("Set-Cookie: a=1\r\n"));
  // Only the first colon separates name from value; later ones belong to the value.
  EXPECT_TRUE(headers.addRawLine("set-cookie: b=2: with colon\r\n"));
  EXPECT_TRUE(headers.addRawLine("X-Empty:\r\n"));
  EXPECT_FALSE(headers.addRawLine("\r\n"));
  EXPECT_FALSE(headers.addRawLine("no colon here\r\n"));
  EXPECT_FALSE(headers.addRawLine(": no name\r\n"));
  EXPECT_FALSE(headers.addRawLine("Bad Name: x\r\n"));

  // Refused lines add nothing, and repeated names stay separate fields.
  EXPECT_EQ(headers.size(), 4u);
  EXPECT_EQ(headers.find("CONTENT-TYPE"), "audio/mpeg");
  // A present but empty value differs from a missing field, which gives no value at all.
  EXPECT_EQ(headers.find("x-empty"), "");
  EXPECT_EQ(headers.findAll("Set-Cookie"), (std::vector<std::string_view>{"a=1", "b=2: with colon"}));
  EXPECT_FALSE(headers.find("Content-Typ"));
}

}  // namespace
}  // namespace engine
