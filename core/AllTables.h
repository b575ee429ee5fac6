#pragma once
// Every table of the tables document "TableTool/allInOne", typed, with lookups by key, by table
// name (Database) and links from a row to a row of another table by that row's name.
//
// A table the document lacks stays nullptr; its FindTable... lookups throw
// TableException(MissingTable) and it is not entered in Database (HasTable answers false).
// Lookups of a key the index lacks throw TableException(KeyNotFound): callers that may miss ask
// Has/HasTable/HasTableValue first. Main thread only; immutable once built.
#include "core/Table.h"
#include "core/TableException.h"
#include "core/tables/TableExampleRows.h"
#include "core/tables/TableGameRows.h"

#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Excel2Json::Export {

class AllTables {
 public:
  AllTables() = default;
  // Clears the current instance when it is this one.
  ~AllTables();
  AllTables(const AllTables&) = delete;
  AllTables& operator=(const AllTables&) = delete;

  // Reads a whole document and initialises the new set. Throws TableException(BadDocument)
  // (after logging) for text that is not JSON or not a JSON object; anything less is logged and
  // read as far as it goes (see core/tables/TableReader.h).
  [[nodiscard]] static std::unique_ptr<AllTables> Build(std::string_view json);

  // Makes this the current instance (the one GetLink reads) and enters every table in Database.
  void Initialize();
  // The current instance, or nullptr.
  [[nodiscard]] static const AllTables* Current();

  std::unique_ptr<TableListAAKey> AAKey;
  std::unique_ptr<TableListAwardGift> AwardGift;
  std::unique_ptr<TableListPostData> PostData;
  std::unique_ptr<TableListAwardConfig> AwardConfig;
  std::unique_ptr<TableListWebUrlPath> WebUrlPath;
  std::unique_ptr<TableListLocalClip> localClip;
  std::unique_ptr<TableListLocalCover> localCover;
  std::unique_ptr<TableListLocalMusicJson> localMusicJson;
  std::unique_ptr<TableListMusicTable> MusicTable;
  std::unique_ptr<TableListComTest> ComTest;
  std::unique_ptr<TableListValueExample> valueExample;
  std::unique_ptr<TableListArrayExample> arrayExample;
  std::unique_ptr<TableListEnumExample> enumExample;
  std::unique_ptr<TableListLinkExample> linkExample;
  std::unique_ptr<TableListObjectExample> objectExample;
  std::unique_ptr<TableListMoveBlockNum> MoveBlockNum;
  std::unique_ptr<TableListLanguageType> languageType;
  std::unique_ptr<TableListLanguage> language;
  std::unique_ptr<TableListCarTrans> CarTrans;
  std::unique_ptr<TableListCars> Cars;

  // Table name -> table, for every table the document carried.
  std::map<std::string, const ITable*, std::less<>> Database;

  [[nodiscard]] const TableAAKey& FindTableAAKeyById(int id) const;
  [[nodiscard]] const TableAAKey& FindTableAAKeyByName(std::string_view name) const;
  [[nodiscard]] const TableAwardGift& FindTableAwardGiftById(int id) const;
  [[nodiscard]] const TablePostData& FindTablePostDataById(int id) const;
  [[nodiscard]] const TableAwardConfig& FindTableAwardConfigById(int id) const;
  [[nodiscard]] const TableWebUrlPath& FindTableWebUrlPathById(int id) const;
  [[nodiscard]] const TableWebUrlPath& FindTableWebUrlPathByName(std::string_view name) const;
  [[nodiscard]] const TableLocalClip& FindTableLocalClipById(int id) const;
  [[nodiscard]] const TableLocalClip& FindTableLocalClipByName(std::string_view name) const;
  [[nodiscard]] const TableLocalCover& FindTableLocalCoverById(int id) const;
  [[nodiscard]] const TableLocalCover& FindTableLocalCoverByName(std::string_view name) const;
  [[nodiscard]] const TableLocalMusicJson& FindTableLocalMusicJsonById(int id) const;
  [[nodiscard]] const TableLocalMusicJson& FindTableLocalMusicJsonByName(std::string_view name) const;
  [[nodiscard]] const TableMusicTable& FindTableMusicTableById(int id) const;
  [[nodiscard]] const TableMusicTable& FindTableMusicTableByName(std::string_view name) const;
  [[nodiscard]] const TableComTest& FindTableComTestById(int id) const;
  [[nodiscard]] const TableComTest& FindTableComTestByName(std::string_view name) const;
  [[nodiscard]] const TableValueExample& FindTableValueExampleById(int id) const;
  [[nodiscard]] const TableValueExample& FindTableValueExampleByName(std::string_view name) const;
  [[nodiscard]] const TableArrayExample& FindTableArrayExampleById(int id) const;
  [[nodiscard]] const TableArrayExample& FindTableArrayExampleByName(std::string_view name) const;
  [[nodiscard]] const TableEnumExample& FindTableEnumExampleById(int id) const;
  [[nodiscard]] const TableEnumExample& FindTableEnumExampleByName(std::string_view name) const;
  [[nodiscard]] const TableLinkExample& FindTableLinkExampleById(int id) const;
  [[nodiscard]] const TableLinkExample& FindTableLinkExampleByName(std::string_view name) const;
  [[nodiscard]] const TableObjectExample& FindTableObjectExampleById(int id) const;
  [[nodiscard]] const TableObjectExample& FindTableObjectExampleByName(std::string_view name) const;
  [[nodiscard]] const TableMoveBlockNum& FindTableMoveBlockNumById(int id) const;
  [[nodiscard]] const TableLanguageType& FindTableLanguageTypeById(int id) const;
  [[nodiscard]] const TableLanguageType& FindTableLanguageTypeByName(std::string_view name) const;
  [[nodiscard]] const TableLanguage& FindTableLanguageById(int id) const;
  [[nodiscard]] const TableLanguage& FindTableLanguageByName(std::string_view name) const;
  [[nodiscard]] const TableCarTrans& FindTableCarTransById(int id) const;
  [[nodiscard]] const TableCarTrans& FindTableCarTransByName(std::string_view name) const;
  // The row whose "index" key is `index`, wherever it sits in Data.
  [[nodiscard]] const TableCars& FindTableCarsByIndex(int index) const;

