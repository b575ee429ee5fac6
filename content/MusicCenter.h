#pragma once
// The song catalogue: every song the game can play (the built-in catalogue document named by
// the MusicTable row "all"), the order they are offered in (an order string from the remote
// configuration or the region's default, see RemoteConfig.h), the song of the coming run and
// the one offered after it, one address record per song and resource kind, the three content
// loaders, and the routine that frees song audio nobody has used for a while. It also carries
// the current run's shared song data, written by the loading scene and read by the run.
//
// Made at boot (Init creates the loaders). "LoadHall" calls CreateMusicInfos, polls
// musicInitSuccess every 0.1 s, then takes FreeMidiInfo::tuijInfo() (new player) or calls
// GetToGameMusic. Main thread only.
//
// Order strings (ChangeOderAndPathStr): split on ",", "，" and "." keeping empty pieces, tokens
// not trimmed. Token 0 names the list and is skipped; token 1 is the new-player song (copied
// into FreeMidiInfo, newMusicLen 30000; not listed by it; a token that is no catalogue id takes
// the caller's fallback song, else sets no new-player song); later tokens of 5 characters are ids, of 10 characters two ids, each
// listed once at its first place when it is a catalogue id; everything else is ignored. Then
// every catalogue id not yet listed follows in catalogue order. Positions 0-3 are marked:
// "" + "Free", "hard" + "Free", "hard", "superhard"; before that every record gets back its
// catalogue difficulty and unlock kind, so an order applied again marks only its own heads.
#include "content/MusicItem.h"
#include "content/OrderedById.h"
#include "core/IClipUseTimes.h"
#include "core/MonoSingleton.h"
#include "engine/audio/AudioClip.h"
#include "engine/routine/Routine.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

class CoverInfo;
class CoverLoader;
class MusicClipInfo;
class MusicJsonInfo;
class MusicJsonLoader;
class Rhythm;
class SongClips;
struct SongAddressContext;

class MusicCenter : public MonoSingleton<MusicCenter>, public core::IClipUseTimes {
 public:
  static constexpr float AUTO_CHECK_DELAY = 5.0f;  // seconds of game time between release passes
  static constexpr float RELEASE_TIME = 10.0f;     // idle real seconds before a clip is freed

  MusicCenter();
  ~MusicCenter() override;

  // Boot: creates the three loaders.
  void Init();
  // "LoadHall": reads and parses the catalogue, asks for the order (RemoteConfig), and builds
  // the address records. Run again (a retry), it keeps the records it has and adds the missing.
  void CreateMusicInfos();
  void InitMusicItems();
  // The catalogue of a catalogue document: records with a blank ex_show, first of each id
  // kept (a repeat is logged). Text that is not a JSON array of objects gives an empty
  // catalogue (logged); a value that is not text reads as its JSON text.
  [[nodiscard]] static OrderedById<MusicItemPtr> ParseMusicItemJson(std::string_view jsonStr);
  // Makes `jsonStr` the catalogue (readData, itemList), remembering each record's difficulty
  // and unlock kind for later orders.
  void LoadCatalogue(std::string_view jsonStr);
  // Applies an order string (see the top of this file); sets musicInitSuccess and starts the
  // release routine.
  void ChangeOderAndPathStr(std::string_view order, std::string_view starterFallback = {});
  // Why an order from outside should not be applied ("" when it may): shorter than two
  // characters, or a single token (no list at all). An unknown new-player token is no reason.
  [[nodiscard]] std::string CheckOrder(std::string_view order) const;

  // The song a returning player starts with: the saved "old_win_id" when it is a catalogue id,
  // else the first listed song with no best score or no win, else a random listed song. With
  // nothing listed, musicItem is left as it is (logged).
  void GetToGameMusic();
  // The song to offer after the current run: the first listed song not won and not the current
  // one, else a random listed song (possibly the current one); nullptr when nothing is listed.
  [[nodiscard]] MusicItemPtr GetMusic();

  // --- release of idle song audio ---------------------------------------------------------------
  [[nodiscard]] bool IsUse(const MusicClipInfo& info) const;
  [[nodiscard]] bool NeedRelease(std::string_view musicId) const;
  [[nodiscard]] bool TryGetClipLastUseTime(std::string_view musicId, float& lastUseTime) const;
  void Release(const MusicClipInfo& info);
  // (Re)starts ReleaseLogic.
  void OpenSmartRelease();
  [[nodiscard]] engine::Routine ReleaseLogic();

