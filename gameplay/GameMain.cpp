/*
 * Turns the song's note list into objects on the road. onCreate subscribes BlockPos to ZChange,
 * but until onStart has filled the lanes and the list and set isDataOk, BlockPos only records the
 * car's z. After that each report handles at most the note at IdxObj: spawn places one object, or
 * starts a routine that lays a chain or a coin arc over several frames. The routines hold their
 * own copies of the note's values, so IdxObj can move on while they run. The song itself starts
 * apart from this, through StartFun.
 */
#include "gameplay/GameMain.h"

#include "content/CoverInfo.h"
#include "content/CoverLoader.h"
#include "content/MusicCenter.h"
#include "content/MusicClipInfo.h"
#include "content/SongClips.h"
#include "core/ConfigCenter.h"
#include "core/EventCenter.h"
#include "core/PlayerCenter.h"
#include "core/SoundManager.h"
#include "core/pool/ObjectPool.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "gameplay/Blocks.h"
#include "gameplay/CarParts.h"
#include "gameplay/Bombs.h"
#include "gameplay/ChartKeys.h"
#include "gameplay/LongChain.h"
#include "gameplay/Obstacles.h"
#include "gameplay/ScoreManager.h"
#include "gameplay/SplineExtension.h"
#include "gameplay/WinCheck.h"
#include "platform/DiVudAdedure.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace {

// The rise of a jump over its length (0..1): the car's arc, peaking at 1 halfway.
engine::AnimationCurve defaultJumpCurve() {
  // The tangents 4, 0 and -4 are the slopes of 4t(1 - t) at these keys, so the curve follows that
  // parabola: 0.75 at a quarter of the jump.
  return engine::AnimationCurve({{0, 0, 4, 4}, {0.5f, 1, 0, 0}, {1, 0, -4, -4}});
}

}  // namespace

// --- pure rules -------------------------------------------------------------------------------

int GameMain::SwingLane(int noteLane, RandomSource& random) {
  // Lanes 0 and 3 swap, and so do 1 and 4. The middle lane gives 5 or -1, both outside the road's
  // 0..4, so the result must not be used as an index into roadX. Only the middle lane takes a draw
  // from random.
  switch (noteLane) {
    case 0: return 3;
    case 1: return 4;
    case 2: return random.Value() > 0.5f ? 5 : -1;
    case 3: return 0;
    case 4: return 1;
    default: return 3;
  }
}

int GameMain::LongBombLane(int chainLane, RandomSource& random) {
  // Unlike SwingLane, the result stays within 0..4, and for a chain in lanes 0..4 it is never the
  // chain's own lane. A draw below 0.5 puts the bomb of a middle chain in lane 0, otherwise in
  // lane 4.
  switch (chainLane) {
    case 0: return 3;
    case 1: return 4;
    case 2: return random.Value() < 0.5f ? 0 : 4;
    case 3: return 0;
    case 4: return 1;
    default: return 0;
  }
}

GameMain::ChainShape GameMain::ChainOf(float d, int longLenCount) {
  const int n = LongChain::Blocks(d, longLenCount);
  // One block sits at the chain's start: there is no second point to space towards.
  if (n <= 1) return {n, 0};
  // Dividing by n - 1 puts the last block on the chain's end: 5 blocks over 20 units are 5 apart,
  // at 0, 5, 10, 15 and 20.
  return {n, d / static_cast<float>(n - 1)};
}

// --- set-up -----------------------------------------------------------------------------------

void GameMain::onCreate() {
  IdxObj = 0;
  offX_Old = 1;
  min_x_value_old = -2;
  instance = this;
  // A source handed in through SetRandom before this point is kept.
  if (!random_) random_ = std::make_unique<SeededRandom>(SeededRandom::For(world(), "lanes"));
  if (ScoreManager* scores = ScoreManager::Instance()) scores->InitData();
  EventCenter::AddListener(EventEnum::ZChange, {this, &GameMain::BlockPos});

  const MusicCenter* music = MusicCenter::Instance();
  ConfigCenter* config = ConfigCenter::Instance();
  clipInListIdx = music ? music->NowSongIndex() : -1;
  // Bombs beside heavy chains need a song at or past the configured index and a player who is not
  // new.
  CreateBoomLong = config && clipInListIdx >= config->CreateLongBangMaxIdx && !config->IsNewPlayer();
}

