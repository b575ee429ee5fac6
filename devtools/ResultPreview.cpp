/*
 * Prepares made-up result data and then opens the GameResult scene, so that page can be seen
 * without playing a song. It initialises the managers, writes the preferences for the chosen
 * rating and award options, fills in two songs and a won or lost score, and loads the scene last,
 * once all of that is in place.
 */
#include "devtools/ResultPreview.h"

#include "content/MusicCenter.h"
#include "core/CoinStarManager.h"
#include "core/ConfigCenter.h"
#include "core/LanguageManager.h"
#include "core/PlayerCenter.h"
#include "core/SavedPrefs.h"
#include "core/SoundManager.h"
#include "core/TableException.h"
#include "core/TableHelper.h"
#include "core/tables/TableGameRows.h"
#include "engine/scene/World.h"
#include "gameplay/ScoreManager.h"

#include <memory>

namespace {

MusicItemPtr previewSong(const char* id, const char* name, const char* singer, const char* level) {
  auto item = std::make_shared<MusicItem>();
  item->musicId = id;
  item->musicName = name;
  item->singerName = singer;
  item->ex_level = level;
  return item;
}

}  // namespace

void ResultPreview::onStart() {
  ConfigCenter::Instance()->Init();
  PlayerCenter::Instance()->Init();
  SoundManager::Instance()->Init();
  LanguageManager::Instance()->Init();
  CoinStarManager::Instance()->StartInit();
  core::SavedPrefs& prefs = core::SavedPrefs::of(world());
  prefs.setEncInt("EnterLoadInter", ratingPage ? 3 : 0);
  prefs.setBool("torating", false);
  ConfigCenter::Instance()->Play_num(1);
  if (awardPanel) {
    // Used when the gift row cannot be read.
    int finish = 3;
    try {
      // A failed lookup throws before either statement below runs, so finish stays 3 and the
      // gift's flag is left alone.
      const auto& gift = Corvane::TableTool::TableHelper::AllTables().FindTableAwardGiftById(1);
      finish = gift.Finish;
      prefs.setBool(gift.Key, false);
    } catch (const Corvane::Excel2Json::Export::TableException&) {
    }
    // One short of the finish count: 3 stores 2.
    prefs.setEncInt("already_award", finish - 1);
  }

  MusicCenter* music = MusicCenter::Instance();
  // The two songs differ in name length and in level, one empty and one "hard".
  music->musicItem = previewSong("US001", "Neon Overdrive", "Lanebeat Band", "");
  music->nextItem = previewSong("US002", "Midnight Highway Lights Forever", "The Night Drivers", "hard");
  PlayerCenter::Instance()->gameResult = won ? Vantor::EnumDotData::win : Vantor::EnumDotData::lose;
  ScoreManager* scores = ScoreManager::Instance();
  scores->score = won ? 18450 : 6120;
  scores->starNum = won ? 3 : 1;
  scores->getCoinNum = won ? 86 : 12;
  scores->hit = won ? 190 : 64;
  scores->hitMax = 200;
  world().loadScene("GameResult");
}
