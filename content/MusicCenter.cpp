/*
 * Holds the song catalogue and the order songs are played in. CreateMusicInfos loads the
 * catalogue, requests the remote config and builds each song's cover, clip and chart records;
 * ChangeOderAndPathStr then turns an order string into SongIDs and sets the marks of the first
 * songs. GetToGameMusic and GetMusic choose from SongIDs. Its ids must all be keys of itemList,
 * because lookups through SongIDs dereference the result unchecked. Items are shared, so marks
 * changed by an order show wherever an item is held.
 */
#include "content/MusicCenter.h"

#include "content/CoverInfo.h"
#include "content/CoverLoader.h"
#include "content/FreeMidiInfo.h"
#include "content/MusicClipInfo.h"
#include "content/MusicJsonInfo.h"
#include "content/MusicJsonLoader.h"
#include "content/OrderString.h"
#include "content/RemoteConfig.h"
#include "content/SongAddress.h"
#include "content/SongClips.h"
#include "core/AllTables.h"
#include "core/ConfigCenter.h"
#include "core/RandomSeeds.h"
#include "core/SavedPrefs.h"
#include "core/ShowFPS.h"
#include "core/TableException.h"
#include "core/TableHelper.h"
#include "core/assets/AssetServices.h"
#include "engine/app/Settings.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace {

constexpr std::string_view kLog = "music";
constexpr std::string_view kDoubleJson = ".json.json";

// Cuts the last five characters only from a doubled ending: "a.json.json" becomes "a.json", while
// "a.json" stays.
void trimDoubleJson(std::string& path) {
  if (path.size() >= kDoubleJson.size() && path.ends_with(kDoubleJson)) path.resize(path.size() - 5);
}

// A field's value: text as it is, null or missing as "", anything else as its JSON text.
std::string fieldOf(const nlohmann::json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return {};
  // A number such as 300 becomes "300", so numeric and text fields read alike.
  return it->is_string() ? it->get<std::string>() : it->dump();
}

}  // namespace

MusicCenter::MusicCenter() = default;
MusicCenter::~MusicCenter() = default;

void MusicCenter::Init() {
  SongLoader = std::make_unique<SongClips>(world());
  // The member has the same name as the class, so the type needs the leading "::".
  CoverLoader = std::make_unique<::CoverLoader>(world());
  MusicJsonLoader = std::make_unique<::MusicJsonLoader>(world());
}

void MusicCenter::CreateMusicInfos() {
  InitMusicItems();
  const SongAddressContext context = AddressContext();
  for (const auto& [id, item] : itemList) {
    // A retry keeps the records it has: loaders may be holding them.
    if (!_covers.contains(id)) _covers.add(id, std::make_shared<const CoverInfo>(*item, context));
    if (!_clipInfos.contains(id)) _clipInfos.add(id, std::make_shared<const MusicClipInfo>(*item, context));
    if (!_jsonInfos.contains(id)) _jsonInfos.add(id, std::make_shared<const MusicJsonInfo>(*item, context));
  }
}

void MusicCenter::InitMusicItems() {
  // Only an empty catalogue is read, so a retry after a failure tries again while a loaded one
  // keeps its items and marks.
  if (itemList.empty()) {
    try {
      localPath = Corvane::TableTool::TableHelper::AllTables().FindTableMusicTableByName("all").Localpath;
    } catch (const Corvane::Excel2Json::Export::TableException&) {
      localPath.clear();  // the tables have logged why
    }
    const auto text =
        localPath.empty() ? nullptr : Vantor::AssetServices::ResourcesOf(world()).load<engine::TextAsset>(localPath);
    if (!text) engine::log::error(kLog, "the song catalogue \"{}\" cannot be read; no songs", localPath);
    // Without text this parses an empty string, which ends as an empty song list rather than an
    // exception.
    LoadCatalogue(text ? text->text : std::string());
  }
  // A retry asks again only while no order has come.
  if (!musicInitSuccess) RemoteConfig::Instance()->GetRemoteConfig();
}