void GameMain::onStart() {
  PlayerCenter* player = PlayerCenter::Instance();
  ConfigCenter* config = ConfigCenter::Instance();
  MusicCenter* music = MusicCenter::Instance();
  if (!player || !config || !music) {
    engine::log::error("run", "the run needs the player, config and music managers");
    return;
  }
  player->InitHp(player->addHP + player->AddHPBuff());
  EventCenter::Dispatch(EventEnum::HPUI, 0);  // the heart row shows the run's hearts

  // The remainder keeps the shift below 5 units: DisPlayer 100 at speed 50 gives 7.4, so 2.4 is
  // left.
  BlockGapX = std::fmod(config->DisPlayer * 3.7f / player->playerSpeed, 5.0f);
  for (int i = 0; i < roadnum; ++i) {
    // Centres of five equal lanes across a road 6 wide: -2.4, -1.2, 0, 1.2 and 2.4.
    roadX[i] = roadLenght / roadnum * 0.5f + roadLenght / roadnum * static_cast<float>(i) - roadLenght * 0.5f;
  }
  list = music->RhythmList();
  // Has to come after the loop above, because the finish gate is handed roadX.
  createWinc();

  // Ask for the next song now so the result page has it at hand.
  if (music->OldItem != music->musicItem) {
    music->nextItem = music->GetMusic();
    if (const MusicItemPtr next = music->nextItem) {
      // The clip and the cover are each requested only when their loader does not have them yet.
      if (music->SongLoader && !music->SongLoader->HasClip(next->musicId)) {
        if (const MusicClipInfo* clip = music->ClipInfoOf(next->musicId)) {
          static_cast<void>(music->SongLoader->LoadClipAsync(*clip));
        }
      }
      if (music->CoverLoader && !music->CoverLoader->HasTextures(next->musicId)) {
        if (const CoverInfo* cover = music->CoverInfoOf(next->musicId)) {
          static_cast<void>(music->CoverLoader->LoadTextureAsync(*cover, {}));
        }
      }
    }
  }

  // From here on BlockPos may spawn.
  isDataOk = true;
  dis_time = config->DisPlayer / player->playerSpeed;
  // The car's own jump curve comes first, so the coins follow the arc the car flies; the default
  // only fills in when no curve is set at all.
  if (const CarJumpAnim* jump = CarJumpAnim::Instance(); jump && !jump->y_curve.empty()) yCurve = jump->y_curve;
  if (yCurve.empty()) yCurve = defaultJumpCurve();
}

void GameMain::onDestroy() {
  EventCenter::RemoveListener(EventEnum::ZChange, {this, &GameMain::BlockPos});
  // Also ends a chain, a coin arc or a delayed song start that is still under way.
  stopAllRoutines();
  if (instance.get() == this) instance.reset();
}

void GameMain::createWinc() {
  const engine::Spline* spline = road();
  const ConfigCenter* config = ConfigCenter::Instance();
  // Without a road, a config or a gate template the run goes on with no finish gate.
  if (!spline || !config || !world().templates().has(winChcek)) return;
  engine::SceneObject* finish = world().instantiate(winChcek, blockParent.get());
  if (!finish) return;
  place(*finish, sampleAt(config->level_end_len));
  finish->setActive(true);
  if (auto* win = finish->getComponent<WinCheck>()) win->InitStart(roadX, config->level_end_len);
}

// --- helpers ----------------------------------------------------------------------------------

const engine::Spline* GameMain::road() const { return SplineExtension::LevelRoad(); }

engine::SplineSample GameMain::sampleAt(float len) const {
  const engine::Spline* spline = road();
  // Without a road this is a default sample, so callers need no check of their own.
  return spline ? SplineExtension::EvaluateByDistance(*spline, len) : engine::SplineSample{};
}

// Takes a pooled object under key, or else builds one from the template; null, after a warning,
// when neither works. A pooled object may still stand where it was last used, so callers set its
// position and rotation before activating it. Those are local values, which is why the parent has
// to be blockParent.
engine::SceneObject* GameMain::take(std::string_view key, const std::string& templatePath) {
  Vantor::ObjectPool* pool = Vantor::ObjectPool::Instance();
  engine::SceneObject* obj = pool ? pool->GetInPool(key) : nullptr;
  if (!obj) obj = world().instantiate(templatePath, blockParent.get());
  if (!obj) {
    engine::log::warn("run", "no template '{}' to spawn", templatePath);
    return nullptr;
  }
  if (obj->parent() != blockParent.get()) obj->setParent(blockParent.get(), false);
  return obj;
}

void GameMain::place(engine::SceneObject& obj, const engine::SplineSample& sample) {
  obj.transform().setLocalPosition(sample.position);
  obj.transform().setLocalRotation(sample.rotation);
}