  // By table name through Database; GetTable/GetTableValue throw KeyNotFound for a name it lacks.
  [[nodiscard]] const ITable& GetTable(std::string_view table) const;
  [[nodiscard]] bool HasTable(std::string_view table) const;
  [[nodiscard]] bool HasTableValue(std::string_view table, std::string_view column, std::string_view key) const;
  [[nodiscard]] const ITableValue& GetTableValue(std::string_view table, std::string_view column,
                                                 std::string_view key) const;
  [[nodiscard]] const ITableValue& GetTableValue(std::string_view table, std::string_view column, int key) const;

  // Links through the current instance (TableException(NotBuilt) "未构建AllTable实例" when there
  // is none). A blank or empty string key links to nothing (nullptr); any other key must be in
  // the table's index (KeyNotFound otherwise). An int key has no blank form. Array forms keep
  // the length of the keys, one row (or nullptr) per key.
  [[nodiscard]] static const ITableValue* GetLink(std::string_view table, std::string_view column,
                                                  std::string_view key);
  [[nodiscard]] static const ITableValue* GetLink(std::string_view table, std::string_view column, int key);
  [[nodiscard]] static std::vector<const ITableValue*> GetLink(std::string_view table, std::string_view column,
                                                               std::span<const std::string> keys);
  [[nodiscard]] static std::vector<const ITableValue*> GetLink(std::string_view table, std::string_view column,
                                                               std::span<const int> keys);

  // Typed forms: each row as a T (nullptr stays nullptr); a row of another class throws
  // TableException(WrongRowType).
  template <class T>
  [[nodiscard]] static const T* GetLink(std::string_view table, std::string_view column, std::string_view key) {
    return linkAs<T>(GetLink(table, column, key), table);
  }
  template <class T>
  [[nodiscard]] static std::vector<const T*> GetLink(std::string_view table, std::string_view column,
                                                     std::span<const std::string> keys) {
    return linksAs<T>(GetLink(table, column, keys), table);
  }
  template <class T>
  [[nodiscard]] static std::vector<const T*> GetLink(std::string_view table, std::string_view column,
                                                     std::span<const int> keys) {
    return linksAs<T>(GetLink(table, column, keys), table);
  }

 private:
  [[noreturn]] static void throwWrongRowType(std::string_view table);

  template <class T>
  static const T* linkAs(const ITableValue* row, std::string_view table) {
    if (row == nullptr) return nullptr;
    const T* typed = dynamic_cast<const T*>(row);
    if (typed == nullptr) throwWrongRowType(table);
    return typed;
  }
  template <class T>
  static std::vector<const T*> linksAs(const std::vector<const ITableValue*>& rows, std::string_view table) {
    std::vector<const T*> out;
    out.reserve(rows.size());
    for (const ITableValue* row : rows) out.push_back(linkAs<T>(row, table));
    return out;
  }
};

}  // namespace Corvane::Excel2Json::Export
