#pragma once
// Reads one table of the tables document into its TableList: "Data" (rows), "IntKeys" and
// "StringKeys" (column -> key -> row index). Member names match without regard to case.
// Nothing here throws: a table member that is absent or not an object gives no table, and any
// part of a table or row of the wrong shape is logged and left at its default, so the rest of
// the document still loads and row indexes keep pointing at the right rows.
#include "core/Table.h"
#include "core/tables/TableFields.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

namespace Corvane::Excel2Json::Export::detail {

// The member called `name`, an exact match first, else one equal without regard to ASCII case;
// nullptr when there is none (or `object` is not an object).
[[nodiscard]] const nlohmann::json* findMember(const nlohmann::json& object, std::string_view name);

// A scalar of the field's type; false (and `out` untouched) when the value has another type or
// does not fit.
[[nodiscard]] bool readScalar(const nlohmann::json& value, int& out);
[[nodiscard]] bool readScalar(const nlohmann::json& value, std::int64_t& out);
[[nodiscard]] bool readScalar(const nlohmann::json& value, float& out);
[[nodiscard]] bool readScalar(const nlohmann::json& value, double& out);
[[nodiscard]] bool readScalar(const nlohmann::json& value, bool& out);
[[nodiscard]] bool readScalar(const nlohmann::json& value, std::string& out);

// Logs one cell that could not be read (absent when `value` is nullptr); `where` names it as
// "language[3].English.StringValue".
void reportBadCell(std::string_view where, std::string_view expected, const nlohmann::json* value);

template <class T>
struct FieldKind {
  static constexpr std::string_view name = "a record";
};
template <>
struct FieldKind<int> {
  static constexpr std::string_view name = "an int";
};
template <>
struct FieldKind<std::int64_t> {
  static constexpr std::string_view name = "a 64-bit int";
};
template <>
struct FieldKind<float> {
  static constexpr std::string_view name = "a number";
};
template <>
struct FieldKind<double> {
  static constexpr std::string_view name = "a number";
};
template <>
struct FieldKind<bool> {
  static constexpr std::string_view name = "a bool";
};
template <>
struct FieldKind<std::string> {
  static constexpr std::string_view name = "a string";
};
template <class E>
struct FieldKind<std::vector<E>> {
  static constexpr std::string_view name = "an array";
};

template <TableRecord R>
void readRecord(const nlohmann::json& object, R& out, const std::string& where);

// Reads `value` into `out`; false when its JSON type does not fit (elements and nested fields
// that do not fit are reported here and left at their defaults).
template <class V>
[[nodiscard]] bool readCell(const nlohmann::json& value, V& out, const std::string& where) {
  if constexpr (TableRecord<V>) {
    if (!value.is_object()) return false;
    readRecord(value, out, where);
    return true;
  } else {
    (void)where;
    return readScalar(value, out);
  }
}

template <class E>
[[nodiscard]] bool readCell(const nlohmann::json& value, std::vector<E>& out, const std::string& where) {
  if (!value.is_array()) return false;
  out.clear();
  out.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    E element{};
    const std::string at = where + "[" + std::to_string(i) + "]";
    if (!readCell(value[i], element, at)) reportBadCell(at, FieldKind<E>::name, &value[i]);
    out.push_back(std::move(element));
  }
  return true;
}

template <TableRecord R>
void readRecord(const nlohmann::json& object, R& out, const std::string& where) {
  std::apply(
      [&](const auto&... field) {
        auto readField = [&](const auto& f) {
          const std::string at = where + "." + std::string(f.name);
          auto& cell = out.*(f.member);
          using Cell = std::remove_cvref_t<decltype(cell)>;
          const nlohmann::json* value = findMember(object, f.name);
          if (value == nullptr || value->is_null()) {
            reportBadCell(at, FieldKind<Cell>::name, nullptr);
          } else if (!readCell(*value, cell, at)) {
            reportBadCell(at, FieldKind<Cell>::name, value);
          }
        };
        (readField(field), ...);
      },
      R::Fields());
}

// Reads the two index members of `table` into the index maps; entries that are not a decimal
// int key (IntKeys) or a non-negative row number are logged and skipped. A row number past
// the end of the rows is kept (a lookup through it throws) but logged here already.
void readIndexes(const nlohmann::json& table, std::string_view tableName, std::size_t rowCount,
                 std::map<std::string, TableIntIndex, std::less<>>& intKeys,
                 std::map<std::string, TableStringIndex, std::less<>>& stringKeys);

// Logs why a document member gives no table.
void reportMissingTable(std::string_view tableName, const nlohmann::json* member);
// Logs a "Data" member that is absent or not an array, or a row that is not an object.
void reportBadRows(std::string_view tableName, const nlohmann::json* data);
void reportBadRow(std::string_view tableName, std::size_t row, const nlohmann::json& value);

// The table `name` of `document`, or nullptr when the document lacks it (logged).
template <class List>
[[nodiscard]] std::unique_ptr<List> readTable(const nlohmann::json& document, std::string_view name) {
  using Row = typename List::Row;
  const nlohmann::json* member = findMember(document, name);
  if (member == nullptr || !member->is_object()) {
    reportMissingTable(name, member);
    return nullptr;
  }
  auto table = std::make_unique<List>(std::string(name));
  const nlohmann::json* data = findMember(*member, "Data");
  if (data != nullptr && data->is_array()) {
    table->Data.reserve(data->size());
    for (std::size_t i = 0; i < data->size(); ++i) {
      Row row;
      const nlohmann::json& cells = (*data)[i];
      if (cells.is_object()) {
        readRecord(cells, row, std::string(name) + "[" + std::to_string(i) + "]");
      } else {
        reportBadRow(name, i, cells);
      }
      table->Data.push_back(std::move(row));
    }
  } else {
    reportBadRows(name, data);
  }
  readIndexes(*member, name, table->Data.size(), table->IntKeys, table->StringKeys);
  return table;
}

}  // namespace Corvane::Excel2Json::Export::detail