// Besides parsing, remembers each song's level and unlock type as the catalogue gave them;
// ChangeOderAndPathStr restores these before it applies an order.
void MusicCenter::LoadCatalogue(std::string_view jsonStr) {
  readData = std::string(jsonStr);
  itemList = ParseMusicItemJson(readData);
  catalogueMarks_.clear();
  for (const auto& [id, item] : itemList) catalogueMarks_[id] = {item->ex_level, item->unlockType};
}

OrderedById<MusicItemPtr> MusicCenter::ParseMusicItemJson(std::string_view jsonStr) {
  OrderedById<MusicItemPtr> items;
  // The last argument turns exceptions off, so bad JSON comes back as a discarded value and is
  // tested below.
  const nlohmann::json doc = nlohmann::json::parse(jsonStr, nullptr, false);
  if (doc.is_discarded() || !doc.is_array()) {
    engine::log::error(kLog, "the song catalogue is not a JSON array; no songs");
    return items;
  }
  for (size_t i = 0; i < doc.size(); ++i) {
    const nlohmann::json& entry = doc[i];
    if (!entry.is_object()) {
      engine::log::warn(kLog, "catalogue entry {} is not an object; skipped", i);
      continue;
    }
    auto item = std::make_shared<MusicItem>();
    item->musicId = fieldOf(entry, "musicId");
    item->orderNumber = fieldOf(entry, "orderNumber");
    item->musicName = fieldOf(entry, "musicName");
    item->singerName = fieldOf(entry, "singerName");
    item->coverFile = fieldOf(entry, "coverFile");
    item->style = fieldOf(entry, "style");
    item->musicFile = fieldOf(entry, "musicFile");
    item->unlockType = fieldOf(entry, "unlockType");
    item->unlockCost = fieldOf(entry, "unlockCost");
    item->ex_show = fieldOf(entry, "ex_show");
    item->ex_listen = fieldOf(entry, "ex_listen");
    item->ex_level = fieldOf(entry, "ex_level");
    item->ex_tag1_genre = fieldOf(entry, "ex_tag1_genre");
    item->ex_tag2_speed = fieldOf(entry, "ex_tag2_speed");
    item->ex_tag3_scene = fieldOf(entry, "ex_tag3_scene");
    item->ex_tag4_mood = fieldOf(entry, "ex_tag4_mood");
    item->ex_tag5_language = fieldOf(entry, "ex_tag5_language");
    item->ex_ItemId = fieldOf(entry, "ex_ItemId");
    item->ex_copyright = fieldOf(entry, "ex_copyright");
    item->json_qvtr = fieldOf(entry, "json_qvtr");
    item->ex_newjson = fieldOf(entry, "ex_newjson");

    // Any text in ex_show leaves the entry out. This comes before the duplicate check, so a
    // left-out entry does not claim its id from a later one.
    if (!order_string::IsBlank(item->ex_show)) continue;
    if (items.contains(item->musicId)) {
      engine::log::warn(kLog, "repeated song id {}; the first record stays", item->musicId);
      continue;
    }
    trimDoubleJson(item->json_qvtr);
    // The default type brings its own cost: a cost given without a type is replaced by "300".
    if (order_string::IsBlank(item->unlockType)) {
      item->unlockType = "coin,video";
      item->unlockCost = "300";
    }
    // Copied first, so the key does not depend on an item that is moved from in the same call.
    const std::string id = item->musicId;
    items.add(id, std::move(item));
  }
  return items;
}

