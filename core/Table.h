#pragma once
// One table of the tables document: its rows in document order plus the document's indexes
// from a key column ("id", "index", "name") to a row. Lookups only read the indexes, so a key
// is found exactly when the document indexed it, whatever the rows hold. Rows are read-only
// once built and every lookup hands out the shared row.
#include "core/TableException.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Corvane::Excel2Json::Export {

// Marker base of every row class; lets a row travel as a row of "some table".
class ITableValue {
 public:
  virtual ~ITableValue() = default;

 protected:
  ITableValue() = default;
  ITableValue(const ITableValue&) = default;
  ITableValue(ITableValue&&) = default;
  ITableValue& operator=(const ITableValue&) = default;
  ITableValue& operator=(ITableValue&&) = default;
};

// A table seen without its row class (AllTables::Database).
class ITable {
 public:
  virtual ~ITable() = default;
  [[nodiscard]] virtual bool Has(std::string_view column, std::string_view key) const = 0;
  // Throw TableException (KeyNotFound, BadRowIndex) when the key does not lead to a row.
  [[nodiscard]] virtual const ITableValue& Get(std::string_view column, std::string_view key) const = 0;
  [[nodiscard]] virtual const ITableValue& Get(std::string_view column, int key) const = 0;
};

using TableIntIndex = std::map<int, int>;
using TableStringIndex = std::map<std::string, int, std::less<>>;

namespace detail {
[[noreturn]] void throwKeyNotFound(std::string_view table, std::string_view column, std::string_view key);
[[noreturn]] void throwBadRowIndex(std::string_view table, std::string_view column, std::string_view key, int row,
                                   std::size_t rows);
}  // namespace detail

template <class T>
class Table : public ITable {
 public:
  using Row = T;

  explicit Table(std::string name) : name_(std::move(name)) {}

  std::vector<T> Data;
  std::map<std::string, TableIntIndex, std::less<>> IntKeys;
  std::map<std::string, TableStringIndex, std::less<>> StringKeys;

  // The document's name of this table ("AAKey"), for messages.
  [[nodiscard]] const std::string& name() const { return name_; }

  [[nodiscard]] virtual const T& GetValue(std::string_view column, std::string_view key) const {
    return rowFor(find(StringKeys, column, key), column, key);
  }
  [[nodiscard]] virtual const T& GetValue(std::string_view column, int key) const {
    return rowFor(find(IntKeys, column, key), column, std::to_string(key));
  }

  [[nodiscard]] bool Has(std::string_view column, std::string_view key) const override {
    return find(StringKeys, column, key).has_value();
  }
  [[nodiscard]] bool Has(std::string_view column, int key) const { return find(IntKeys, column, key).has_value(); }

  [[nodiscard]] const ITableValue& Get(std::string_view column, std::string_view key) const override {
    return GetValue(column, key);
  }
  [[nodiscard]] const ITableValue& Get(std::string_view column, int key) const override {
    return GetValue(column, key);
  }

 private:
  template <class Index, class Key>
  [[nodiscard]] static std::optional<int> find(const Index& index, std::string_view column, const Key& key) {
    const auto keys = index.find(column);
    if (keys == index.end()) return std::nullopt;
    const auto row = keys->second.find(key);
    if (row == keys->second.end()) return std::nullopt;
    return row->second;
  }

  [[nodiscard]] const T& rowFor(std::optional<int> row, std::string_view column, std::string_view key) const {
    if (!row) detail::throwKeyNotFound(name_, column, key);
    if (*row < 0 || static_cast<std::size_t>(*row) >= Data.size()) {
      detail::throwBadRowIndex(name_, column, key, *row, Data.size());
    }
    return Data[static_cast<std::size_t>(*row)];
  }

  std::string name_;
};

// The concrete table of one row class (TableListAAKey holds TableAAKey rows); reads as
// table(column, key), the same as GetValue.
template <class T>
class TableList : public Table<T> {
 public:
  using Table<T>::Table;

  [[nodiscard]] const T& operator()(std::string_view column, std::string_view key) const {
    return this->GetValue(column, key);
  }
  [[nodiscard]] const T& operator()(std::string_view column, int key) const { return this->GetValue(column, key); }
};

}  // namespace Corvane::Excel2Json::Export
