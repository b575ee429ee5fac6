/*
 * Converts the JSON values of the tables document into C++ values and key indexes, and logs what
 * it cannot use. findMember locates a cell, a readScalar overload converts it, and reportBadCell
 * describes a failure. readIndexes builds both kinds of lookup map through the shared readIndex.
 * Bad input is never thrown on by these checks: a value is refused or skipped, and reading goes
 * on.
 */
#include "core/tables/TableReader.h"

#include "engine/core/Log.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Corvane::Excel2Json::Export::detail {

namespace {

constexpr std::string_view kChannel = "tables";

// Folds only the ASCII letters A to Z and so does not depend on the locale; any other byte must
// match exactly.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// A short picture of a bad value for the log, so a broken cell can be found in the document.
std::string preview(const nlohmann::json& value) {
  std::string text = value.dump();
  // Text of up to 40 bytes is kept whole; longer text becomes 37 bytes plus three dots, again 40.
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}

// Stores a number only if Int can hold it exactly. On false, `out` is untouched, which is how a
// caller's default survives.
template <class Int>
bool readInteger(const nlohmann::json& value, Int& out) {
  // This test must come first, because is_number_integer is also true for unsigned values:
  // 18446744073709551615 read as a signed 64-bit number would come out as -1.
  if (value.is_number_unsigned()) {
    const auto v = value.get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) return false;
    out = static_cast<Int>(v);
    return true;
  }
  if (value.is_number_integer()) {
    const auto v = value.get<std::int64_t>();
    if (v < std::numeric_limits<Int>::min() || v > std::numeric_limits<Int>::max()) return false;
    out = static_cast<Int>(v);
    return true;
  }
  if (value.is_number_float()) {
    // An exporter may write 3.0 for 3; anything with a fraction is not an integer cell.
    const double v = value.get<double>();
    if (!std::isfinite(v) || v != std::trunc(v)) return false;
    // The upper bound is written as the negated minimum because that is a power of two and exact
    // as a double, whereas the 64-bit maximum would round up to 2^63 and let that value through.
    // For int, 2147483647.0 passes and 2147483648.0 does not.
    if (v < static_cast<double>(std::numeric_limits<Int>::min()) ||
        v >= -static_cast<double>(std::numeric_limits<Int>::min())) {
      return false;
    }
    out = static_cast<Int>(v);
    return true;
  }
  return false;
}

// Fills one kind of index, column by column. `parseKey` converts the key text to the index's key
// type and stores the row, or returns false to have the entry skipped. One bad entry costs only
// itself.
template <class Index, class ParseKey>
void readIndex(const nlohmann::json* member, std::string_view tableName, std::string_view indexName,
               std::size_t rowCount, std::map<std::string, Index, std::less<>>& out, ParseKey parseKey) {
  out.clear();
  if (member == nullptr) return;  // no index of this kind: every lookup through it misses
  if (!member->is_object()) {
    engine::log::warn(kChannel, "table {}: {} is not an object; it has no {} lookups", tableName, indexName,
                      indexName);
    return;
  }
  for (const auto& [column, keys] : member->items()) {
    if (!keys.is_object()) {
      engine::log::warn(kChannel, "table {}: {} column \"{}\" is not an object; skipped", tableName, indexName,
                        column);
      continue;
    }
    // Created before its keys are read, so a column whose entries are all skipped still exists, as
    // an empty index.
    Index& index = out[column];
    for (const auto& [keyText, rowValue] : keys.items()) {
      int row = 0;
      if (!readInteger(rowValue, row) || row < 0) {
        engine::log::warn(kChannel, "table {}: {} \"{}\" key \"{}\" has row {}, not a row number; skipped",
                          tableName, indexName, column, keyText, preview(rowValue));
        continue;
      }
      // Rows count from 0, so with 10 rows the last valid number is 9. An entry beyond that is
      // reported but still stored, which makes its lookup fail instead of looking like an unknown
      // key.
      if (static_cast<std::size_t>(row) >= rowCount) {
        engine::log::warn(kChannel, "table {}: {} \"{}\" key \"{}\" names row {} of {}; looking it up will fail",
                          tableName, indexName, column, keyText, row, rowCount);
      }
      if (!parseKey(keyText, index, row)) {
        engine::log::warn(kChannel, "table {}: {} \"{}\" key \"{}\" is not a decimal int; skipped", tableName,
                          indexName, column, keyText);
      }
    }
  }
}

}  // namespace

