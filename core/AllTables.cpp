/*
 * Builds the typed tables from one JSON document and answers lookups in them. Build parses the
 * text, fills one member per entry of kTableSlots and ends with Initialize, which makes the set
 * current and enters its tables in Database. The typed Find methods go straight to a member
 * through findIn, while the lookups by table name go through Database. The static GetLink forms
 * read whichever set was initialised last, so a set must be built and still alive before links are
 * followed.
 */
#include "core/AllTables.h"

#include "core/tables/TableReader.h"
#include "engine/core/Log.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <tuple>

namespace Corvane::Excel2Json::Export {

namespace {

constexpr std::string_view kChannel = "tables";

// The set GetLink reads; set by Initialize, cleared when that set dies.
const AllTables* currentInstance = nullptr;

// Pairs a table's document name with the member that owns it. List differs from slot to slot, so
// the slots sit in a tuple and not in an array. A new table needs a slot here, or Build does not
// read it and Initialize does not enter it in Database.
template <class List>
struct TableSlot {
  std::string_view name;
  std::unique_ptr<List> AllTables::*member;
};

// Every table with its document name, in document order.
constexpr auto kTableSlots = std::tuple{
    TableSlot{"AAKey", &AllTables::AAKey},
    TableSlot{"AwardGift", &AllTables::AwardGift},
    TableSlot{"PostData", &AllTables::PostData},
    TableSlot{"AwardConfig", &AllTables::AwardConfig},
    TableSlot{"WebUrlPath", &AllTables::WebUrlPath},
    TableSlot{"localClip", &AllTables::localClip},
    TableSlot{"localCover", &AllTables::localCover},
    TableSlot{"localMusicJson", &AllTables::localMusicJson},
    TableSlot{"MusicTable", &AllTables::MusicTable},
    TableSlot{"ComTest", &AllTables::ComTest},
    TableSlot{"valueExample", &AllTables::valueExample},
    TableSlot{"arrayExample", &AllTables::arrayExample},
    TableSlot{"enumExample", &AllTables::enumExample},
    TableSlot{"linkExample", &AllTables::linkExample},
    TableSlot{"objectExample", &AllTables::objectExample},
    TableSlot{"MoveBlockNum", &AllTables::MoveBlockNum},
    TableSlot{"languageType", &AllTables::languageType},
    TableSlot{"language", &AllTables::language},
    TableSlot{"CarTrans", &AllTables::CarTrans},
    TableSlot{"Cars", &AllTables::Cars},
};

// Calls f once per slot in tuple order. Each slot has its own type, so f has to be a generic
// lambda.
template <class F>
void forEachSlot(F&& f) {
  std::apply([&](const auto&... slot) { (f(slot), ...); }, kTableSlots);
}

// Blank means spaces and the characters from tab to carriage return, codes 9 to 13. An empty key
// counts as blank too, since all_of is true for an empty range. Bytes of non-ASCII UTF-8 text do
// not match.
bool isBlank(std::string_view key) {
  return std::all_of(key.begin(), key.end(), [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

// Shared by the typed Find methods. The null test turns a table the document lacks into a
// MissingTable error that names it, instead of a null dereference. tableName is used for that
// message alone.
template <class List, class Key>
const typename List::Row& findIn(const std::unique_ptr<List>& table, std::string_view tableName,
                                 std::string_view column, const Key& key) {
  if (!table) {
    throw TableException(TableException::Reason::MissingTable,
                         fmt::format("the tables document had no table {}", tableName));
  }
  return table->GetValue(column, key);
}

// Gives the single-key GetLink forms a set to read, or throws, so they need no null test of their
// own.
const AllTables& current() {
  if (currentInstance == nullptr) throw TableException(TableException::Reason::NotBuilt, "未构建AllTable实例");
  return *currentInstance;
}

}  // namespace

AllTables::~AllTables() {
  // The test matters when one set replaces another: if B is built while A is alive, B becomes
  // current, and destroying A afterwards must not clear it.
  if (currentInstance == this) currentInstance = nullptr;
}

std::unique_ptr<AllTables> AllTables::Build(std::string_view json) {
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(json);
  } catch (const nlohmann::json::exception& e) {
    engine::log::error(kChannel, "the tables document is not valid JSON: {}", e.what());
    // The parser's exception is turned into a TableException, so callers have one type to catch.
    // Empty text ends up here as well, because it is not valid JSON.
    throw TableException(TableException::Reason::BadDocument, e.what());
  }
  // Text such as [] or 3 is valid JSON and gets this far, but it has no named members to read
  // tables from.
  if (!document.is_object()) {
    const std::string why = fmt::format("the tables document is {}, not an object", document.type_name());
    engine::log::error(kChannel, "{}", why);
    throw TableException(TableException::Reason::BadDocument, why);
  }
  auto tables = std::make_unique<AllTables>();
  // The list type is taken from the slot's unique_ptr member, so one lambda can read tables of
  // different row types.
  forEachSlot([&](const auto& slot) {
    using List = typename std::remove_cvref_t<decltype((*tables).*(slot.member))>::element_type;
    (*tables).*(slot.member) = detail::readTable<List>(document, slot.name);
  });
  for (const auto& [name, member] : document.items()) {
    bool known = false;
    // Compares addresses, not names, so findMember's own matching decides what counts as known. A
    // member that it returns for no slot is logged and otherwise left alone.
    forEachSlot([&](const auto& slot) { known = known || detail::findMember(document, slot.name) == &member; });
    if (!known) engine::log::debug(kChannel, "the tables document's member {} is no table; ignored", name);
  }
  // Comes last because Database copies the pointers held by the members. A throw further up
  // therefore also leaves the earlier set current.
  tables->Initialize();
  return tables;
}

void AllTables::Initialize() {
  currentInstance = this;
  // Database holds plain pointers to lists owned by the members. After a member is replaced or
  // reset, this must run again: it overwrites the entry of a table that is present and erases that
  // of one that is gone.
  forEachSlot([&](const auto& slot) {
    const auto& table = this->*(slot.member);
    if (table) {
      Database.insert_or_assign(std::string(slot.name), table.get());
    } else {
      Database.erase(std::string(slot.name));
    }
  });
}

// Answers nullptr where current() throws, so a caller can test whether a set exists.
const AllTables* AllTables::Current() { return currentInstance; }

// The typed lookups from here on follow one pattern: the member, its document name for the error
// text, the key column and the key. The column string is passed on to the list's GetValue, so it
// must name a column that list can search.
const TableAAKey& AllTables::FindTableAAKeyById(int id) const { return findIn(AAKey, "AAKey", "id", id); }
const TableAAKey& AllTables::FindTableAAKeyByName(std::string_view name) const {
  return findIn(AAKey, "AAKey", "name", name);
}
const TableAwardGift& AllTables::FindTableAwardGiftById(int id) const {
  return findIn(AwardGift, "AwardGift", "id", id);
}
const TablePostData& AllTables::FindTablePostDataById(int id) const { return findIn(PostData, "PostData", "id", id); }
const TableAwardConfig& AllTables::FindTableAwardConfigById(int id) const {
  return findIn(AwardConfig, "AwardConfig", "id", id);
}
const TableWebUrlPath& AllTables::FindTableWebUrlPathById(int id) const {
  return findIn(WebUrlPath, "WebUrlPath", "id", id);
}
const TableWebUrlPath& AllTables::FindTableWebUrlPathByName(std::string_view name) const {
  return findIn(WebUrlPath, "WebUrlPath", "name", name);
}
const TableLocalClip& AllTables::FindTableLocalClipById(int id) const {
  return findIn(localClip, "localClip", "id", id);
}
const TableLocalClip& AllTables::FindTableLocalClipByName(std::string_view name) const {
  return findIn(localClip, "localClip", "name", name);
}
const TableLocalCover& AllTables::FindTableLocalCoverById(int id) const {
  return findIn(localCover, "localCover", "id", id);
}
const TableLocalCover& AllTables::FindTableLocalCoverByName(std::string_view name) const {
  return findIn(localCover, "localCover", "name", name);
}
const TableLocalMusicJson& AllTables::FindTableLocalMusicJsonById(int id) const {
  return findIn(localMusicJson, "localMusicJson", "id", id);
}
const TableLocalMusicJson& AllTables::FindTableLocalMusicJsonByName(std::string_view name) const {
  return findIn(localMusicJson, "localMusicJson", "name", name);
}
const TableMusicTable& AllTables::FindTableMusicTableById(int id) const {
  return findIn(MusicTable, "MusicTable", "id", id);
}
const TableMusicTable& AllTables::FindTableMusicTableByName(std::string_view name) const {
  return findIn(MusicTable, "MusicTable", "name", name);
}
const TableComTest& AllTables::FindTableComTestById(int id) const { return findIn(ComTest, "ComTest", "id", id); }
const TableComTest& AllTables::FindTableComTestByName(std::string_view name) const {
  return findIn(ComTest, "ComTest", "name", name);
}
const TableValueExample& AllTables::FindTableValueExampleById(int id) const {
  return findIn(valueExample, "valueExample", "id", id);
}
const TableValueExample& AllTables::FindTableValueExampleByName(std::string_view name) const {
  return findIn(valueExample, "valueExample", "name", name);
}
const TableArrayExample& AllTables::FindTableArrayExampleById(int id) const {
  return findIn(arrayExample, "arrayExample", "id", id);
}
const TableArrayExample& AllTables::FindTableArrayExampleByName(std::string_view name) const {
  return findIn(arrayExample, "arrayExample", "name", name);
}
const TableEnumExample& AllTables::FindTableEnumExampleById(int id) const {
  return findIn(enumExample, "enumExample", "id", id);
}
const TableEnumExample& AllTables::FindTableEnumExampleByName(std::string_view name) const {
  return findIn(enumExample, "enumExample", "name", name);
}
const TableLinkExample& AllTables::FindTableLinkExampleById(int id) const {
  return findIn(linkExample, "linkExample", "id", id);
}
const TableLinkExample& AllTables::FindTableLinkExampleByName(std::string_view name) const {
  return findIn(linkExample, "linkExample", "name", name);
}
const TableObjectExample& AllTables::FindTableObjectExampleById(int id) const {
  return findIn(objectExample, "objectExample", "id", id);
}
const TableObjectExample& AllTables::FindTableObjectExampleByName(std::string_view name) const {
  return findIn(objectExample, "objectExample", "name", name);
}
// Like AwardGift, PostData and AwardConfig, this table has a typed lookup by id but none by name.
const TableMoveBlockNum& AllTables::FindTableMoveBlockNumById(int id) const {
  return findIn(MoveBlockNum, "MoveBlockNum", "id", id);
}
const TableLanguageType& AllTables::FindTableLanguageTypeById(int id) const {
  return findIn(languageType, "languageType", "id", id);
}
const TableLanguageType& AllTables::FindTableLanguageTypeByName(std::string_view name) const {
  return findIn(languageType, "languageType", "name", name);
}
const TableLanguage& AllTables::FindTableLanguageById(int id) const { return findIn(language, "language", "id", id); }
const TableLanguage& AllTables::FindTableLanguageByName(std::string_view name) const {
  return findIn(language, "language", "name", name);
}
const TableCarTrans& AllTables::FindTableCarTransById(int id) const { return findIn(CarTrans, "CarTrans", "id", id); }
const TableCarTrans& AllTables::FindTableCarTransByName(std::string_view name) const {
  return findIn(CarTrans, "CarTrans", "name", name);
}
// Cars is keyed by "index", where the other typed lookups by number use "id".
const TableCars& AllTables::FindTableCarsByIndex(int index) const { return findIn(Cars, "Cars", "index", index); }

// A table the document lacked has no Database entry, so it gives KeyNotFound here, while its typed
// lookups give MissingTable.
const ITable& AllTables::GetTable(std::string_view table) const {
  const auto found = Database.find(table);
  if (found == Database.end()) {
    throw TableException(TableException::Reason::KeyNotFound, fmt::format("there is no table {}", table));
  }
  return *found->second;
}

bool AllTables::HasTable(std::string_view table) const { return Database.contains(table); }

// An unknown table answers false instead of throwing, which makes this the test to use before
// GetTableValue. The end check must stay first, as the end iterator has no table to ask.
bool AllTables::HasTableValue(std::string_view table, std::string_view column, std::string_view key) const {
  const auto found = Database.find(table);
  return found != Database.end() && found->second->Has(column, key);
}

const ITableValue& AllTables::GetTableValue(std::string_view table, std::string_view column,
                                            std::string_view key) const {
  return GetTable(table).Get(column, key);
}

const ITableValue& AllTables::GetTableValue(std::string_view table, std::string_view column, int key) const {
  return GetTable(table).Get(column, key);
}

// The current set is fetched before the key is looked at, so even a blank key throws when there is
// no set. With a set, "  " gives nullptr and any other key is looked up as it stands, without
// trimming.
const ITableValue* AllTables::GetLink(std::string_view table, std::string_view column, std::string_view key) {
  const AllTables& tables = current();
  if (isBlank(key)) return nullptr;
  return &tables.GetTableValue(table, column, key);
}

// Zero is looked up like any other number, so it cannot be used to mean no link.
const ITableValue* AllTables::GetLink(std::string_view table, std::string_view column, int key) {
  return &current().GetTableValue(table, column, key);
}

// Blank keys keep their place: "a", " ", "b" give three entries with nullptr in the middle, so
// rows[i] belongs to keys[i]. One unknown key throws and the whole result is lost. With no keys
// the current set is not consulted and the result is empty.
std::vector<const ITableValue*> AllTables::GetLink(std::string_view table, std::string_view column,
                                                   std::span<const std::string> keys) {
  std::vector<const ITableValue*> rows;
  rows.reserve(keys.size());
  for (const std::string& key : keys) rows.push_back(GetLink(table, column, std::string_view(key)));
  return rows;
}

// Entries here are not null, because an int key either finds its row or throws.
std::vector<const ITableValue*> AllTables::GetLink(std::string_view table, std::string_view column,
                                                   std::span<const int> keys) {
  std::vector<const ITableValue*> rows;
  rows.reserve(keys.size());
  for (const int key : keys) rows.push_back(GetLink(table, column, key));
  return rows;
}

// Reached from linkAs when a row exists but dynamic_cast finds it is not a T. Being defined here,
// it lets the header's templates throw without needing fmt.
void AllTables::throwWrongRowType(std::string_view table) {
  throw TableException(TableException::Reason::WrongRowType,
                       fmt::format("a link into table {} asked for rows of another row class", table));
}

}  // namespace Corvane::Excel2Json::Export
