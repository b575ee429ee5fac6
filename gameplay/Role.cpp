/*
 * Turns accumulated run time into a distance along the level road and places the car there, while
 * drags shift only its child body sideways. PlayerS plays the start move, and its completion sets
 * isGame, which lets move() add to gameTime. A drag goes from the touch area through OnDrag onto
 * the event bus and comes back in OnDragInput. Movement needs isGame set, isPause and isColli
 * clear and player_die at 1, so contacts, pauses and death stop the car by changing those flags.
 * The skill runs as a routine that widens the trigger box and later restores it.
 */
#include "gameplay/Role.h"

#include "content/MusicCenter.h"
#include "core/ConfigCenter.h"
#include "core/EventCenter.h"
#include "core/PlayerCenter.h"
#include "core/SoundManager.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "gameplay/BgTwoVibAndColor.h"
#include "gameplay/BlockCollision.h"
#include "gameplay/CameraWith.h"
#include "gameplay/CarParts.h"
#include "gameplay/FpsManager.h"
#include "gameplay/GameMain.h"
#include "gameplay/GameUIManager.h"
#include "gameplay/PointerHandleEvent.h"
#include "gameplay/SplineExtension.h"
#include "gameplay/SteeringSlider.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>

void Role::onCreate() {
  if (engine::SceneObject* body = object().child(0)) {
    tran_child = body;
    body->transform().setLocalPosition({0, 1, 0});
  }
  came = world().findObject("Main Camera");
  AddEvent();
  attachDrag();
}

// Resets only part of the run state: gameTime, DotNum and started_ keep their values, so enabling
// the car again does not rewind the run.
void Role::onEnable() {
  if (PlayerCenter* player = PlayerCenter::Instance()) player->gameToResultSeat = 0;
  isTouch = true;
  player_die = 1;
  isGame = false;
  instance = this;
  ChangeRLspeed();
  if (auto* input = world().service<engine::input::Input>()) input->setMultiTouchEnabled(false);
}

void Role::onStart() {
  // Stand at the run's start spot until the car moves.
  if (const engine::Spline* road = SplineExtension::LevelRoad()) {
    // The distance 20 matches the constant added in move(), so the car does not jump on its first
    // moving frame. Change both together.
    const engine::SplineSample sample = SplineExtension::EvaluateByDistance(*road, 20);
    transform().setPosition(sample.position);
    transform().setRotation(sample.rotation);
  }
}

void Role::onDisable() {
  // Another car may have enabled itself and taken over the instance, so only the current holder
  // clears it.
  if (instance.get() == this) instance.reset();
}

void Role::onDestroy() {
  RemoveEvent();
  detachDrag();
}

void Role::AddEvent() {
  EventCenter::AddListener(EventEnum::UseSkill, EventListener(this, &Role::OnUseSkill));
  EventCenter::AddListener(EventEnum::OnStopSkillCompolete, EventListener(this, &Role::OnStopSkill));
  EventCenter::AddListener(EventEnum::OnDragInput, EventListener(this, &Role::OnDragInput));
}

void Role::RemoveEvent() {
  EventCenter::RemoveListener(EventEnum::UseSkill, EventListener(this, &Role::OnUseSkill));
  EventCenter::RemoveListener(EventEnum::OnStopSkillCompolete, EventListener(this, &Role::OnStopSkill));
  EventCenter::RemoveListener(EventEnum::OnDragInput, EventListener(this, &Role::OnDragInput));
}

void Role::attachDrag() {
  detachDrag();  // never twice
  if (!event_handle) return;
  // The returned id is what detachDrag needs to remove this listener; 0 stands for not attached.
  dragListener_ = event_handle->OnDragEvent.addListener(*this, [this](engine::ui::PointerEventData& d) { OnDrag(d); });
}

void Role::detachDrag() {
  if (!event_handle) return;
  if (dragListener_) event_handle->OnDragEvent.removeListener(dragListener_);
  dragListener_ = 0;
}

void Role::SwitchOff() { detachDrag(); }

void Role::ChangeRLspeed() { rl_speed = kBaseRlSpeed + SteeringSlider::SavedOffset(); }

// At kBaseRlSpeed the exponent is 0 and the factor is _axisSensitive itself, 24. Half of kRange
// above it gives 48, half of kRange below it gives 12.
float Role::SteerFactor() const {
  // Each 24 of sensitivity doubles (or halves) how far a drag steers.
  return _axisSensitive * std::exp2((rl_speed - kBaseRlSpeed) / (SteeringSlider::kRange / 2));
}

