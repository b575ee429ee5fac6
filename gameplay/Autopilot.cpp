#include "gameplay/Autopilot.h"

#include "content/MusicCenter.h"
#include "core/PlayerCenter.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "gameplay/GameMain.h"
#include "gameplay/Role.h"
#include "gameplay/ScoreManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <iostream>

namespace {

// Body centre to bomb centre, sideways: half the 1.6 bomb box, half the car box and its lean.
constexpr float kBombClearance = 1.75f;
constexpr float kBombHorizon = 30;       // bombs further ahead do not matter yet
constexpr float kMaxDragPixels = 20;  // per frame: a lane in two frames, with little lean
constexpr int kDeadFrames = 180;         // a car dead this long (no revive page yet) ends the run

bool clearOfBombs(float x, std::span<const Autopilot::Thing> things, float horizon) {
  for (const Autopilot::Thing& t : things) {
    if (t.kind == Autopilot::Thing::Kind::Bomb && t.ahead > -1 && t.ahead < horizon &&
        std::abs(t.lateral - x) < kBombClearance) {
      return false;
    }
  }
  return true;
}

// `want` if it is clear, else the clear lane spot nearest to it (half-lane steps), else `want`.
float nearestClear(float want, std::span<const Autopilot::Thing> things, float horizon) {
  if (clearOfBombs(want, things, horizon)) return want;
  float best = want;
  float bestGap = 1e9f;
  for (int i = -10; i <= 10; ++i) {
    const float x = static_cast<float>(i) * 0.5f;
    if (clearOfBombs(x, things, horizon) && std::abs(x - want) < bestGap) {
      best = x;
      bestGap = std::abs(x - want);
    }
  }
  return best;
}

}  // namespace

float Autopilot::SteerTarget(float current, std::span<const Thing> things, float lookAhead) {
  const Thing* next = nullptr;
  for (const Thing& t : things) {
    if (t.kind != Thing::Kind::Block || t.ahead <= 0 || t.ahead > lookAhead) continue;
    if (!next || t.ahead < next->ahead) next = &t;
  }
  float target = current;
  float horizon = kBombHorizon;
  if (next) {
    target = next->lateral;
    horizon = std::min(kBombHorizon, next->ahead + 1.5f);
  }
  return std::clamp(nearestClear(std::clamp(target, -5.0f, 5.0f), things, horizon), -5.0f, 5.0f);
}

float Autopilot::DragPixels(float current, float target, float width, float maxPixels) {
  const float pixels = (target - current) / 24.0f * width;
  return std::clamp(pixels, -maxPixels, maxPixels);
}

std::string Autopilot::SummaryLine(const Summary& s) {
  const nlohmann::json line{{"song", s.song},     {"result", s.result}, {"score", s.score},
                            {"hits", s.hits},     {"hitMax", s.hitMax}, {"stars", s.stars},
                            {"coins", s.coins},   {"frames", s.frames}};
  return line.dump();
}

std::vector<Autopilot::Thing> Autopilot::look() const {
  std::vector<Thing> things;
  const Role* role = Role::Instance();
  const GameMain* main = GameMain::Instance();
  if (!role || !main || !main->blockParent) return things;
  const engine::Transform& car = role->transform();
  const engine::SceneObject& parent = *main->blockParent;
  for (size_t i = 0; i < parent.childCount(); ++i) {
    const engine::SceneObject* obj = parent.child(i);
    if (!obj || !obj->activeInHierarchy()) continue;
    const std::string& name = obj->name();
    Thing thing;
    if (name == GameMain::LIGHTPOOLNAME || name == GameMain::HEAVYPOOLNAME || name == GameMain::LRMOVEBLOCK) {
      thing.kind = Thing::Kind::Block;
    } else if (name == GameMain::BANGPOOLNAME || name == GameMain::DRAGMASHION || name == GameMain::SWINGNAME) {
      thing.kind = Thing::Kind::Bomb;
    } else {
      continue;
    }
    const glm::vec3 local = car.inverseTransformPoint(obj->transform().position());
    thing.lateral = local.x;
    thing.ahead = local.z;
    things.push_back(thing);
  }
  return things;
}

void Autopilot::onUpdate() {
  const std::string& scene = world().activeSceneName();
  if (scene == "GameResult" && !printed_) {
    finishRun();
    return;
  }
  if (scene != "Game") {
    sceneFrames_ = 0;
    finger_.reset();
    return;
  }
  ++sceneFrames_;
  steer();
}

void Autopilot::steer() {
  Role* role = Role::Instance();
  if (!role || !sink) return;
  if (const auto* input = world().service<engine::input::Input>()) screen = input->windowSize();
  const float width = static_cast<float>(std::max(1, screen.x));
  const glm::vec2 centre(width * 0.5f, static_cast<float>(screen.y) * 0.4f);

  if (role->player_die < 0.5f) {
    if (deadSince_ < 0) {
      deadSince_ = sceneFrames_;
      const engine::Transform& car = role->transform();
      if (const GameMain* main = GameMain::Instance(); main && main->blockParent) {
        for (size_t i = 0; i < main->blockParent->childCount(); ++i) {
          const engine::SceneObject* obj = main->blockParent->child(i);
          const glm::vec3 local = car.inverseTransformPoint(obj->transform().position());
          if (std::abs(local.z) < 6) {
            engine::log::info("autopilot", "car lost near {} at {:.2f} across, {:.2f} ahead (body at {:.2f})", obj->name(),
                              local.x, local.z, role->TargetX);
          }
        }
      }
    }
    if (headless && sceneFrames_ - deadSince_ > kDeadFrames && !printed_) finishRun();
    return;
  }
  deadSince_ = -1;

  if (!finger_) {
    if (!role->isTouch && role->isGame) return;  // past the first gate: hands off
    finger_ = centre;
    script_.press(*finger_);
  } else if (std::abs(finger_->x - centre.x) > width * 0.35f) {
    // Out of room on the glass: lift and land again in the middle.
    script_.release(*finger_);
    finger_.reset();
  } else if (!role->isGame) {
    // Before the start a small wiggle is the first drag that starts the run.
    const float step = (sceneFrames_ / 4) % 2 == 0 ? 12.0f : -12.0f;
    finger_->x += step;
    script_.moveTo(*finger_);
  } else if (role->isTouch) {
    const float body = role->tran_child ? role->tran_child->transform().localPosition().x : role->TargetX;
    const std::vector<Thing> things = look();
    const float pixels = DragPixels(body, SteerTarget(body, things), width, kMaxDragPixels);
    if (std::abs(pixels) >= 0.5f) {
      finger_->x += pixels;
      script_.moveTo(*finger_);
    }
  }
  sink(script_.next());
}

void Autopilot::finishRun() {
  printed_ = true;
  if (!headless) return;
  Summary s;
  if (const MusicCenter* music = MusicCenter::Instance(); music && music->musicItem) s.song = music->musicItem->musicId;
  const PlayerCenter* player = PlayerCenter::Instance();
  const Vantor::EnumDotData result = player ? player->gameResult : Vantor::EnumDotData{};
  s.result = result == Vantor::EnumDotData::win ? "win" : result == Vantor::EnumDotData::lose ? "lose" : "none";
  if (const ScoreManager* score = ScoreManager::Instance()) {
    s.score = score->score;
    s.hits = score->hit;
    s.hitMax = score->hitMax;
    s.stars = score->starNum;
    s.coins = score->getCoinNum;
  }
  s.frames = world().time().frameCount();
  std::cout << SummaryLine(s) << std::endl;
  world().requestQuit(0);
}
