#pragma once
// A "Game" run on a straight test road (world z = road distance): the managers the run reads,
// the block templates, a spawn parent and helpers that lay notes out as the level generator
// does (lane x = -2 + lane).
#include "content/MusicCenter.h"
#include "core/ConfigCenter.h"
#include "core/EventCenter.h"
#include "core/PlayerCenter.h"
#include "core/SoundManager.h"
#include "core/pool/ObjectPool.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "gameplay/GameMain.h"
#include "gameplay/GameScriptNodeManager.h"
#include "gameplay/pages/GameUI.h"
#include "gameplay/ScoreManager.h"
#include "gameplay/SplineExtension.h"
#include "scenes/game/BlockTemplates.h"
#include "tests/gameplay/GameplayFixtures.h"
#include "tests/support/CoreFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace gameplay_testing {

class RunFixture : public core_testing::CoreFixture {
 protected:
  RunFixture() {
    engine::SceneObject& managers = world().createObject("Managers");
    config = &managers.addComponent<ConfigCenter>();
    player = &managers.addComponent<PlayerCenter>();
    music = &managers.addComponent<MusicCenter>();
    pool = &managers.addComponent<Vantor::ObjectPool>();
    scores = &managers.addComponent<ScoreManager>();
    world().markPersistent(managers);  // the managers outlive a scene load, as at boot
    config->IsNewPlayer(false);
    config->IsHitEffict(false);
    config->IsVibration(false);
    config->IsScreenVibration(false);
    config->spline_computer_level_use =
        std::make_shared<const engine::RoadSpline>(engine::RoadSpline{"test", straightRoad(4000)});
    config->level_end_len = 3000;
    music->Zlast = 2500;
    notes = std::make_shared<std::vector<Rhythm>>();
    music->RhythmList(notes);
    scenes::game::registerBlockTemplates(world());

    engine::SceneObject& hubObject = world().createObject("GameScriptNodeManager");
    hub = &hubObject.addComponent<GameScriptNodeManager>();
    hud = &world().createObject("GameUI", &hubObject).addComponent<GameUI>();
    hub->gameUI = hud;
    const scenes::game::BlockMaterials looks = scenes::game::makeBlockMaterials();
    hub->blue = looks.blue;
    hub->purple = looks.purple;
    hub->yellow = looks.yellow;
    blockParent = &world().createObject("blockParent");
  }

  // A note laid out at road distance `len` in `lane`.
  Rhythm note(std::string key, float len, int lane = 2, float timeMs = -1) {
    Rhythm r;
    r.pressKey = std::move(key);
    r.len = len;
    r.index = lane;
    if (r.pressKey == "bang") r.style = BlockStyle::normal_boom;
    r.time = timeMs >= 0 ? timeMs : (len - 20) / player->playerSpeed * 1000 - 1000;
    engine::SplineSample s = SplineExtension::EvaluateByDistance(config->spline_computer_level_use->spline, len);
    s.position += s.right * (-2.0f + static_cast<float>(lane));
    r.pos = s;
    return r;
  }

  // The run driver, created after the notes are in, started with its first frame.
  GameMain& startRun() {
    scores->InitData();
    engine::SceneObject& obj = world().createObject("GameMain");
    run = &obj.addComponent<GameMain>();
    run->blockParent = blockParent;
    frame();
    return *run;
  }

  void carAt(float z) { EventCenter::Dispatch(EventEnum::ZChange, z); }

  // Active spawned objects named `name`, nearest first.
  std::vector<engine::SceneObject*> spawned(std::string_view name) const {
    std::vector<engine::SceneObject*> found;
    for (size_t i = 0; i < blockParent->childCount(); ++i) {
      engine::SceneObject* c = blockParent->child(i);
      if (c->name() == name && c->activeSelf()) found.push_back(c);
    }
    return found;
  }

  ConfigCenter* config = nullptr;
  PlayerCenter* player = nullptr;
  MusicCenter* music = nullptr;
  Vantor::ObjectPool* pool = nullptr;
  ScoreManager* scores = nullptr;
  GameScriptNodeManager* hub = nullptr;
  GameUI* hud = nullptr;
  GameMain* run = nullptr;
  engine::SceneObject* blockParent = nullptr;
  std::shared_ptr<std::vector<Rhythm>> notes;
};

}  // namespace gameplay_testing