bool Role::IsMoving() const {
  // player_die is a float where 1 means alive, hence the comparison with a tolerance.
  return !isColli && isGame && !isPause && std::abs(player_die - 1) <= 0.001f;
}

// --- start ------------------------------------------------------------------------------------

void Role::PlayerS() {
  // Nothing here clears started_, so repeated calls cannot stack a second start sequence on the
  // first.
  if (started_) return;
  started_ = true;
  if (ConfigCenter* config = ConfigCenter::Instance()) newPlayer_ = config->IsNewPlayer();
  if (GameUIManager* views = GameUIManager::Instance()) {
    views->CloseTOP();
    views->CloseStartInit();
    views->OpenGameUI();
  }

  engine::Sequence sequence = world().tweens().sequence(*this);
  if (engine::SceneObject* camera = came.get()) {
    engine::Transform& t = camera->transform();
    sequence.join(engine::tween::localRotate(t, glm::vec3(cameraAngle, 0, 0), 1.0f));
    sequence.join(engine::tween::localMove(t, glm::vec3(0, cameraMoveY, cameraMoveZ), 1.0f));
  }
  // The run begins from this tween's completion, so without a body an empty one-second call takes
  // its place. The quaternion is the identity, w first.
  engine::Tween bodyTurn = tran_child ? engine::tween::localRotate(tran_child->transform(), glm::quat(1, 0, 0, 0), 1.0f)
                                      : world().tweens().delayedCall(1.0f, [] {});
  bodyTurn.whenCompleted([this] {
    // The start hook runs before isGame is set, so the car is still standing while the hook does
    // its work.
    if (startFun) {
      startFun();
    } else if (GameMain* main = GameMain::Instance()) {
      main->StartFun();
    }
    isGame = true;
    followWithCamera();
  });
  sequence.join(bodyTurn);

  if (PlayerCenter* player = PlayerCenter::Instance()) player->isadhp = false;
  EventCenter::Dispatch(EventEnum::OpenWheel);
}

// Stores the car-to-camera offset as it is at this moment, so it must run once the start move has
// brought the camera to its final place; called earlier, it would freeze a halfway view.
void Role::followWithCamera() {
  if (engine::SceneObject* camera = came.get()) {
    if (auto* follow = camera->getComponent<CameraWith>()) {
      follow->offset = transform().position() - camera->transform().position();
      follow->isGame = true;
    }
  }
  if (BgTwoVibAndColor* bg = BgTwoVibAndColor::Instance()) bg->StartYSet();
}

// --- every frame ------------------------------------------------------------------------------

void Role::onUpdate() {
  if (isTestMode) {
    if (auto* input = world().service<engine::input::Input>(); input && input->keyDown("K")) OnUseSkill();
  }

  // Sends the z at most once per two seconds of accumulated frame time. The excess over 2 is
  // dropped, and the value sent is from before this frame's move.
  build_z_change_wait += world().time().deltaTime();
  if (build_z_change_wait >= 2) {
    EventCenter::Dispatch(EventEnum::BuildZChange, transform().position().z);
    build_z_change_wait = 0;
  }
  // Moving comes first so that the ZChange event and the quarter check below see this frame's
  // position.
  move();
  newPlayerFade();
  EventCenter::Dispatch(EventEnum::ZChange, transform().position().z);
  quarterMarks();
}

// The distance is recomputed from the total run time rather than summed per frame: speed 50 after
// 2 seconds gives 50 * 2 + 20 = 120. Changing playerSpeed mid-run would therefore shift the whole
// distance at once, while MoveFactor affects only the time still to be added.
void Role::move() {
  if (!IsMoving()) return;
  gameTime += world().time().deltaTime() * MoveFactor;
  const PlayerCenter* player = PlayerCenter::Instance();
  player_now_len = (player ? player->playerSpeed : 50.0f) * gameTime + 20;
  if (const engine::Spline* road = SplineExtension::LevelRoad()) {
    const engine::SplineSample sample = SplineExtension::EvaluateByDistance(*road, player_now_len);
    transform().setPosition(sample.position);
    transform().setRotation(sample.rotation);
  }
  EventCenter::Dispatch(EventEnum::RoleLen, player_now_len);
}

