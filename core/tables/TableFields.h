#pragma once
// How a row class names its fields for the document reader: each row class lists
//   static constexpr auto Fields() { return std::tuple{TableField{"Id", &TableAAKey::Id}, ...}; }
// in document order. Nested records (TableItemChinese) list theirs the same way.
#include <string_view>

namespace Corvane::Excel2Json::Export {

template <class Record, class Value>
struct TableField {
  std::string_view name;
  Value Record::*member;
};

template <class T>
concept TableRecord = requires { T::Fields(); };

}  // namespace Corvane::Excel2Json::Export