// --- spawner ----------------------------------------------------------------------------------

void GameMain::BlockPos(const EventPayload& obj) {
  if (const float* z = obj.get<float>()) playerz = *z;
  if (!isDataOk || !list) return;
  const MusicCenter* music = MusicCenter::Instance();
  const ConfigCenter* config = ConfigCenter::Instance();
  if (!music || !config) return;
  if (IdxObj < 0 || IdxObj >= static_cast<int>(list->size())) return;
  const Rhythm& note = (*list)[IdxObj];
  if (!note.pos) return;
  const float z = note.pos->position.z;
  // Notes go out in list order, so one that is too far holds back those after it. With the car at
  // z 100 and DisPlayer 80, a note at 180 spawns now and one at 181 waits. A note at or past Zlast
  // is not spawned.
  if (z > playerz + config->DisPlayer || z >= music->Zlast) return;
  const Rhythm copy = note;  // the list may not be touched by what spawning starts, but be safe
  spawn(copy);
  // Moves on only after spawn, because findEnd and spawnSwing search the list from IdxObj and
  // expect it to be the current note. It also moves on when nothing could be spawned.
  ++IdxObj;
}

void GameMain::spawn(const Rhythm& note) {
  const std::string_view key = note.pressKey;
  engine::SceneObject* obj = nullptr;
  if (key == ChartKey::light) {
    obj = take(LIGHTPOOLNAME, lightBlock);
    if (obj) {
      if (engine::SceneObject* cube = obj->findChild("CubeR")) {
        // The leading :: is needed: inside GameMain the plain name means the string member that
        // holds the template path.
        if (auto* body = cube->getComponent<::lightBlock>()) body->InitStyle(note.style);
      }
    }
  } else if (key == ChartKey::heavy) {
    obj = take(HEAVYPOOLNAME, heavyBlock);
    if (obj) {
      if (auto* body = obj->getComponent<::heavyBlock>()) body->InitStyle(note.style);
    }
  } else if (key == ChartKey::bang) {
    obj = take(BANGPOOLNAME, bang);
    if (obj) {
      if (auto* root = obj->getComponent<boomParent>()) root->Init(note.style);
    }
  } else if (key == ChartKey::lrmove) {
    spawnMoving(note);
    return;
  } else if (key == ChartKey::startHigh) {
    obj = take(STARTHIGHNAME, starthigh);
  } else if (key == ChartKey::endHigh) {
    obj = take(ENDHIGHNAME, endhigh);
  } else if (key == ChartKey::DragMashion) {
    obj = take(DRAGMASHION, dragmashion_pre);
  } else if (key == ChartKey::Swing) {
    spawnSwing(note);
    return;
  } else if (key == ChartKey::Jump) {
    // Only the outermost lanes jump sideways: index 0 to the left, 4 to the right, the others
    // straight ahead.
    const int side = note.index == 0 ? -1 : note.index == 4 ? 1 : 0;
    obj = side < 0 ? take(JUMPLNAME, jumpLStep) : side > 0 ? take(JUMPRNAME, jumpRStep) : take(JUMPNAME, jumpStep);
    // The coins do not depend on the step: they are laid even when take returned null.
    startRoutine(JumpCoins(note.len, note.index, side));
  } else if (key == ChartKey::startLong) {
    // Not checked for null here, since BlockPos returns before spawn when there is no
    // ConfigCenter.
    const ConfigCenter* config = ConfigCenter::Instance();
    const auto& s1 = config->blockStyles1;
    // Bombs get the second style of a table: of blockStyles1 when the chain has that table's first
    // style, of blockStyles2 for every other chain.
    const BlockStyle bombLook = note.style == s1[0] ? s1[1] : config->blockStyles2[1];
    if (const int end = findEnd(ChartKey::endLong); end >= 0) {
      startRoutine(HeavyChain(note, (*list)[end].len, bombLook));
    }
    // The routine places every block itself, so there is no single object left to place below.
    return;
  } else if (key == ChartKey::startLightLong) {
    if (const int end = findEnd(ChartKey::endLightLong); end >= 0) startRoutine(LightChain(note, (*list)[end].len));
    return;
  } else {
    // The end markers of long notes land here too: they spawn nothing and only use up one report
    // of the car's z.
    return;
  }
  if (!obj) return;
  // pos is set here, as BlockPos does not pass on a note without it.
  place(*obj, *note.pos);
  obj->setActive(true);
}