// Fades the song out over three seconds once a new player's car is within 30 of Zlast, for example
// from z 970 when Zlast is 1000. A newMusicLen of 0 turns the fade off.
void Role::newPlayerFade() {
  if (!newPlayer_ || isStopMusic) return;
  const MusicCenter* music = MusicCenter::Instance();
  if (!music || music->newMusicLen == 0 || transform().position().z < music->Zlast - 30) return;
  // Set before the song is looked up, so the fade is tried once even when there is no song to
  // fade.
  isStopMusic = true;
  SoundManager* sound = SoundManager::Instance();
  engine::AudioSource* song = sound ? sound->_audioSource.get() : nullptr;
  if (!song) return;
  // The tween outlives this call, so its callbacks hold a Ref and check it in case the song's
  // source is gone by then.
  engine::Ref<engine::AudioSource> source = song;
  world()
      .tweens()
      .to<float>(*song, [source] { return source ? source->volume() : 0.0f; },
                 [source](const float& v) {
                   if (source) source->setVolume(v);
                 },
                 0.0f, 3.0f)
      .whenCompleted([source] {
        if (!source) return;
        source->stop();
        // Undoes the fade, otherwise the next song on this source would play at volume 0.
        source->setVolume(1);
      });
}

void Role::quarterMarks() {
  const MusicCenter* music = MusicCenter::Instance();
  // A level without an end has no quarters to mark.
  if (!music || music->Zlast <= 0 || DotNum >= 4) return;
  // DotNum is the next quarter to reach, 1 to 3. With Zlast 400, passing z 100 stores 0.25 and
  // moves on to 2; passing 300 stores 0.75 and leaves 4, which ends the marking. At most one mark
  // is taken per frame.
  if (transform().position().z > music->Zlast * 0.25f * static_cast<float>(DotNum)) {
    if (PlayerCenter* player = PlayerCenter::Instance()) player->gameToResultSeat = static_cast<float>(DotNum) * 0.25f;
    // The frame rate is judged and reported once, at the first quarter.
    if (DotNum == 1) {
      if (FpsManager* fps = FpsManager::Instance()) fps->DotFps();
    }
    ++DotNum;
  }
}

// --- steering ---------------------------------------------------------------------------------

void Role::OnDrag(engine::ui::PointerEventData& data) {
  // The run state is checked here and not in OnDragInput, so a drag event sent by other code
  // steers regardless. isColli is left out on purpose of the release: a held car has to be steered
  // free.
  if (!isGame || isPause || !isTouch) return;
  const auto* input = world().service<engine::input::Input>();
  const float width = input ? static_cast<float>(std::max(1, input->windowSize().x)) : 540.0f;
  // The drag becomes a share of the window width, so steering does not depend on resolution: 54
  // pixels of 540 send 0.1.
  EventCenter::Dispatch(EventEnum::OnDragInput, data.delta.x / width);
}

void Role::OnDragInput(const EventPayload& obj) {
  const float* a = obj.get<float>();
  if (!a) return;
  // At the middle sensitivity a drag of 0.1 moves the target by 0.1 * 24 = 2.4, held within 5
  // either side. The lean below gets 0.1 * 300 = 30 even when the target is already at its limit.
  TargetX = std::clamp(TargetX + *a * SteerFactor(), -5.0f, 5.0f);
  GetCarLean().ModifyAngle(*a * ANGLE_FACTOR);
  if (!tran_child) return;
  engine::Transform& body = tran_child->transform();
  glm::vec3 local = body.localPosition();
  local.x = TargetX;
  body.setLocalPosition(local);
  // Compares world x with the x given to RoleToColli, so the car is released only after the body
  // has moved more than kReleaseDistance away.
  if (isColli && std::abs(body.position().x - colliObj_x) > kReleaseDistance) UnRoleToColli();
}

CarLean& Role::GetCarLean() {
  engine::SceneObject& body = tran_child ? *tran_child : object();
  return body.getOrAddComponent<CarLean>();
}

CarFinishAnim& Role::GetCarFinishAnim() {
  engine::SceneObject& body = tran_child ? *tran_child : object();
  return body.getOrAddComponent<CarFinishAnim>();
}

// --- obstacles, contacts, jumps ---------------------------------------------------------------

