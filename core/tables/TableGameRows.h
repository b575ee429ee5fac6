#pragma once
// Row classes of the tables the game reads. Field names are the document's column names.
#include "core/Table.h"
#include "core/tables/TableFields.h"

#include <string>
#include <tuple>
#include <vector>

namespace Corvane::Excel2Json::Export {

// A content label and the probe asset that exists only in that label's content pack.
class TableAAKey : public ITableValue {
 public:
  int Id = 0;
  std::string Name;      // "US"
  std::string UrlPath;   // address of the probe asset
  std::string DefOrder;  // suffix of the default song-order name

  static constexpr auto Fields() {
    return std::tuple{TableField{"Id", &TableAAKey::Id}, TableField{"Name", &TableAAKey::Name},
                      TableField{"UrlPath", &TableAAKey::UrlPath}, TableField{"DefOrder", &TableAAKey::DefOrder}};
  }
};

class TableAwardGift : public ITableValue {
 public:
  int Id = 0;
  std::string Key;  // saved-flag key of the gift
  int Finish = 0;
  int Idx = 0;

  static constexpr auto Fields() {
    return std::tuple{TableField{"Id", &TableAwardGift::Id}, TableField{"Key", &TableAwardGift::Key},
                      TableField{"Finish", &TableAwardGift::Finish}, TableField{"Idx", &TableAwardGift::Idx}};
  }
};

class TableAwardConfig : public ITableValue {
 public:
  int Id = 0;
  std::string Name;
  int CoinNum = 0;  // coins of the award

  static constexpr auto Fields() {
    return std::tuple{TableField{"Id", &TableAwardConfig::Id}, TableField{"Name", &TableAwardConfig::Name},
                      TableField{"CoinNum", &TableAwardConfig::CoinNum}};
  }
};

class TableWebUrlPath : public ITableValue {
 public:
  int Id = 0;
  std::string Name;  // a country id
  std::string Localpath;
  std::string Webpath;  // URL prefixes

  static constexpr auto Fields() {
    return std::tuple{TableField{"Id", &TableWebUrlPath::Id}, TableField{"Name", &TableWebUrlPath::Name},
                      TableField{"Localpath", &TableWebUrlPath::Localpath},
                      TableField{"Webpath", &TableWebUrlPath::Webpath}};
  }
};

// The columns shared by the three tables of built-in song files.
class TableLocalAsset : public ITableValue {
 public:
  int Id = 0;
  std::string Name;        // file name
  std::string LoadPath;    // address of the built-in asset
  std::string InAALable;   // content labels that carry it

  static constexpr auto Fields() {
    return std::tuple{TableField{"Id", &TableLocalAsset::Id}, TableField{"Name", &TableLocalAsset::Name},
                      TableField{"LoadPath", &TableLocalAsset::LoadPath},
                      TableField{"InAALable", &TableLocalAsset::InAALable}};
  }
};

class TableLocalClip : public TableLocalAsset {};
class TableLocalCover : public TableLocalAsset {};
class TableLocalMusicJson : public TableLocalAsset {};

class TableMusicTable : public ITableValue {
 public:
  int Id = 0;
  std::string Name;
  std::string Pt;
  std::string Localpath;

  static constexpr auto Fields() {
    return std::tuple{TableField{"Id", &TableMusicTable::Id}, TableField{"Name", &TableMusicTable::Name},
                      TableField{"Pt", &TableMusicTable::Pt}, TableField{"Localpath", &TableMusicTable::Localpath}};
  }
};

struct TableItemChinese {
  std::string StringValue;
  static constexpr auto Fields() { return std::tuple{TableField{"StringValue", &TableItemChinese::StringValue}}; }
};

struct TableItemEnglish {
  std::string StringValue;
  static constexpr auto Fields() { return std::tuple{TableField{"StringValue", &TableItemEnglish::StringValue}}; }
};

class TableLanguage : public ITableValue {
 public:
  int Id = 0;
  std::string Name;  // text key
  TableItemChinese Chinese;
  TableItemEnglish English;

  static constexpr auto Fields() {
    return std::tuple{TableField{"Id", &TableLanguage::Id}, TableField{"Name", &TableLanguage::Name},
                      TableField{"Chinese", &TableLanguage::Chinese}, TableField{"English", &TableLanguage::English}};
  }
};

// Placement of a car model: x, y, z each.
class TableCarTrans : public ITableValue {
 public:
  int Id = 0;
  std::string Name;
  std::vector<float> Pos;
  std::vector<float> Rotate;
  std::vector<float> Scale;

  static constexpr auto Fields() {
    return std::tuple{TableField{"Id", &TableCarTrans::Id}, TableField{"Name", &TableCarTrans::Name},
                      TableField{"Pos", &TableCarTrans::Pos}, TableField{"Rotate", &TableCarTrans::Rotate},
                      TableField{"Scale", &TableCarTrans::Scale}};
  }
};

class TableCars : public ITableValue {
 public:
  int Index = 0;
  int NameID = 0;  // text id of the car's name
  std::string UnlockType;
  int UnlockNeed = 0;
  std::string Level;  // name of its grade picture
  int AddNum = 0;     // extra hit points

  static constexpr auto Fields() {
    return std::tuple{TableField{"Index", &TableCars::Index},         TableField{"NameID", &TableCars::NameID},
                      TableField{"UnlockType", &TableCars::UnlockType}, TableField{"UnlockNeed", &TableCars::UnlockNeed},
                      TableField{"Level", &TableCars::Level},         TableField{"AddNum", &TableCars::AddNum}};
  }
};

using TableListAAKey = TableList<TableAAKey>;
using TableListAwardGift = TableList<TableAwardGift>;
using TableListAwardConfig = TableList<TableAwardConfig>;
using TableListWebUrlPath = TableList<TableWebUrlPath>;
using TableListLocalClip = TableList<TableLocalClip>;
using TableListLocalCover = TableList<TableLocalCover>;
using TableListLocalMusicJson = TableList<TableLocalMusicJson>;
using TableListMusicTable = TableList<TableMusicTable>;
using TableListLanguage = TableList<TableLanguage>;
using TableListCarTrans = TableList<TableCarTrans>;
using TableListCars = TableList<TableCars>;

}  // namespace Corvane::Excel2Json::Export