// Token 0 of the order is its head, token 1 the new-player song, and the rest name songs. A token
// of length 5 is one id and one of length 10 is two, so "1000110002" lists 10001 and then 10002;
// other lengths are ignored. A blank order sets no new-player song and leaves the catalogue's own
// sequence.
void MusicCenter::ChangeOderAndPathStr(std::string_view order, std::string_view starterFallback) {
  order_head = order_string::Head(order);
  if (ShowFPS* overlay = ShowFPS::Instance()) overlay->OrderHead(order_head);
  SongIDs.clear();
  // The marks of an earlier order go first, so only this order's heads are marked.
  for (const auto& [id, item] : itemList) {
    if (const auto marks = catalogueMarks_.find(id); marks != catalogueMarks_.end()) {
      item->ex_level = marks->second.ex_level;
      item->unlockType = marks->second.unlockType;
    }
  }
  if (!order_string::IsBlank(order)) {
    const std::vector<std::string> tokens = order_string::Split(order);
    for (size_t i = 1; i < tokens.size(); ++i) {
      const std::string& token = tokens[i];
      if (i == 1) {
        // The fallback steps in only when the order's song is unknown and the fallback itself is
        // in the catalogue; otherwise SetNewMusicInfo gets the token and logs if it is unknown.
        if (!itemList.contains(token) && !starterFallback.empty() && itemList.contains(starterFallback)) {
          engine::log::warn(kLog, "the order's new-player song \"{}\" is not in the catalogue; {} starts a new player",
                            token, starterFallback);
          SetNewMusicInfo(std::string(starterFallback));
        } else {
          SetNewMusicInfo(token);
        }
        continue;
      }
      const size_t length = order_string::Length(token);
      if (length == 5) {
        IDToIDs(token);
      } else if (length == 10) {
        IDToIDs(order_string::Slice(token, 0, 5));
        IDToIDs(order_string::Slice(token, 5, 5));
      }
    }
  }
  // Songs the order did not name follow the named ones, so SongIDs ends with each catalogue song
  // exactly once.
  for (const auto& [id, item] : itemList) {
    if (std::find(SongIDs.begin(), SongIDs.end(), id) == SongIDs.end()) SongIDs.push_back(id);
  }
  for (size_t position = 0; position < SongIDs.size(); ++position) {
    // The unchecked dereference relies on IDToIDs and the loop above adding only ids found in
    // itemList.
    MusicItem& item = **itemList.find(SongIDs[position]);
    // Marks depend on the final position, so they wait until the list is complete. Positions 0 and
    // 1 become free; 2 and 3 change level but keep their unlock type; later songs keep the
    // catalogue's marks.
    switch (position) {
      case 0:
        item.ex_level = "";
        item.unlockType = "Free";
        break;
      case 1:
        item.ex_level = "hard";
        item.unlockType = "Free";
        break;
      case 2: item.ex_level = "hard"; break;
      case 3: item.ex_level = "superhard"; break;
      default: break;
    }
    trimDoubleJson(item.json_qvtr);
  }
  if (itemList.empty()) engine::log::error(kLog, "order \"{}\" applied to an empty catalogue", order);
  // Set even for a blank order or an empty catalogue; from here on InitMusicItems no longer
  // requests the remote config.
  musicInitSuccess = true;
  OpenSmartRelease();
}

// Returns the reason as the end of a sentence, or an empty string when both checks pass. Ids are
// not compared with the catalogue.
std::string MusicCenter::CheckOrder(std::string_view order) const {
  if (order_string::Length(order) < 2) return "is shorter than two characters";
  if (order_string::Split(order).size() < 2) return "has no separator: it lists no songs";
  return {};
}

// An unknown id returns before anything is written, so values from an earlier order stay.
void MusicCenter::SetNewMusicInfo(const std::string& id) {
  const MusicItemPtr* item = itemList.find(id);
  if (!item) {
    engine::log::warn(kLog, "the order's new-player song \"{}\" is not in the catalogue; none is set", id);
    return;
  }
  newMusicID = id;
  newMusicLen = 30000;
  FreeMidiInfo::InitInfo(**item);
}

// Ignores unknown and repeated ids; a repeated id keeps its first position. SongIDs therefore
// stays free of duplicates and of ids missing from itemList.
void MusicCenter::IDToIDs(std::string_view id) {
  if (!itemList.contains(id)) return;
  if (std::find(SongIDs.begin(), SongIDs.end(), id) != SongIDs.end()) return;
  SongIDs.emplace_back(id);
}

