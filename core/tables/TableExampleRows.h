/*
 * Defines plain row types whose static Fields() pairs each document column with a pointer to the
 * member that receives it. Having Fields() is what makes a type a TableRecord, so a record can
 * also serve as a column inside another row. Rows derive from ITableValue, while the nested vector
 * records do not. The member initialisers double as the values a row keeps when a cell is missing
 * or unusable.
 */
#pragma once
// Row classes of the tables the document carries but the game does not read: post-processing
// presets, moving-block counts, the language types and the exporter's examples.
#include "core/Table.h"
#include "core/tables/TableEnums.h"
#include "core/tables/TableFields.h"

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace Corvane::Excel2Json::Export {

// One set of picture settings per row. A setting whose cell cannot be read stays at 0, which is a
// value like any other to whoever applies the row.
class TablePostData : public ITableValue {
 public:
  int Id = 0;
  std::string Name;
  float BloomAmount = 0.0f;
  float BloomDiffuse = 0.0f;
  float BloomThreshold = 0.0f;
  float BloomSoftness = 0.0f;
  float Contrast = 0.0f;
  float Brightness = 0.0f;
  float Saturation = 0.0f;
  float Exposure = 0.0f;
  float Gamma = 0.0f;
  float Sharpness = 0.0f;

  // A new column needs both a member and an entry here; a member left out of the tuple is never
  // filled and keeps its initialiser.
  static constexpr auto Fields() {
    using R = TablePostData;
    // The quoted text is the column name and is independent of the member's name, so renaming a
    // member in C++ does not change which cell is read.
    return std::tuple{TableField{"Id", &R::Id},
                      TableField{"Name", &R::Name},
                      TableField{"BloomAmount", &R::BloomAmount},
                      TableField{"BloomDiffuse", &R::BloomDiffuse},
                      TableField{"BloomThreshold", &R::BloomThreshold},
                      TableField{"BloomSoftness", &R::BloomSoftness},
                      TableField{"Contrast", &R::Contrast},
                      TableField{"Brightness", &R::Brightness},
                      TableField{"Saturation", &R::Saturation},
                      TableField{"Exposure", &R::Exposure},
                      TableField{"Gamma", &R::Gamma},
                      TableField{"Sharpness", &R::Sharpness}};
  }
};

// The two counts are separate cells and are not checked against each other here: a row with
// MinCount 3 and no MaxCount holds 3 and 0.
class TableMoveBlockNum : public ITableValue {
 public:
  int Id = 0;
  std::string Name;
  int MinCount = 0;
  int MaxCount = 0;

  static constexpr auto Fields() {
    using R = TableMoveBlockNum;
    return std::tuple{TableField{"Id", &R::Id}, TableField{"Name", &R::Name}, TableField{"MinCount", &R::MinCount},
                      TableField{"MaxCount", &R::MaxCount}};
  }
};

class TableLanguageType : public ITableValue {
 public:
  int Id = 0;
  std::string Name;
  std::string EnumName;

  // The value comes from Id alone, and EnumName is not consulted: Id 1 gives English. An Id such
  // as 5 still casts, but to a value with no enumerator, so a switch over the result needs a
  // default.
  [[nodiscard]] EnumLanguageType __Enum() const { return static_cast<EnumLanguageType>(Id); }

  static constexpr auto Fields() {
    using R = TableLanguageType;
    return std::tuple{TableField{"Id", &R::Id}, TableField{"Name", &R::Name}, TableField{"EnumName", &R::EnumName}};
  }
};

class TableComTest : public ITableValue {
 public:
  int Id = 0;
  std::string Name;
  // Held as the text of the cell; nothing in the row parses it.
  std::string Config1;

  static constexpr auto Fields() {
    using R = TableComTest;
    return std::tuple{TableField{"Id", &R::Id}, TableField{"Name", &R::Name}, TableField{"Config1", &R::Config1}};
  }
};

// Has a column for each scalar type that readScalar accepts, which makes it a compact check of the
// reader's conversions.
class TableValueExample : public ITableValue {
 public:
  int Id = 0;
  std::string Name;
  // Limited to the range of int: 3000000000 is refused here and leaves 0, while LongValue can hold
  // it.
  int IntValue = 0;
  float FloatValue = 0.0f;
  // Takes only a JSON true or false; a cell holding 1 or "true" leaves the default.
  bool BoolValue = false;
  std::string StringValue;
  std::int64_t LongValue = 0;
  double DoubleValue = 0.0;

  static constexpr auto Fields() {
    using R = TableValueExample;
    return std::tuple{TableField{"Id", &R::Id},
                      TableField{"Name", &R::Name},
                      TableField{"IntValue", &R::IntValue},
                      TableField{"FloatValue", &R::FloatValue},
                      TableField{"BoolValue", &R::BoolValue},
                      TableField{"StringValue", &R::StringValue},
                      TableField{"LongValue", &R::LongValue},
                      TableField{"DoubleValue", &R::DoubleValue}};
  }
};

// The list counterpart of TableValueExample, with one element type per column. Every list starts
// empty, so check the size before indexing.
class TableArrayExample : public ITableValue {
 public:
  int Id = 0;
  std::string Name;
  std::vector<int> IntArray;
  std::vector<float> FloatArray;
  // std::vector<bool> packs its elements and hands out proxies, so no bool& can be bound to one:
  // code filling it must read into a local bool and then append that.
  std::vector<bool> BoolArray;
  std::vector<std::string> StringArray;
  std::vector<std::int64_t> LongArray;
  std::vector<double> DoubleArray;

  static constexpr auto Fields() {
    using R = TableArrayExample;
    return std::tuple{TableField{"Id", &R::Id},
                      TableField{"Name", &R::Name},
                      TableField{"IntArray", &R::IntArray},
                      TableField{"FloatArray", &R::FloatArray},
                      TableField{"BoolArray", &R::BoolArray},
                      TableField{"StringArray", &R::StringArray},
                      TableField{"LongArray", &R::LongArray},
                      TableField{"DoubleArray", &R::DoubleArray}};
  }
};

class TableEnumExample : public ITableValue {
 public:
  int Id = 0;
  std::string Name;
  std::string EnumName;

  // The enumerators start at 1, so a row whose Id kept its default 0 casts to none of them; Id 2
  // gives Armor.
  [[nodiscard]] EnumEnumExample __Enum() const { return static_cast<EnumEnumExample>(Id); }

  static constexpr auto Fields() {
    using R = TableEnumExample;
    return std::tuple{TableField{"Id", &R::Id}, TableField{"Name", &R::Name}, TableField{"EnumName", &R::EnumName}};
  }
};

// Each link column holds the "name" of a row of the table of that name.
class TableLinkExample : public ITableValue {
 public:
  int Id = 0;
  std::string Name;
  // The link columns keep the text as read, and the accessors look the row up on each call, so
  // reading this table does not need the target tables to be loaded before it.
  std::string ValueExample;
  std::string ArrayExample;
  std::string EnumExample;

  // The linked rows (nullptr for a blank link); they throw as AllTables::GetLink does.
  [[nodiscard]] const TableValueExample* __ValueExample() const;
  [[nodiscard]] const TableArrayExample* __ArrayExample() const;
  [[nodiscard]] const TableEnumExample* __EnumExample() const;

  // Lists the link texts only; the accessors derive their rows from these and have no column of
  // their own.
  static constexpr auto Fields() {
    using R = TableLinkExample;
    return std::tuple{TableField{"Id", &R::Id}, TableField{"Name", &R::Name},
                      TableField{"ValueExample", &R::ValueExample}, TableField{"ArrayExample", &R::ArrayExample},
                      TableField{"EnumExample", &R::EnumExample}};
  }
};

// Part of a row rather than a row: it has no Id and is reached through the record that contains
// it. A component left out of the document stays 0.
struct TableItemVector3 {
  float X = 0.0f;
  float Y = 0.0f;
  float Z = 0.0f;

  static constexpr auto Fields() {
    using R = TableItemVector3;
    return std::tuple{TableField{"X", &R::X}, TableField{"Y", &R::Y}, TableField{"Z", &R::Z}};
  }
};

// A wrapper for a column that is an object holding the list, not the list itself: {"Vector3":
// [{"X": 1, "Y": 2, "Z": 3}]} gives one element.
struct TableItemVector3Array {
  std::vector<TableItemVector3> Vector3;

  static constexpr auto Fields() { return std::tuple{TableField{"Vector3", &TableItemVector3Array::Vector3}}; }
};

// Shows nesting at both depths: a record as a column, and a record that contains a list of
// records. The first element's X is read as Vector3Array.Vector3[0].X.
class TableObjectExample : public ITableValue {
 public:
  int Id = 0;
  std::string Name;
  TableItemVector3 Vector3;
  TableItemVector3Array Vector3Array;

  static constexpr auto Fields() {
    using R = TableObjectExample;
    return std::tuple{TableField{"Id", &R::Id}, TableField{"Name", &R::Name}, TableField{"Vector3", &R::Vector3},
                      TableField{"Vector3Array", &R::Vector3Array}};
  }
};

using TableListPostData = TableList<TablePostData>;
using TableListMoveBlockNum = TableList<TableMoveBlockNum>;
using TableListLanguageType = TableList<TableLanguageType>;
using TableListComTest = TableList<TableComTest>;
using TableListValueExample = TableList<TableValueExample>;
using TableListArrayExample = TableList<TableArrayExample>;
using TableListEnumExample = TableList<TableEnumExample>;
using TableListLinkExample = TableList<TableLinkExample>;
using TableListObjectExample = TableList<TableObjectExample>;

}  // namespace Corvane::Excel2Json::Export
