/*
 * Builds a complete in-memory tables document and turns thrown TableExceptions into values that a
 * test can compare. Rows are written by hand, and their key maps are derived from them, so rows
 * and indexes agree until a test alters the returned json. A test usually takes the document,
 * changes what it needs, dumps it to text and builds a set from it. The tests quote ids, names and
 * row order from here, so changing a row can break them.
 */
#pragma once
// Small tables documents in the generator's layout, for tests that need full control of the
// rows and indexes, and a way to see which TableException a call throws.
#include "core/TableException.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>

namespace tables_test {

using nlohmann::json;

// A table as the content generator writes it: the rows, the int key column ("id", or "index"
// for Cars) and the "name" key, each mapping the key to the row's position.
inline json table(const json& rows, const std::string& intColumn = "id", const std::string& intField = "Id") {
  // Both start as objects, so a table without a key column still writes {} for it and not null.
  json intKeys = json::object();
  json stringKeys = json::object();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Json member names are text, so Id 70 in the first row becomes "70": 0. A row without the
    // field gets no entry but still counts as a position, and of two rows with the same key the
    // later one wins.
    if (rows[i].contains(intField)) intKeys[intColumn][std::to_string(rows[i][intField].get<long long>())] = i;
    if (rows[i].contains("Name")) stringKeys["name"][rows[i]["Name"].get<std::string>()] = i;
  }
  // Each pair starts with a string, which makes the json library read this list as an object.
  return {{"Data", rows}, {"IntKeys", intKeys}, {"StringKeys", stringKeys}};
}