// Tries three sources in turn and stores the result in musicItem: the saved "old_win_id" if the
// catalogue still has it, the first listed song not yet finished with, then a random one.
void MusicCenter::GetToGameMusic() {
  core::SavedPrefs& prefs = core::SavedPrefs::of(world());
  const std::string oldWin = prefs.getEncString("old_win_id", "");
  if (!order_string::IsBlank(oldWin)) {
    if (const MusicItemPtr* item = itemList.find(oldWin)) {
      musicItem = *item;
      return;
    }
  }
  for (const std::string& id : SongIDs) {
    // A song is passed over only when its stored number is not 0 and its win flag is set: 2 with a
    // win is skipped, 2 without one is chosen.
    if (prefs.getEncInt(id, 0) == 0 || !prefs.getBool(id + "win", false)) {
      musicItem = *itemList.find(id);
      return;
    }
  }
  // Must come before the random choice: Pick(0) returns 0, which would index an empty list.
  if (SongIDs.empty()) {
    engine::log::error(kLog, "no song is listed; the song to play stays as it was");
    return;
  }
  musicItem = *itemList.find(SongIDs[Pick(SongIDs.size())]);
}

// Returns the first listed song without a win that is not the current one, and leaves musicItem
// unchanged. If there is none, the random choice may return the current song again.
MusicItemPtr MusicCenter::GetMusic() {
  core::SavedPrefs& prefs = core::SavedPrefs::of(world());
  const std::string current = musicItem ? musicItem->musicId : std::string();
  for (const std::string& id : SongIDs) {
    if (!prefs.getBool(id + "win", false) && id != current) return *itemList.find(id);
  }
  if (SongIDs.empty()) {
    engine::log::error(kLog, "no song is listed; there is no next song");
    return nullptr;
  }
  return *itemList.find(SongIDs[Pick(SongIDs.size())]);
}

MusicItemPtr MusicCenter::FindItem(std::string_view musicId) const {
  const MusicItemPtr* item = itemList.find(musicId);
  return item ? *item : nullptr;
}

// Gives the zero-based position in the playing order, or -1 for an id that is not listed.
int MusicCenter::SongIndexOf(std::string_view musicId) const {
  const auto found = std::find(SongIDs.begin(), SongIDs.end(), musicId);
  return found == SongIDs.end() ? -1 : static_cast<int>(found - SongIDs.begin());
}

// Also -1 while no song has been chosen.
int MusicCenter::NowSongIndex() const { return musicItem ? SongIndexOf(musicItem->musicId) : -1; }

// The pointer is borrowed from the record held in _covers, and is null for an unknown id; the two
// lookups below work the same way.
const CoverInfo* MusicCenter::CoverInfoOf(std::string_view musicId) const {
  const auto* info = _covers.find(musicId);
  return info ? info->get() : nullptr;
}

const MusicClipInfo* MusicCenter::ClipInfoOf(std::string_view musicId) const {
  const auto* info = _clipInfos.find(musicId);
  return info ? info->get() : nullptr;
}

const MusicJsonInfo* MusicCenter::JsonInfoOf(std::string_view musicId) const {
  const auto* info = _jsonInfos.find(musicId);
  return info ? info->get() : nullptr;
}

// Gathers what the song records need to work out their addresses. Without a ConfigCenter, hasAA
// and label keep their defaults.
SongAddressContext MusicCenter::AddressContext() const {
  SongAddressContext context;
  if (ConfigCenter* config = ConfigCenter::Instance()) {
    context.hasAA = config->hasAA;
    context.label = config->AALable;
  }
  try {
    context.tables = &Corvane::TableTool::TableHelper::AllTables();
  } catch (const Corvane::Excel2Json::Export::TableException&) {
    context.tables = nullptr;  // nothing is built in, and no chart URL can be made
  }
  context.bases = ContentSettings::Bases(world().settings());
  context.dataDir = world().dataDir();
  context.inEditor = ContentSettings::InEditor(world().settings());
  return context;
}

// Returns an index below count, or 0 when count is 0, so callers must rule out an empty list
// themselves.
size_t MusicCenter::Pick(size_t count) {
  if (count == 0) return 0;
  // A supplied chooser replaces the random one, and its answer is clamped: 9 out of a count of 5
  // becomes 4.
  if (pick_) return std::min(pick_(count), count - 1);
  std::mt19937_64 random{RandomSeeds::Next(world(), "songs")};
  // Both bounds are inclusive, hence count - 1; a count of 0 would wrap to a huge value, but has
  // already returned above.
  return std::uniform_int_distribution<size_t>(0, count - 1)(random);
}
