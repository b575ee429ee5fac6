/*
 * Dresses the finish when a run is set up and turns the player's arrival into a win. InitStart
 * places the marker, deals the multipliers to the gates and starts CreateCoin, which lays one row
 * per wait through InsCoin. The trigger calls finish once, which stops the run, records the result
 * and loads the next scene after a delay. The shuffles and row sizes draw from one random source,
 * so changing the order of draws changes the layout a seed gives.
 */
#include "gameplay/WinCheck.h"

#include "content/MusicCenter.h"
#include "core/ConfigCenter.h"
#include "core/EventCenter.h"
#include "core/PlayerCenter.h"
#include "core/SavedPrefs.h"
#include "core/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "gameplay/CameraWith.h"
#include "gameplay/CarParts.h"
#include "gameplay/CoinAddBS.h"
#include "gameplay/GameScriptNodeManager.h"
#include "gameplay/MapCreate.h"
#include "gameplay/Role.h"
#include "gameplay/SplineExtension.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <utility>

namespace {

template <class T>
std::vector<T>& cycleShuffle(std::vector<T>& array, RandomSource& random) {
  // For 1 2 3, drawing 0 at i = 2 gives 3 2 1, then drawing 0 at i = 1 gives 2 3 1. Arrays of one
  // element or none draw nothing.
  for (int i = static_cast<int>(array.size()) - 1; i >= 1; --i) WinCheck::Swap(array, i, random.Range(0, i));
  return array;
}

template <class T>
void swapIn(std::vector<T>& array, int index1, int index2) {
  const auto n = static_cast<int>(array.size());
  // An index outside the array leaves it unchanged.
  if (index1 < 0 || index2 < 0 || index1 >= n || index2 >= n) return;
  std::swap(array[static_cast<size_t>(index1)], array[static_cast<size_t>(index2)]);
}

}  // namespace

std::vector<int>& WinCheck::SortRandom(std::vector<int>& array, RandomSource& random) { return cycleShuffle(array, random); }
std::vector<float>& WinCheck::SortRandom(std::vector<float>& array, RandomSource& random) {
  return cycleShuffle(array, random);
}
void WinCheck::Swap(std::vector<int>& array, int index1, int index2) { swapIn(array, index1, index2); }
void WinCheck::Swap(std::vector<float>& array, int index1, int index2) { swapIn(array, index1, index2); }

std::vector<float> WinCheck::GetRandomChilds(std::span<const float> array, int count, RandomSource& random) {
  std::vector<float> copy(array.begin(), array.end());
  SortRandom(copy, random);
  // A negative count becomes 0 and a large one is held to the array's size, so the copy never
  // grows.
  copy.resize(std::min(copy.size(), static_cast<size_t>(std::max(0, count))));
  return copy;
}

RandomSource& WinCheck::random() {
  // Made on first use, so a source handed to SetRandom earlier is kept.
  if (!random_) random_ = std::make_unique<SeededRandom>(SeededRandom::For(world(), "win"));
  return *random_;
}

void WinCheck::onCreate() {
  ConfigCenter* config = ConfigCenter::Instance();
  wasNewPlayer = config && config->IsNewPlayer();
  // The static copy outlives this object, which lets it be read after the scene has changed.
  runStartedNew = wasNewPlayer;
}

void WinCheck::InitStart(std::span<const float> xs, float len) {
  const engine::Spline* road = SplineExtension::LevelRoad();
  if (road) {
    if (engine::SceneObject* marker = object().findChild("QuadPar")) {
      const engine::SplineSample sample = SplineExtension::EvaluateByDistance(*road, len - kQuadParBack);
      marker->transform().setPosition(sample.position);
      marker->transform().setRotation(sample.rotation);
    }
  }
  SortRandom(Idxs, random());
  for (int k = 1; k <= 5; ++k) {
    engine::SceneObject* gate = object().child(static_cast<size_t>(k));
    if (!gate) continue;
    // Idxs holds each of 0 to 4 once, so no two gates share an entry. One pick serves both picture
    // and factor: a pick of 4 gives buffbs[4] and, with the default values, a factor of 5.
    const auto pick = static_cast<size_t>(Idxs[static_cast<size_t>(k - 1)]);
    if (auto* sprite = gate->getComponentInChildren<engine::SpriteRenderer>(true); sprite && buffbs[pick]) {
      sprite->setSprite(buffbs[pick]);
    }
    if (auto* buff = gate->getComponentInChildren<CoinAddBS>(true)) buff->AddBuff = winCoinBuff[pick];
  }
  // Copied because the routine reads the lanes after its waits, when the caller's span may no
  // longer be valid.
  roadxs.assign(xs.begin(), xs.end());
  if (!road) {
    engine::log::warn("finish", "no level road: the finish lays no coins");
    return;
  }
  startRoutine(CreateCoin(len));
}

