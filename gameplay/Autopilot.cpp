#include "gameplay/Autopilot.h"

#include "content/MusicCenter.h"
#include "core/ConfigCenter.h"
#include "core/PlayerCenter.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "gameplay/DeathSteps.h"
#include "gameplay/GameMain.h"
#include "gameplay/GameUIManager.h"
#include "gameplay/Obstacles.h"
#include "gameplay/Role.h"
#include "gameplay/ScoreManager.h"

#include <glm/mat4x4.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <iostream>

namespace {

constexpr float kCarHalfWidth = 0.5f;
constexpr float kLeanMargin = 0.3f;
constexpr float kHazardHorizon = 30;  // hazards further ahead do not matter yet
constexpr float kMaxDragPixels = 20;  // per frame: a lane in two frames, with little lean
constexpr int kDeadFrames = 180;      // a car dead this long with no way back gives up

// The switcher's page `page` is open.
bool pageOpen(GameUIManager::Page page) {
  const GameUIManager* views = GameUIManager::Instance();
  return views && views->IsOpen(page);
}

// The car's box is 2.5 long, so a hazard touches it until it is this far behind.
constexpr float kPassedBehind = -2;
constexpr float kBesideAhead = 2;  // a hazard this close is beside the car: no steering past it

// Whether the body may go to `x`: clear of every hazard up to `horizon` ahead, and not across
// one the car is passing right now (it keeps to the side it is on).
bool mayGo(float x, float current, std::span<const Autopilot::Thing> things, float horizon) {
  for (const Autopilot::Thing& t : things) {
    if (t.kind != Autopilot::Thing::Kind::Hazard || t.ahead <= kPassedBehind || t.ahead >= horizon) continue;
    if (std::abs(t.lateral - x) < t.clearance) return false;
    if (t.ahead < kBesideAhead && (x - t.lateral) * (current - t.lateral) < 0) return false;
  }
  return true;
}

// Half the width of the first box at or under `obj`, in road units.
float boxHalfWidth(const engine::SceneObject& obj) {
  const auto* box = obj.getComponentInChildren<engine::Collider>(true);
  if (!box) return 0;
  return 0.5f * box->size().x * std::abs(box->object().transform().lossyScale().x);
}

// The car's speed along the road, in units per second.
float carSpeed() {
  const PlayerCenter* player = PlayerCenter::Instance();
  return player && player->PlayerSpeed() > 0 ? player->PlayerSpeed() : 50;
}

// `want` if the body may go there, else the nearest lane spot it may go to (half-lane steps;
// of two equally near, the one nearer the body at `current`), else `want`.
float nearestClear(float want, float current, std::span<const Autopilot::Thing> things, float horizon) {
  if (mayGo(want, current, things, horizon)) return want;
  float best = want;
  float bestGap = 1e9f;
  for (int i = -10; i <= 10; ++i) {
    const float x = static_cast<float>(i) * 0.5f;
    if (!mayGo(x, current, things, horizon)) continue;
    const float gap = std::abs(x - want);
    if (gap < bestGap || (gap == bestGap && std::abs(x - current) < std::abs(best - current))) {
      best = x;
      bestGap = gap;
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
  float horizon = kHazardHorizon;
  if (next) {
    target = next->lateral;
    horizon = std::min(kHazardHorizon, next->ahead + 1.5f);
  }
  return std::clamp(nearestClear(std::clamp(target, -5.0f, 5.0f), current, things, horizon), -5.0f, 5.0f);
}

float Autopilot::DragPixels(float current, float target, float width, float maxPixels, float steerFactor) {
  const float pixels = (target - current) / steerFactor * width;
  return std::clamp(pixels, -maxPixels, maxPixels);
}

std::string Autopilot::SummaryLine(const Summary& s) {
  nlohmann::json line{{"song", s.song},     {"result", s.result}, {"score", s.score},
                      {"hits", s.hits},     {"hitMax", s.hitMax}, {"stars", s.stars},
                      {"coins", s.coins},   {"frames", s.frames}};
  if (!s.reason.empty()) line["reason"] = s.reason;
  return line.dump();
}

std::span<const Autopilot::Thing> Autopilot::look() {
  std::vector<Thing>& things = seen_;
  things.clear();
  const Role* role = Role::Instance();
  const GameMain* main = GameMain::Instance();
  if (!role || !main || !main->blockParent) return things;
  const engine::Transform& car = role->transform();
  const glm::mat4 toCar = car.worldToLocal();  // what car.inverseTransformPoint applies, once per look
  const engine::SceneObject& parent = *main->blockParent;
  std::optional<float> speed;  // read once, at the first hammer that swings
  for (size_t i = 0; i < parent.childCount(); ++i) {
    const engine::SceneObject* obj = parent.child(i);
    if (!obj || !obj->activeInHierarchy()) continue;
    const std::string& name = obj->name();
    Thing thing;
    if (name == GameMain::LIGHTPOOLNAME || name == GameMain::HEAVYPOOLNAME || name == GameMain::LRMOVEBLOCK) {
      thing.kind = Thing::Kind::Block;
    } else if (name == GameMain::BANGPOOLNAME) {
      thing.kind = Thing::Kind::Hazard;
    } else if (name == GameMain::DRAGMASHION) {
      thing.kind = Thing::Kind::Hazard;
      thing.clearance = boxHalfWidth(*obj) + kCarHalfWidth + kLeanMargin;
    } else if (name == GameMain::SWINGNAME) {
      if (const std::optional<Thing> hammer = hammerAtArrival(*obj, toCar, speed)) things.push_back(*hammer);
      continue;
    } else {
      continue;
    }
    const glm::vec3 local(toCar * glm::vec4(obj->transform().position(), 1.0f));
    thing.lateral = local.x;
    thing.ahead = local.z;
    things.push_back(thing);
  }
  return things;
}

std::optional<Autopilot::Thing> Autopilot::hammerAtArrival(const engine::SceneObject& swing, const glm::mat4& toCar,
                                                           std::optional<float>& speed) {
  const auto* hammer = swing.getComponentInChildren<SwingingBallTest>();
  const engine::SceneObject* pivot = hammer ? hammer->object().parent() : nullptr;
  const engine::SceneObject* frame = pivot ? pivot->parent() : nullptr;
  if (!hammer || !hammer->canswing || !frame) return std::nullopt;
  const float ahead = (toCar * glm::vec4(hammer->object().transform().position(), 1.0f)).z;
  if (!speed) speed = carSpeed();
  // The pivot turns about its local z; the hammer hangs below it.
  const float radians = glm::radians(hammer->AngleAfter(std::max(0.0f, ahead) / *speed));
  const glm::vec3 hang = hammer->object().transform().localPosition();
  const glm::vec3 swung(hang.x * std::cos(radians) - hang.y * std::sin(radians),
                        hang.x * std::sin(radians) + hang.y * std::cos(radians), hang.z);
  const glm::vec3 world = frame->transform().transformPoint(pivot->transform().localPosition() + swung);
  Thing thing;
  thing.kind = Thing::Kind::Hazard;
  thing.lateral = (toCar * glm::vec4(world, 1.0f)).x;
  thing.ahead = ahead;
  thing.clearance = boxHalfWidth(hammer->object()) + kCarHalfWidth + kLeanMargin;
  return thing;
}

void Autopilot::onUpdate() {
  const std::string& scene = world().activeSceneName();
  if (scene == "GameResult" && !printed_) {
    finishRun();
    return;
  }
  if (scene == "LoadGame") printed_ = false;  // the next run is on its way
  if (scene != "Game") {
    sceneFrames_ = 0;
    finger_.reset();
    return;
  }
  ++sceneFrames_;
  if (playNum) {
    if (ConfigCenter* config = ConfigCenter::Instance()) config->Play_num(*playNum);
    playNum.reset();
  }
  // The result screen moves the catalogue on to the next song; the summary names this one.
  if (const MusicCenter* music = MusicCenter::Instance(); music && music->musicItem) song_ = music->musicItem->musicId;
  steer();
}

void Autopilot::steer() {
  Role* role = Role::Instance();
  if (!role || !sink) return;
  if (const auto* input = world().service<engine::input::Input>()) screen = input->windowSize();
  const float width = static_cast<float>(std::max(1, screen.x));
  const glm::vec2 centre(width * 0.5f, static_cast<float>(screen.y) * 0.4f);

  if (waitAtStart && !role->isGame) return;
  scriptedStops(*role);
  if (holdPages && (pageOpen(GameUIManager::Pause) || pageOpen(GameUIManager::Revive))) return;
  if (role->player_die < 0.5f) {
    if (deadSince_ < 0) {
      deadSince_ = sceneFrames_;
      logDeath(*role);
    }
    if (pageOpen(GameUIManager::Revive)) {
      // Take the revive page's offer.
      if (engine::SceneObject* offer = world().findObject("ReviveBtn")) {
        if (auto* button = offer->getComponent<engine::ui::Button>()) button->press();
      }
      return;
    }
    if (pageOpen(GameUIManager::Start)) {
      // The free revive: the start hint's drag brings the car back.
      wiggle(centre);
      sink(script_.next());
      return;
    }
    if (headless && sceneFrames_ - deadSince_ > kDeadFrames && !printed_) {
      finishRun();
      world().requestQuit(0);  // no result screen follows, so no further run either
    }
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
    // Before the start a small wiggle is the first drag: the start hint starts the run.
    wiggle(centre);
  } else if (role->isTouch) {
    const float body = role->tran_child ? role->tran_child->transform().localPosition().x : role->TargetX;
    const std::span<const Thing> things = look();
    const float pixels = DragPixels(body, SteerTarget(body, things), width, kMaxDragPixels, role->SteerFactor());
    if (std::abs(pixels) >= 0.5f) {
      finger_->x += pixels;
      script_.moveTo(*finger_);
    }
  }
  sink(script_.next());
}

void Autopilot::scriptedStops(Role& role) {
  if (!role.isGame) return;
  if (pauseAt && role.gameTime >= *pauseAt) {
    pauseAt.reset();
    if (engine::SceneObject* pause = world().findObject("Pause")) {
      if (auto* button = pause->getComponent<engine::ui::Button>()) button->press();
    }
  }
  if (dieAt && role.gameTime >= *dieAt && role.player_die > 0.5f) {
    dieAt.reset();
    if (PlayerCenter* player = PlayerCenter::Instance()) player->hp = 1;
    if (death::LoseHitPoint()) death::RunDeathSteps(false);
  }
}

void Autopilot::wiggle(glm::vec2 centre) {
  if (!finger_) {
    finger_ = centre;
    script_.press(*finger_);
    return;
  }
  const float step = (sceneFrames_ / 4) % 2 == 0 ? 12.0f : -12.0f;
  finger_->x += step;
  script_.moveTo(*finger_);
}

void Autopilot::logDeath(const Role& role) const {
  const engine::Transform& car = role.transform();
  const GameMain* main = GameMain::Instance();
  if (!main || !main->blockParent) return;
  for (size_t i = 0; i < main->blockParent->childCount(); ++i) {
    const engine::SceneObject* obj = main->blockParent->child(i);
    const glm::vec3 local = car.inverseTransformPoint(obj->transform().position());
    if (std::abs(local.z) < 6) {
      engine::log::info("autopilot", "car lost near {} at {:.2f} across, {:.2f} ahead (body at {:.2f})", obj->name(),
                        local.x, local.z, role.TargetX);
    }
  }
}

Autopilot::Summary Autopilot::summary() const {
  Summary s;
  s.song = song_;
  // A run stuck before "Game" still names the song it was loading.
  if (const MusicCenter* music = MusicCenter::Instance(); s.song.empty() && music && music->musicItem) {
    s.song = music->musicItem->musicId;
  }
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
  return s;
}

void Autopilot::finishRun() {
  printed_ = true;
  if (!headless) return;
  std::cout << SummaryLine(summary()) << std::endl;
  if (++runsDone_ >= runs) world().requestQuit(0);
}

void Autopilot::GiveUp(const std::string& reason) {
  if (printed_) return;
  printed_ = true;
  engine::log::error("autopilot", "the run failed: {}", reason);
  if (!headless) return;
  Summary s = summary();
  s.result = "error";
  s.reason = reason;
  std::cout << SummaryLine(s) << std::endl;
  world().requestQuit(1);
}