int GameMain::findEnd(std::string_view endKey) const {
  // Takes the first end marker from the current note on. Without one the callers get -1 and lay no
  // chain.
  for (size_t i = static_cast<size_t>(IdxObj); i < list->size(); ++i) {
    if ((*list)[i].pressKey == endKey) return static_cast<int>(i);
  }
  engine::log::warn("run", "a long note at {} has no '{}' after it", IdxObj, endKey);
  return -1;
}

void GameMain::spawnMoving(const Rhythm& note) {
  engine::SceneObject* obj = take(LRMOVEBLOCK, lrmoveblock);
  if (!obj) return;
  const engine::SplineSample c = sampleAt(note.len);
  glm::vec3 p = note.pos->position;
  // Mirrored about the road centre and shifted, so the sweep brings it to its lane on time.
  const float direction = p.x >= c.position.x ? -1.0f : 1.0f;
  // With the centre at 0 and a gap of 1, a note at 2.4 starts at -1.4 and one at -2.4 starts at
  // 1.4. A note exactly on the centre counts as right of it and starts at 1.
  p.x = 2 * c.position.x - p.x - direction * BlockGapX;
  obj->transform().setLocalPosition(p);
  obj->transform().setLocalRotation(note.pos->rotation);
  obj->setActive(true);
  if (engine::SceneObject* cube = obj->findChild("CubeR")) {
    if (auto* body = cube->getComponent<LRMoveBlock>()) body->InitStyle(note.style, c, direction);
  }
}

void GameMain::spawnSwing(const Rhythm& note) {
  engine::SceneObject* obj = take(SWINGNAME, swing_pre);
  if (!obj) return;
  int lane = 3;
  // Looks from 3 notes back to 5 ahead for one at the same time, give or take 0.001. Swings, which
  // include this note itself, and bombs are passed over. The first match decides the lane; without
  // a match it stays 3.
  for (int i = IdxObj - 3; i <= IdxObj + 5; ++i) {
    if (i < 0 || i >= static_cast<int>(list->size())) continue;
    const Rhythm& other = (*list)[i];
    if (other.pressKey == ChartKey::Swing || other.pressKey == ChartKey::bang) continue;
    if (std::fabs(other.time - note.time) < 0.001f) {
      lane = SwingLane(other.index, *random_);
      break;
    }
  }
  place(*obj, *note.pos);
  obj->setActive(true);
  if (engine::SceneObject* hammer = obj->findInDescendants("锤子")) {
    // A hammer from the pool may already carry the component, so it is added only when missing and
    // set up again on each use.
    hammer->getOrAddComponent<SwingingBallTest>().Init(dis_time, lane);
  }
}

// --- routines ---------------------------------------------------------------------------------

engine::Routine GameMain::HeavyChain(Rhythm start, float endLen, BlockStyle bombLook) {
  // The parameters are taken by value because the routine is resumed long after spawn's note is
  // gone.
  const ChainShape shape = ChainOf(endLen - start.len, LongChain::LenCount());
  const glm::quat turn = start.pos ? start.pos->rotation : glm::quat(1, 0, 0, 0);
  for (int i = 0; i < shape.count; ++i) {
    const engine::SplineSample s = sampleAt(start.len + shape.step * static_cast<float>(i));
    if (engine::SceneObject* block = take(HEAVYPOOLNAME, heavyBlock)) {
      if (auto* body = block->getComponent<::heavyBlock>()) body->InitStyle(start.style);
      // Lanes are 1 unit apart here, counted from -2: index 0 is at -2, 2 on the centre line and 4
      // at 2. The block sits half a unit above the road.
      block->transform().setLocalPosition(s.position + s.up * 0.5f +
                                          s.right * (min_x_value_old + static_cast<float>(start.index)));
      // All blocks keep the start note's rotation, while the bombs below turn with the road at
      // their own spot.
      block->transform().setLocalRotation(turn);
      block->setActive(true);
    }
    // Keeps bombs away from both ends. A chain of 10 gets them for i = 4, 5 and 6; a chain of 7 or
    // fewer gets none.
    if (CreateBoomLong && 3 < i && i < shape.count - 3) {
      if (engine::SceneObject* bomb = take(BANGPOOLNAME, bang)) {
        if (auto* root = bomb->getComponent<boomParent>()) root->Init(bombLook);
        // One step further on, level with the next block; i + 1 is at most count - 3, so the bomb
        // stays within the chain.
        const engine::SplineSample b = sampleAt(start.len + shape.step * static_cast<float>(i + 1));
        const int lane = LongBombLane(start.index, *random_);
        bomb->transform().setLocalPosition(b.position + b.right * (min_x_value_old + static_cast<float>(lane)) +
                                           b.up * 1.0f);
        bomb->transform().setLocalRotation(b.rotation);
        bomb->setActive(true);
      }
    }
    // Spreads the spawning over time: 20 blocks take about a second.
    co_await engine::wait::seconds(0.05);
  }
}