  // --- what the rest of the game reaches here ---------------------------------------------------
  [[nodiscard]] MusicItemPtr FindItem(std::string_view musicId) const;
  // The position of a song in SongIDs, -1 when it is not listed.
  [[nodiscard]] int SongIndexOf(std::string_view musicId) const;
  // The position of the coming run's song (musicItem) in SongIDs; -1 without one or unlisted.
  [[nodiscard]] int NowSongIndex() const;
  [[nodiscard]] const CoverInfo* CoverInfoOf(std::string_view musicId) const;
  [[nodiscard]] const MusicClipInfo* ClipInfoOf(std::string_view musicId) const;
  [[nodiscard]] const MusicJsonInfo* JsonInfoOf(std::string_view musicId) const;

  // The random pick of GetToGameMusic and GetMusic: an index in [0, count). Tests hand in a
  // scripted one; by default a generator seeded from the World's seeds (core/RandomSeeds.h).
  using PickIndex = std::function<size_t(size_t count)>;
  void SetRandom(PickIndex pick) { pick_ = std::move(pick); }

  // The sound manager's use stamps (core/IClipUseTimes.h): into _clipUseTimeDictionary.
  void SetClipUseTime(std::string_view musicId, float realTime) override;

  // Properties.
  [[nodiscard]] float Littlex() const { return littlex; }
  void Littlex(float value) { littlex = value; }
  [[nodiscard]] const engine::AudioClipPtr& Nowclip() const { return nowclip; }
  void Nowclip(engine::AudioClipPtr clip) { nowclip = std::move(clip); }
  [[nodiscard]] const std::shared_ptr<std::vector<Rhythm>>& RhythmList() const { return _rhythmList; }
  void RhythmList(std::shared_ptr<std::vector<Rhythm>> list) { _rhythmList = std::move(list); }

  // --- fields ---------------------------------------------------------------------------------
  std::string ResultID;
  std::map<std::string, int, std::less<>> halltuijian;
  std::map<std::string, int, std::less<>> Resulttuijian;
  int music_level_id = 0;  // 1-based position of the current song in SongIDs, 0 for a new player
  float littlex = 159;
  std::string localPath;
  std::string readData;
  OrderedById<MusicItemPtr> itemList;
  MusicItemPtr musicItem;
  MusicItemPtr nextItem;
  std::vector<std::string> SongIDs;
  int stopIndex = 0;
  float stopTime = 0;
  float Zlast = 0;
  MusicItemPtr OldItem;
  engine::AudioClipPtr nowclip;
  std::shared_ptr<std::vector<Rhythm>> _rhythmList;
  std::unique_ptr<SongClips> SongLoader;
  std::unique_ptr<::CoverLoader> CoverLoader;
  std::unique_ptr<::MusicJsonLoader> MusicJsonLoader;
  std::string newMusicID;
  float newMusicLen = 0;
  std::string NowPlayBgmID;
  OrderedById<std::shared_ptr<const CoverInfo>> _covers;
  OrderedById<std::shared_ptr<const MusicClipInfo>> _clipInfos;
  OrderedById<std::shared_ptr<const MusicJsonInfo>> _jsonInfos;
  bool musicInitSuccess = false;
  std::string order_head;
  engine::RoutineHandle _releaseCoroutine;
  std::vector<std::shared_ptr<const MusicClipInfo>> relese_clipInfos;
  // Last use of each song clip on the song source, real seconds since start-up; stamped by the
  // sound manager under the first five characters of the outgoing clip's name.
  std::map<std::string, float, std::less<>> _clipUseTimeDictionary;

 private:
  struct CatalogueMarks {
    std::string ex_level;
    std::string unlockType;
  };

  void SetNewMusicInfo(const std::string& id);
  void IDToIDs(std::string_view id);
  [[nodiscard]] SongAddressContext AddressContext() const;
  [[nodiscard]] size_t Pick(size_t count);

  // Each record's difficulty and unlock kind as the catalogue had them.
  std::map<std::string, CatalogueMarks, std::less<>> catalogueMarks_;
  PickIndex pick_;
};
