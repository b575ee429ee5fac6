#include "gameplay/CoinGameBox.h"

#include "core/ConfigCenter.h"
#include "core/EventCenter.h"
#include "core/RandomSeeds.h"
#include "core/SoundManager.h"
#include "core/pool/ObjectPool.h"
#include "core/util/GetPointPath.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/input/Input.h"
#include "engine/math/Euler.h"
#include "engine/physics/Collider.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTweens.h"
#include "gameplay/GameScriptNodeManager.h"
#include "gameplay/ScoreManager.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>

void CoinGameBox::onCreate() {
  if (!coinbox) coinbox = getComponent<engine::Collider>();
  if (const GameScriptNodeManager* hub = GameScriptNodeManager::Instance()) {
    coin = hub->COIN;
    canvas = hub->canvas;
    UIcamera = hub->UICAMERA;
  }
}

void CoinGameBox::onEnable() {
  taken_ = false;
  cancelInvoke("OnPutInPool");
  if (coinbox) coinbox->setEnabled(false);
  AddEvent();
}

void CoinGameBox::onDisable() {
  // A pooled coin must not keep arming itself; it subscribes again when it comes back.
  RemoveEvent();
}

void CoinGameBox::AddEvent() {
  if (listening_) return;
  zChangeTicket_ = EventCenter::AddListener(EventEnum::ZChange, EventListener(this, &CoinGameBox::Openbox));
  listening_ = true;
}

void CoinGameBox::RemoveEvent() {
  if (!listening_) return;
  EventCenter::RemoveListener(EventEnum::ZChange, EventListener(this, &CoinGameBox::Openbox));
  listening_ = false;
  zChangeTicket_ = 0;
}

void CoinGameBox::Openbox(const EventPayload& obj) {
  const float* carZ = obj.get<float>();
  if (!carZ) return;
  const float coinZ = transform().position().z;
  const float gap = coinZ - *carZ;
  if (gap > 0 && gap < kArmDistance) {
    if (coinbox) coinbox->setEnabled(true);
    RemoveEvent();
  } else if (gap >= kArmDistance) {
    sleepWhileFar(coinZ);
  }
}

void CoinGameBox::sleepWhileFar(float coinZ) {
  // The car z up to which the coin is still kArmDistance or more ahead, as Openbox subtracts.
  float mark = coinZ - kArmDistance;
  while (coinZ - mark < kArmDistance) mark = std::nextafter(mark, -std::numeric_limits<float>::infinity());
  EventCenter::SleepUpTo(EventEnum::ZChange, zChangeTicket_, mark, transform());
}

namespace {
// A degree about the coin's own z.
const glm::quat kSpin = engine::quatFromEuler({0, 0, 1});
}  // namespace

void CoinGameBox::onUpdate() {
  // A degree about its own z per frame. A coin no camera draws (the finish line's wait the whole
  // run) keeps its turns and takes them at once when it shows again: the spin costs nothing
  // while it cannot be seen, and is where it would be when it can.
  engine::SceneObject* spinning = goldcoin.get();
  if (!spinning) return;
  if (++turnsOwed_ == 360) turnsOwed_ = 0;
  const engine::MeshRenderer* model = model_.get();
  if (!model) {
    model_ = spinning->getComponentInChildren<engine::MeshRenderer>();
    model = model_.get();
  }
  if (model && !model->isVisible()) return;
  engine::Transform& t = spinning->transform();
  const glm::quat turn = turnsOwed_ == 1 ? kSpin : engine::quatFromEuler({0, 0, static_cast<float>(turnsOwed_)});
  t.setLocalRotation(t.localRotation() * turn);
  turnsOwed_ = 0;
}

void CoinGameBox::onTriggerEnter(const engine::Contact& other) {
  const engine::SceneObject* hit = other.otherObject.get();
  if (taken_ || !hit || !hit->compareTag(PLAYER)) return;
  // One pickup per coin: the collider goes off at once, not when the coin is pooled.
  taken_ = true;
  if (coinbox) coinbox->setEnabled(false);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayOneShot(EnumSound::uieffct, 0.7f, false, 0);
  if (ScoreManager* score = ScoreManager::Instance()) score->getCoinNum += 1;
  EventCenter::Dispatch(EventEnum::CoinGetInGame);
  flyPoint();
  for (engine::ParticleSystem* effect : object().getComponentsInChildren<engine::ParticleSystem>()) effect->play();
  invoke("OnPutInPool", kPoolDelay, [this] { OnPutInPool(); });
}

