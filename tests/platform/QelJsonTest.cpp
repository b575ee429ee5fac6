/*
 * Checks the conversion between records and JSON text, and the object type that keeps its keys in
 * order. The to_json and from_json functions sit in the same namespace as their records because
 * nlohmann finds them by argument-dependent lookup. A failed read comes back as an empty optional,
 * with the reason going to the caller's slot or, without one, to the log.
 */
#include "platform/QelJson.h"
#include "platform/QelJsonObject.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace platform_testing {

// A record as the SDK's answers look: a nested optional record and members of every kind.
struct Point {
  std::string name;
  std::int64_t when = 0;
  bool operator==(const Point&) const = default;
};
struct Answer {
  bool succeed = false;
  int code = 0;
  std::string codeMsg;
  std::optional<Point> data;
};

// Builds ordered_json, which keeps the members in the order written here.
void to_json(nlohmann::ordered_json& json, const Point& point) { json = {{"name", point.name}, {"when", point.when}}; }
void from_json(const nlohmann::json& json, Point& point) {
  Quenor::ReadMember(json, "name", point.name);
  Quenor::ReadMember(json, "when", point.when);
}
void from_json(const nlohmann::json& json, Answer& answer) {
  Quenor::ReadMember(json, "succeed", answer.succeed);
  Quenor::ReadMember(json, "code", answer.code);
  Quenor::ReadMember(json, "codeMsg", answer.codeMsg);
  // Absent and null both leave data empty, while {} gives a Point with its defaults. A value such
  // as 7 goes on to get<Point>() and fails there.
  const auto data = json.find("data");
  if (data != json.end() && !data->is_null()) answer.data = data->get<Point>();
}

namespace {

using Quenor::QelJson;
using Quenor::QelJsonObject;

TEST(QelJson, ARecordRoundTripsWithItsMemberNames) {
  // The number does not fit 32 bits, so the round trip also shows that when keeps its full width.
  const Point point{"终点", 1693370000123};
  const std::string text = QelJson::ToJson(point);
  EXPECT_EQ(text, R"({"name":"终点","when":1693370000123})");
  EXPECT_EQ(QelJson::FromJson<Point>(text), point);
}

TEST(QelJson, AbsentMembersKeepTheirDefaultsAndWrongKindsFail) {
  const struct {
    const char* text;
    bool reads;
    bool hasData;
  } cases[] = {
      {R"({"succeed":true,"code":0,"codeMsg":"ok","data":{"name":"1.2.3.4"}})", true, true},
      {R"({"data":null})", true, false},
      {R"({})", true, false},
      {R"({"extra":[1,2],"data":{}})", true, true},
      {R"({"succeed":"yes"})", false, false},
      {R"({"data":{"when":"soon"}})", false, false},
      {R"({"data":7})", false, false},
      {R"([1,2,3])", false, false},
      {R"(not json)", false, false},
      {R"()", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string why;
    const auto read = QelJson::FromJson<Answer>(c.text, &why);
    EXPECT_EQ(read.has_value(), c.reads);
    // The slot is filled exactly when the read fails, so an empty reason means success.
    EXPECT_EQ(why.empty(), c.reads);
    if (read) {
      EXPECT_EQ(read->data.has_value(), c.hasData);
    }
  }
}

TEST(QelJson, AFailedReadWithoutAnErrorSlotIsLogged) {
  engine::log::Capture lines(engine::log::Level::Warn);
  EXPECT_FALSE(QelJson::FromJson<Point>("{\"name\":3}"));
  ASSERT_EQ(lines.lines().size(), 1u);
  EXPECT_NE(lines.lines()[0].message.find("[QelJson]"), std::string::npos);
}

TEST(QelJson, BrokenUtf8IsReplacedNotFatal) {
  // The literal is split before the b because a hex escape swallows the hex digits that follow it.
  // Each of the two bad bytes becomes U+FFFD, which is EF BF BD in UTF-8.
  const Point point{std::string("a\xff\xfe" "b"), 0};
  EXPECT_EQ(QelJson::ToJson(point), "{\"name\":\"a\xEF\xBF\xBD\xEF\xBF\xBD" "b\",\"when\":0}");
}

TEST(QelJsonObject, KeepsKeysInTheOrderTheyWereFirstSet) {
  QelJsonObject object;
  // Setting z again replaces its value but leaves it in first place, so four calls make three
  // keys.
  object.Set("z", 1).Set("a", "text").Set("m", nlohmann::ordered_json::array({1, 2.5, true})).Set("z", 2);
  EXPECT_EQ(object.ToJson(), R"({"z":2,"a":"text","m":[1,2.5,true]})");
  EXPECT_EQ(object.Count(), 3u);
  ASSERT_TRUE(object.Get("a"));
  EXPECT_EQ(*object.Get("a"), "text");
  EXPECT_FALSE(object.ContainsKey("b"));
  EXPECT_TRUE(object.Remove("a"));
  // Remove() tells whether the key was there, so the second call answers false.
  EXPECT_FALSE(object.Remove("a"));

  const auto back = QelJsonObject::FromJson(R"({"b":{"c":null},"a":0.1})");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->ToJson(), R"({"b":{"c":null},"a":0.1})");
}

TEST(QelJsonObject, TextThatIsNoObjectIsRefused) {
  engine::log::Capture lines(engine::log::Level::Warn);
  // Mixes valid JSON of other kinds, such as [] and 3, with text that does not parse, such as a
  // lone brace. Each refusal logs one line.
  for (const char* text : {"[]", "3", "\"x\"", "{", ""}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(QelJsonObject::FromJson(text));
  }
  EXPECT_EQ(lines.lines().size(), 5u);
}

}  // namespace
}  // namespace platform_testing