// Every table, a few rows each. Cars rows are out of index order on purpose.
inline json fixtureDocument() {
  json doc = json::object();
  // json::array keeps the rows in an array even when there is one, as in many tables below; bare
  // braces around a single value can be taken for the value itself.
  doc["AAKey"] = table(json::array({{{"Id", 1}, {"Name", "US"}, {"UrlPath", "Assets/_A/Probe/US.txt"}, {"DefOrder", "US_default,US001"}},
                                    {{"Id", 2}, {"Name", "MX"}, {"UrlPath", "Assets/_A/Probe/MX.txt"}, {"DefOrder", "MX_default,MX001"}}}));
  // This row has no Name, so the table gets an id index and an empty StringKeys.
  doc["AwardGift"] = table(json::array({{{"Id", 1}, {"Key", "weap_gift_01"}, {"Finish", 3}, {"Idx", 1}}}));
  doc["PostData"] = table(json::array({{{"Id", 1}, {"Name", "night"}, {"BloomAmount", 0.8}, {"BloomDiffuse", 6.0},
                                        {"BloomThreshold", 0.9}, {"BloomSoftness", 0.5}, {"Contrast", 1.05},
                                        {"Brightness", 1.0}, {"Saturation", 1.1}, {"Exposure", 1.0}, {"Gamma", 1.0},
                                        {"Sharpness", 0.2}}}));
  doc["AwardConfig"] = table(json::array({{{"Id", 1}, {"Name", "coin_50"}, {"CoinNum", 50}}}));
  doc["WebUrlPath"] = table(json::array({{{"Id", 1}, {"Name", "US"}, {"Localpath", "https://cdn.test/US/json/"},
                                          {"Webpath", "https://cdn.test/US/web/"}}}));
  doc["localClip"] = table(json::array({{{"Id", 1}, {"Name", "US001_a.mp3"}, {"LoadPath", "Assets/_A/Music/US001_a.mp3"},
                                         {"InAALable", "US"}}}));
  // The columns match those of localClip on purpose for tests of row classes: only the class tells
  // the two apart.
  doc["localCover"] = table(json::array({{{"Id", 1}, {"Name", "US001_a.png"}, {"LoadPath", "Assets/_A/Cover/US001_a.png"},
                                          {"InAALable", "US"}}}));
  doc["localMusicJson"] = table(json::array({{{"Id", 1}, {"Name", "US001_a.json"}, {"LoadPath", "Assets/_A/Json/US001_a.json"},
                                              {"InAALable", "US"}}}));
  doc["MusicTable"] = table(json::array({{{"Id", 1}, {"Name", "all"}, {"Pt", "json"}, {"Localpath", "Data/MusicList"}}}));
  doc["ComTest"] = table(json::array({{{"Id", 1}, {"Name", "first"}, {"Config1", "alpha"}}}));
  // The first LongValue is 2^53 + 1, the smallest positive whole number that a double cannot hold,
  // so a detour through floating point shows up.
  doc["valueExample"] = table(json::array(
      {{{"Id", 1}, {"Name", "value1"}, {"IntValue", 7}, {"FloatValue", 2.5}, {"BoolValue", true}, {"StringValue", "seven"},
        {"LongValue", 9007199254740993LL}, {"DoubleValue", 0.125}},
       {{"Id", 2}, {"Name", "value2"}, {"IntValue", -3}, {"FloatValue", 0.0}, {"BoolValue", false}, {"StringValue", ""},
        {"LongValue", -1}, {"DoubleValue", 1e-9}}}));
  // 10000000000 does not fit in 32 bits, so it shows whether the long array keeps its width.
  doc["arrayExample"] = table(json::array({{{"Id", 1}, {"Name", "array1"}, {"IntArray", {1, 2, 3}}, {"FloatArray", {0.5, 1.5}},
                                            {"BoolArray", {true, false}}, {"StringArray", {"a", "b"}},
                                            {"LongArray", {10000000000LL}}, {"DoubleArray", {0.25}}}}));
  // Ids need not follow positions: Belt has Id 4 but is row 1, so its entry is "4": 1.
  doc["enumExample"] = table(json::array({{{"Id", 1}, {"Name", "Weapon"}, {"EnumName", "Weapon"}},
                                           {{"Id", 4}, {"Name", "Belt"}, {"EnumName", "Belt"}}}));
  // The link columns hold names of rows in valueExample, arrayExample and enumExample, so a rename
  // there must be made here too. The " " in link2 is the blank link that resolves to no row.
  doc["linkExample"] = table(json::array(
      {{{"Id", 1}, {"Name", "link1"}, {"ValueExample", "value1"}, {"ArrayExample", "array1"}, {"EnumExample", "Weapon"}},
       {{"Id", 2}, {"Name", "link2"}, {"ValueExample", "value2"}, {"ArrayExample", " "}, {"EnumExample", "Belt"}}}));
  // Vector3Array is an object that wraps its list in a member called Vector3, so the second vector
  // is reached as Vector3Array.Vector3.at(1).
  doc["objectExample"] = table(json::array(
      {{{"Id", 1}, {"Name", "object1"}, {"Vector3", {{"X", 1.0}, {"Y", 2.0}, {"Z", 3.0}}},
        {"Vector3Array", {{"Vector3", json::array({{{"X", 0.0}, {"Y", 0.0}, {"Z", 0.0}}, {{"X", 1.0}, {"Y", 0.0}, {"Z", -1.0}}})}}}}}));
  doc["MoveBlockNum"] = table(json::array({{{"Id", 2}, {"Name", "hard"}, {"MinCount", 4}, {"MaxCount", 8}}}));
  // Ids start at 0 here, which gives tests a valid zero key.
  doc["languageType"] = table(json::array({{{"Id", 0}, {"Name", "Chinese"}, {"EnumName", "Chinese"}},
                                            {{"Id", 1}, {"Name", "English"}, {"EnumName", "English"}}}));
  doc["language"] = table(json::array(
      {{{"Id", 70}, {"Name", "OpenOne"}, {"Chinese", {{"StringValue", "还可以翻开一张"}}}, {"English", {{"StringValue", "One more card to flip"}}}},
       {{"Id", 71}, {"Name", "TryAgin"}, {"Chinese", {{"StringValue", "滑动屏幕，继续挑战"}}}, {"English", {{"StringValue", "Swipe to try again"}}}}}));
  doc["CarTrans"] = table(json::array({{{"Id", 7}, {"Name", "result_car"}, {"Pos", {0.0, 0.6, -6.5}},
                                        {"Rotate", {8.0, 145.0, 0.0}}, {"Scale", {1.0, 1.0, 1.0}}}}));
  // The positions are 0, 1, 2 for Index 2, 0, 1, giving the map "2": 0, "0": 1, "1": 2. These rows
  // have Index in place of Id, so the column and field names are passed in; with the defaults the
  // int index would be empty.
  doc["Cars"] = table(json::array({{{"Index", 2}, {"NameID", 102}, {"UnlockType", "coin"}, {"UnlockNeed", 800}, {"Level", "B"}, {"AddNum", 1}},
                                   {{"Index", 0}, {"NameID", 100}, {"UnlockType", "Free"}, {"UnlockNeed", 0}, {"Level", "C"}, {"AddNum", 0}},
                                   {{"Index", 1}, {"NameID", 101}, {"UnlockType", "coin"}, {"UnlockNeed", 500}, {"Level", "B"}, {"AddNum", 1}}}),
                      "index", "Index");
  return doc;
}

// The reason of the TableException `call` throws, or nullopt when it throws none.
inline std::optional<Corvane::Excel2Json::Export::TableException::Reason> reasonOf(const std::function<void()>& call) {
  // Only TableException is caught. Any other exception passes through and fails the test that made
  // the call.
  try {
    call();
  } catch (const Corvane::Excel2Json::Export::TableException& e) {
    return e.reason();
  }
  // nullopt equals no Reason, so comparing the result with an expected reason also fails when
  // nothing was thrown.
  return std::nullopt;
}

// The message of the TableException `call` throws, or "" when it throws none.
inline std::string messageOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const Corvane::Excel2Json::Export::TableException& e) {
    // The text is copied into the returned string before the exception is destroyed.
    return e.what();
  }
  return "";
}

}  // namespace tables_test
