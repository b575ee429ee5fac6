#pragma once
// The result scene through the real scene flow: the managers a run leaves, three catalogue
// songs, the result built by its builder, and the two scenes it can leave for counted.
#include "core/AllTables.h"
#include "core/CoinStarManager.h"
#include "core/SavedPrefs.h"
#include "core/TableHelper.h"
#include "frontend/GameResultScene.h"
#include "gameplay/WinCheck.h"
#include "scenes/result/GameResultSceneBuilder.h"
#include "tests/core/tables/TableTestSupport.h"
#include "tests/gameplay/RunFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace result_testing {

using Corvane::Excel2Json::Export::AllTables;
using Vantor::EnumDotData;
using Vantor::GameResultScene;

inline MusicItemPtr song(const std::string& id) {
  auto item = std::make_shared<MusicItem>();
  item->musicId = id;
  item->musicName = "Song " + id;
  return item;
}

class ResultFixture : public gameplay_testing::RunFixture {
 protected:
  ResultFixture() {
    wallet = &world().findObject("Managers")->addComponent<CoinStarManager>();
    for (const char* id : {"US001", "US002", "US003"}) {
      music->itemList.add(id, song(id));
      music->SongIDs.emplace_back(id);
    }
    music->musicItem = *music->itemList.find("US001");
    music->nextItem = *music->itemList.find("US002");
    world().registerScene("GameResult", [](engine::World& w, engine::Scene&) { scenes::buildGameResult(w); });
    world().registerScene("LoadGame", [this](engine::World&, engine::Scene&) { ++loadGameLoads; });
    world().registerScene("Hall", [this](engine::World&, engine::Scene&) { ++hallLoads; });
  }
  core::SavedPrefs& prefs() { return core::SavedPrefs::of(world()); }

  // The run as it ended, then the result scene loaded and created.
  GameResultScene& open(bool won, int score, int stars = 0, int coins = 0, bool newPlayer = false) {
    config->IsNewPlayer(newPlayer);
    world().createObject("WinCheck").addComponent<WinCheck>();  // keeps the new-player state
    frame();
    config->IsNewPlayer(false);  // the finish clears it before the result
    player->gameResult = won ? EnumDotData::win : EnumDotData::lose;
    scores->score = score;
    scores->starNum = stars;
    scores->getCoinNum = coins;
    scores->hit = 0;
    scores->hitMax = 0;
    world().loadScene("GameResult");
    frame();
    auto* root = dynamic_cast<GameResultScene*>(Vantor::SceneState::Instance());
    EXPECT_NE(root, nullptr);
    return *root;
  }

  // One weapon gift of `finish` points, and coin cards 1..8 worth 10 × their id.
  void useGiftTable(int finish) {
    // The built-in set is built first, so that its first read (by a page) cannot replace this one.
    static_cast<void>(Corvane::TableTool::TableHelper::AllTables());
    nlohmann::json doc = nlohmann::json::object();
    doc["AwardGift"] = tables_test::table(
        nlohmann::json::array({{{"Id", 1}, {"Key", "weap_gift_01"}, {"Finish", finish}, {"Idx", 1}}}));
    nlohmann::json cards = nlohmann::json::array();
    for (int id = 1; id <= 8; ++id) cards.push_back({{"Id", id}, {"Name", "coin"}, {"CoinNum", 10 * id}});
    doc["AwardConfig"] = tables_test::table(cards);
    tables = AllTables::Build(doc.dump());
    tables->Initialize();
  }

  CoinStarManager* wallet = nullptr;
  std::unique_ptr<AllTables> tables;
  int loadGameLoads = 0;
  int hallLoads = 0;
};

}  // namespace result_testing