engine::Routine GameMain::LightChain(Rhythm start, float endLen) {
  const ChainShape shape = ChainOf(endLen - start.len, LongChain::LenCount());
  const glm::quat turn = start.pos ? start.pos->rotation : glm::quat(1, 0, 0, 0);
  for (int i = 0; i < shape.count; ++i) {
    const engine::SplineSample s = sampleAt(start.len + shape.step * static_cast<float>(i));
    if (engine::SceneObject* block = take(LIGHTPOOLNAME, lightBlock)) {
      // Here the style goes to the first child, whatever its name, while a single light note looks
      // for "CubeR".
      if (engine::SceneObject* first = block->child(0)) {
        if (auto* body = first->getComponent<::lightBlock>()) body->InitStyle(start.style);
      }
      // Placed like a heavy chain's block, but 0.47 below the road's sample point instead of above
      // it.
      block->transform().setLocalPosition(s.position + s.up * -0.47f +
                                          s.right * (min_x_value_old + static_cast<float>(start.index)));
      block->transform().setLocalRotation(turn);
      block->setActive(true);
    }
    co_await engine::wait::seconds(0.05);
  }
}

engine::Routine GameMain::JumpCoins(float len, int lane, int side) {
  const PlayerCenter* player = PlayerCenter::Instance();
  const float speed = player ? player->playerSpeed : 50;
  const float jumpTime = player ? player->car_jump_time : 0.75f;
  // Keeps the index within roadX for any lane a chart may hold.
  const int laneIdx = lane < 0 ? 0 : lane > 4 ? 4 : lane;
  // Eight coins, at 0.2 to 0.9 of the jump. At speed 50 and a jump of 0.75 s, which covers 37.5
  // units, the first lies 7.5 units past the note and the last 33.75.
  for (int i = 2; i < jump_coin_num; ++i) {
    const float f = static_cast<float>(i) / 10.0f;
    const engine::SplineSample s = sampleAt(len + speed * jumpTime * f);
    // A side jump's coins drift towards the middle by f units: from lane 0, at -2.4, the coin at f
    // = 0.5 sits at x -1.9. In a straight jump side is 0 and they stay in their lane.
    if (engine::SceneObject* coin = take(COINNAME, coin_pre)) {
      // World up and right, not the sample's: the coins keep level over a banked or bending road.
      coin->transform().setLocalPosition(s.position + glm::vec3(0, 1, 0) * (yCurve.evaluate(f) + 0.7f) +
                                         glm::vec3(1, 0, 0) * (roadX[laneIdx] - f * roadLenght / 6 * static_cast<float>(side)));
      // Multiplied on the right, so the quarter turn is about the coin's own x axis and the road's
      // rotation comes on top.
      coin->transform().setLocalRotation(s.rotation * glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0)));
      coin->setActive(true);
    }
    // One coin per frame, so the arc is complete after eight frames.
    co_await engine::wait::nextFrame();
  }
}

void GameMain::StartFun() { startRoutine(MusicStart()); }

engine::Routine GameMain::MusicStart() {
  // delayTime is in milliseconds: 1000 / 1000 waits one second.
  co_await engine::wait::seconds(delayTime / SToMs);
  // Looked up only after the wait, as the manager may have gone in the meantime; then neither the
  // song nor the report starts.
  MusicCenter* music = MusicCenter::Instance();
  if (!music) co_return;
  if (SoundManager* sound = SoundManager::Instance()) sound->AudioPlay(music->Nowclip(), false);
  Vantor::DiVudAdedure* dot = Vantor::DiVudAdedure::Instance();
  if (dot && dot->DotT() == Vantor::DotType::pormel) {
    // The report goes out even when there is no clip, with a length of 0.
    const float seconds = music->Nowclip() ? static_cast<float>(music->Nowclip()->lengthSeconds()) : 0.0f;
    const std::string name = music->musicItem ? music->musicItem->musicName : std::string();
    dot->DoEventMultiple("level", {"level_id", music->music_level_id, "level_status", "开始", "level_name", name,
                                   "default_level_time", seconds});
  }
}