void CoinGameBox::OnPutInPool() {
  if (Vantor::ObjectPool* pool = Vantor::ObjectPool::Instance()) pool->PutInPool(object());
}

void CoinGameBox::flyPoint() {
  engine::SceneObject* hud = canvas.get();
  engine::SceneObject* icon = coin.get();
  if (!hud || !icon) {
    // No HUD to fly to (a scene without one): the charge still counts.
    EventCenter::Dispatch(EventEnum::SkillCharged);
    return;
  }
  Vantor::ObjectPool* pool = Vantor::ObjectPool::Instance();
  engine::SceneObject* point = pool ? pool->GetInPool(Point1PoolName) : nullptr;
  if (!point) point = world().instantiate(poin, hud);
  if (!point) {
    EventCenter::Dispatch(EventEnum::SkillCharged);
    return;
  }
  point->setParent(hud, false);
  point->transform().setLocalScale(glm::vec3(1));
  point->transform().setLocalPosition(glm::vec3(0));
  engine::ui::RectTransform& rect = engine::ui::rectOf(*point);

  // The coin's screen spot in the canvas's units, centred like the point's anchors.
  glm::vec2 screen(0.0f);
  glm::vec2 screenSize(1080, 1920);
  if (const engine::Camera* main = engine::Camera::main(world())) {
    const glm::vec3 s = main->worldToScreenPoint(transform().position());
    screen = {s.x, s.y};
  }
  if (const auto* input = world().service<engine::input::Input>()) screenSize = glm::vec2(input->windowSize());
  const glm::vec2 canvasSize = engine::ui::rectOf(*hud).size();
  localPoint = (screen / glm::max(screenSize, glm::vec2(1.0f)) - glm::vec2(0.5f)) * canvasSize;
  localPoint.x += 160;
  localPoint.y -= 160 * (screenSize.y / std::max(1.0f, screenSize.x));
  rect.setAnchoredPosition(localPoint);
  point->setActive(true);

  const glm::vec2 target = engine::ui::rectOf(*icon).anchoredPosition();
  engine::Ref<engine::SceneObject> flying = point;
  const auto arrive = [flying] {
    EventCenter::Dispatch(EventEnum::SkillCharged);
    if (flying) {
      if (Vantor::ObjectPool* p = Vantor::ObjectPool::Instance()) p->PutInPool(*flying);
    }
  };
  const ConfigCenter* config = ConfigCenter::Instance();
  if (config && config->isLowHm) {
    engine::tween::anchorPos(rect, target, 0.5f).whenCompleted(arrive);
    return;
  }
  Vantor::GetPointPath* paths = Vantor::GetPointPath::Instance();
  if (!paths) {
    arrive();
    return;
  }
  const std::string key = fmt::format("{}", transform().position().x);
  auto found = paths->paths.find(key);
  if (found == paths->paths.end()) {
    std::mt19937_64 random{RandomSeeds::Next(world(), "coin paths")};
    const auto between = [&random](float a, float b) {
      return std::uniform_real_distribution<float>(std::min(a, b), std::max(a, b))(random);
    };
    const glm::vec3 control(between(target.x, localPoint.x), between(target.y, localPoint.y), 0);
    found = paths->paths.emplace(key, paths->GetBeizerList(glm::vec3(localPoint, 0), control, glm::vec3(target, 0))).first;
  }
  const std::vector<glm::vec3>& path = found->second;
  for (size_t k = 0; k < path.size(); ++k) {
    engine::Tween step = engine::tween::anchorPos(rect, glm::vec2(path[k]), 0.05f).delay(0.05f * static_cast<float>(k));
    if (k + 1 == path.size()) step.whenCompleted(arrive);
  }
  if (path.empty()) arrive();
}