// An exact match wins over one that differs in case; among several of the latter, the first in
// iteration order is taken. The pointer refers into `object`, so it is good only while that
// document lives unchanged. Anything but an object gives nullptr.
const nlohmann::json* findMember(const nlohmann::json& object, std::string_view name) {
  if (!object.is_object()) return nullptr;
  if (const auto exact = object.find(name); exact != object.end()) return &*exact;
  for (const auto& [key, value] : object.items()) {
    if (equalsIgnoringCase(key, name)) return &value;
  }
  return nullptr;
}

bool readScalar(const nlohmann::json& value, int& out) { return readInteger(value, out); }
bool readScalar(const nlohmann::json& value, std::int64_t& out) { return readInteger(value, out); }

// Whole numbers are accepted too, so a cell written as 2 reads as 2.0.
bool readScalar(const nlohmann::json& value, float& out) {
  if (!value.is_number()) return false;
  out = value.get<float>();
  return true;
}

bool readScalar(const nlohmann::json& value, double& out) {
  if (!value.is_number()) return false;
  out = value.get<double>();
  return true;
}

bool readScalar(const nlohmann::json& value, bool& out) {
  if (!value.is_boolean()) return false;
  out = value.get<bool>();
  return true;
}

bool readScalar(const nlohmann::json& value, std::string& out) {
  if (!value.is_string()) return false;
  out = value.get<std::string>();
  return true;
}

// A null `value` means the cell is absent, and any other is a cell of the wrong kind or range; the
// two get different messages.
void reportBadCell(std::string_view where, std::string_view expected, const nlohmann::json* value) {
  if (value == nullptr) {
    engine::log::warn(kChannel, "{} is missing; it should be {}, using the default", where, expected);
  } else {
    engine::log::warn(kChannel, "{} should be {}, got {} {}; using the default", where, expected,
                      value->type_name(), preview(*value));
  }
}

void readIndexes(const nlohmann::json& table, std::string_view tableName, std::size_t rowCount,
                 std::map<std::string, TableIntIndex, std::less<>>& intKeys,
                 std::map<std::string, TableStringIndex, std::less<>>& stringKeys) {
  readIndex(findMember(table, "IntKeys"), tableName, "IntKeys", rowCount, intKeys,
            [](const std::string& text, TableIntIndex& index, int row) {
              int key = 0;
              const char* end = text.data() + text.size();
              const auto [stop, error] = std::from_chars(text.data(), end, key);
              // The whole text must be consumed: "-5" passes, while "12a" stops at the letter and
              // "99999999999" overflows, so both are refused.
              if (text.empty() || error != std::errc() || stop != end) return false;
              // Different texts can give the same number: "07" and "7" share key 7, and the one
              // read later replaces the row.
              index[key] = row;
              return true;
            });
  readIndex(findMember(table, "StringKeys"), tableName, "StringKeys", rowCount, stringKeys,
            [](const std::string& text, TableStringIndex& index, int row) {
              index[text] = row;
              return true;
            });
}

// Logged as an error, unlike the row and cell reports, because the whole table is lost.
void reportMissingTable(std::string_view tableName, const nlohmann::json* member) {
  if (member == nullptr) {
    engine::log::error(kChannel, "the tables document has no table {}; every lookup in it will fail", tableName);
  } else {
    engine::log::error(kChannel, "table {} is {}, not an object; every lookup in it will fail", tableName,
                       member->type_name());
  }
}

void reportBadRows(std::string_view tableName, const nlohmann::json* data) {
  if (data == nullptr) {
    engine::log::warn(kChannel, "table {} has no Data; it has no rows", tableName);
  } else {
    engine::log::warn(kChannel, "table {}: Data is {}, not an array; it has no rows", tableName, data->type_name());
  }
}

void reportBadRow(std::string_view tableName, std::size_t row, const nlohmann::json& value) {
  engine::log::warn(kChannel, "{}[{}] is {}, not an object; the row keeps its defaults", tableName, row,
                    value.type_name());
}

}  // namespace Corvane::Excel2Json::Export::detail