engine::Routine WinCheck::CreateCoin(float len) {
  co_await engine::wait::seconds(kRowWait);
  for (int i = 1; i <= kRowCount; ++i) {
    // The upper bound is excluded, so a row asks for 1 to 3 coins and gets fewer if there are
    // fewer lanes.
    InsCoin(i, random().Range(1, 4), len);
    co_await engine::wait::seconds(kRowWait);
  }
}

void WinCheck::InsCoin(int i, int num, float len) {
  const engine::Spline* road = SplineExtension::LevelRoad();
  if (!road) return;
  const engine::SplineSample sample = SplineExtension::EvaluateByDistance(*road, len - kRowGap * static_cast<float>(i));
  // Standing on the right of the product, the quarter turn is about the road point's own x axis,
  // so coins keep their pose to the road through bends.
  const glm::quat turned = sample.rotation * glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0));
  for (const float x : GetRandomChilds(roadxs, num, random())) {
    engine::SceneObject* made = world().instantiate(coin, &object());
    if (!made) return;
    made->transform().setPosition(sample.position + sample.right * x + sample.up * 0.5f);
    made->transform().setRotation(turned);
    made->setActive(true);
  }
}

void WinCheck::onTriggerEnter(const engine::Contact& other) {
  const engine::SceneObject* hit = other.otherObject.get();
  if (finished || !hit || !hit->compareTag("Player")) return;
  finished = true;  // the finish pays and loads once
  finish();
}

void WinCheck::finish() {
  SoundManager* sound = SoundManager::Instance();
  float clipMs = 0;
  if (sound) {
    if (const engine::AudioSource* song = sound->_audioSource.get(); song && song->clip()) {
      // The length is read before the song is stopped. A 90 s clip gives 90000; without a clip it
      // stays 0.
      clipMs = static_cast<float>(song->clip()->lengthSeconds() * 1000.0);
    }
    sound->AudioStop();
  }
  PlayerCenter* player = PlayerCenter::Instance();
  if (player) player->gameResult = Vantor::EnumDotData::win;
  if (GameScriptNodeManager* hub = GameScriptNodeManager::Instance(); hub && hub->mapCreate1) hub->mapCreate1->isMove = false;
  if (engine::SceneObject* camera = world().findObject("Main Camera")) {
    if (auto* follow = camera->getComponent<CameraWith>()) follow->isGame = false;
  }

  ConfigCenter* config = ConfigCenter::Instance();
  const MusicCenter* music = MusicCenter::Instance();
  // This test must come before IsNewPlayer(false) below, or a new player's first win would be
  // saved as well.
  if (config && !config->IsNewPlayer() && music && music->musicItem) {
    core::SavedPrefs::of(world()).setBool(music->musicItem->musicId + "win", true);
  }
  EventCenter::Dispatch(EventEnum::CloseGameUI);
  if (player) {
    player->dataValues = {Vantor::EnumDotData::level_time, clipMs, Vantor::EnumDotData::music_time, clipMs};
  }
  if (config) config->IsNewPlayer(false);

  // The tweened number is only a timer for the scene change. Both accessors share ownership of it,
  // since they run after finish has returned.
  auto progress = std::make_shared<float>(0.0f);
  world()
      .tweens()
      .to<float>(*this, [progress] { return *progress; }, [progress](const float& v) { *progress = v; }, 1.0f,
                 kFinishSeconds)
      .whenStarted([] {
        Role* role = Role::Instance();
        if (!role) return;
        role->SwitchOff();
        role->GetCarLean().SwitchOff();
        role->GetCarFinishAnim().OnFinishAnim();
        role->OnChangeMoveFactor(0.7f);
      })
      .whenCompleted([this] { world().loadScene("GameResult"); });
}