void Role::RoleToColli(float xx) {
  // Holds the car by setting isColli, which stops move() but not steering. The drag hint is
  // skipped when the player is on the last hit point.
  const PlayerCenter* player = PlayerCenter::Instance();
  if (carDragTip && !(player && player->hp == 1)) carDragTip(true);
  colliObj_x = xx;
  if (SoundManager* sound = SoundManager::Instance()) sound->AudioPause();
  isColli = true;
}

void Role::UnRoleToColli() {
  if (carDragTip) carDragTip(false);
  if (SoundManager* sound = SoundManager::Instance()) sound->AudioUnPause();
  isColli = false;
}

void Role::Triger(engine::SceneObject& other) {
  if (other.transform().position().z < transform().position().z) return;  // already behind
  if (auto* block = other.getComponent<BlockCollision>()) block->OnAnimPlay();
}

void Role::CarJump(int sensitive) {
  if (CarJumpAnim* jump = CarJumpAnim::Instance()) jump->ReStart(sensitive);
}

// Eases MoveFactor down to 0, so gameTime grows ever more slowly and the car glides to a halt. The
// earlier tween is killed first, or two would write MoveFactor at once.
void Role::OnChangeMoveFactor(float durationTime) {
  moveFactorTween_.kill();
  moveFactorTween_ = world()
                         .tweens()
                         .to<float>(*this, [this] { return MoveFactor; }, [this](const float& v) { MoveFactor = v; },
                                    0.0f, durationTime)
                         .whenCompleted([] { EventCenter::Dispatch(EventEnum::CloseWheel); });
}

// --- pause ------------------------------------------------------------------------------------

void Role::Pause() {
  // Remembers that the sound was playing, so Resume does not start a skill sound that was silent
  // before the pause.
  if (skillSound && skillSound->isPlaying()) {
    skillSound->pause();
    soucePause = true;
  }
  world().time().setTimeScale(0);
}

void Role::ResumeRun(ResumeKind kind) {
  isPause = false;
  if (kind == ResumeKind::Revive) {
    player_die = 1;
    isTouch = true;
  }
  if (kind != ResumeKind::Clock) {
    if (SoundManager* sound = SoundManager::Instance()) sound->AudioUnPause();
  }
  Resume();
}

void Role::Resume() {
  if (soucePause && skillSound) {
    skillSound->stop();
    skillSound->play();
    soucePause = false;
  }
  world().time().setTimeScale(1);
}

// --- skill ------------------------------------------------------------------------------------

engine::Collider* Role::trigger() {
  // Looked up on first need and kept; a box assigned by the scene takes precedence.
  if (!box && tran_child) box = tran_child->getComponent<engine::Collider>();
  return box.get();
}

void Role::setBox(const glm::vec3& center, const glm::vec3& size) {
  if (engine::Collider* collider = trigger()) {
    collider->setCenter(center);
    collider->setSize(size);
  }
}

void Role::OnUseSkill(const EventPayload&) {
  // Using the skill again while it runs replays the effects but does not lengthen it.
  if (WindParticle) WindParticle->play();
  if (jianwu) jianwu->play();
  if (skillSound) skillSound->play();
  setBox(skillcenter, skillsize);
  if (isSkill) return;  // the running timer keeps its end
  isSkill = true;
  startRoutine(SkillTimeline());
}

engine::Routine Role::SkillTimeline() {
  co_await engine::wait::seconds(6);
  // The tip blinks after six seconds: off at 6.0, on at 6.5, off at 7.0 and so on, with the last
  // step (i = 6) off at 9.0, when the skill ends.
  for (int i = 0; i < 7; ++i) {
    if (i > 0) co_await engine::wait::seconds(0.5);
    const bool show = i % 2 == 1;
    EventCenter::Dispatch(EventEnum::SkillTip, show);
  }
  endSkillEffects();
  setBox(normolcenter, normolsize);
  isSkill = false;
}

void Role::endSkillEffects() {
  if (jianwu) {
    jianwu->stop(true, true);
    jianwu->clear();
  }
  if (WindParticle) WindParticle->stop();
}

void Role::OnStopSkill(const EventPayload&) {
  // Stopping the routine also skips its ending, so the effects, box, flag and tip are reset here.
  // The tip may have been cut off while showing.
  stopAllRoutines();
  endSkillEffects();
  setBox(normolcenter, kStoppedSkillSize);
  isSkill = false;
  EventCenter::Dispatch(EventEnum::SkillTip, false);
}
