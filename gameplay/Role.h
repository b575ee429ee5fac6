#pragma once
// The player's car in "Game": follows the level road by run time, turns drags into a sideways
// offset of its body with a lean, stops while a road machine holds it, runs the shield skill,
// starts the run with a one-second camera move, reports its position on the event bus every
// frame and marks the quarters of the run. Role::Instance() is the enabled car, or nullptr.
//
// The scene gives it: the touch area (event_handle), the body as its first child, the
// camera named "Main Camera", the skill effects. The start hook is GameMain::StartFun.
#include "core/CallbackList.h"
#include "core/EventPayload.h"
#include "core/IAREvent.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"

#include <glm/vec3.hpp>

#include <functional>
#include <string_view>

class CarFinishAnim;
class CarLean;
class PointerHandleEvent;
namespace engine {
class AudioSource;
class Collider;
class ParticleSystem;
namespace ui {
struct PointerEventData;
}
}  // namespace engine

class Role : public engine::Behaviour, public IAREvent {
 public:
  static constexpr std::string_view DIE = "die";
  static constexpr std::string_view PLAYER_SPEED = "player_speed";
  static constexpr std::string_view LightTAG = "light";
  static constexpr std::string_view jumpTAG = "JumpStep";
  static constexpr std::string_view RoleToColliTAG = "RoleToColli";
  static constexpr std::string_view DragRoleTAG = "DragRole";
  // How far the body must be steered from a holding machine's x before the car is let go.
  static constexpr float kReleaseDistance = 1.7f;
  // The trigger box a skill cut short by its end trigger leaves (narrower than the normal one).
  static constexpr glm::vec3 kStoppedSkillSize{0.66f, 1.0f, 2.53f};

  [[nodiscard]] static Role* Instance() { return instance.get(); }

  // --- operations of the run -----------------------------------------------------------------
  void PlayerS();  // starts the run (the start hint's first drag)
  void Pause();
  void Resume();
  // Every way back into a running run (a pause resumed, a revive, an app return) comes here, so
  // the car's state is set in one place: not paused and time running; Unpause and Revive also
  // resume the song, and Revive brings the car back to life and steering. Clock leaves the
  // song as it is (a page over a run that has not started or has stopped).
  enum class ResumeKind { Clock, Unpause, Revive };
  void ResumeRun(ResumeKind kind);
  void RoleToColli(float xx);
  void UnRoleToColli();
  // A contact of the car's trigger box with a block (tag "light" on its parent).
  void Triger(engine::SceneObject& other);
  void CarJump(int sensitive);
  void OnChangeMoveFactor(float durationTime);
  // Unhooks drag steering (the finish).
  void SwitchOff();
  // rl_speed from the saved steering offset; the car's drags steer by SteerFactor.
  void ChangeRLspeed();
  // The drag factor: _axisSensitive at the middle setting, half of it at the lowest, twice at the highest.
  [[nodiscard]] float SteerFactor() const;
  [[nodiscard]] float PlayerDie() const { return player_die; }
  void PlayerDie(float value) { player_die = value; }
  [[nodiscard]] int GetDotNum() const { return DotNum; }
  [[nodiscard]] CarLean& GetCarLean();
  [[nodiscard]] CarFinishAnim& GetCarFinishAnim();
  // Moving: started, not held, not paused, alive.
  [[nodiscard]] bool IsMoving() const;

  // Bus handlers.
  void OnUseSkill(const EventPayload& = {});
  void OnStopSkill(const EventPayload& = {});
  void OnDragInput(const EventPayload& obj);

  void AddEvent() override;
  void RemoveEvent() override;

  // --- scene references ----------------------------------------------------------------------
  engine::Ref<PointerHandleEvent> event_handle;
  engine::Ref<engine::SceneObject> came;
  engine::Ref<engine::SceneObject> tran_child;
  engine::Ref<engine::Collider> box;
  engine::Ref<engine::ParticleSystem> jianwu;
  engine::Ref<engine::ParticleSystem> WindParticle;
  engine::Ref<engine::AudioSource> skillSound;  // on jianwu's object
  // Opens (true) or closes (false) the drag-off hint while a machine holds the car.
  std::function<void(bool)> carDragTip;
  // The run's start once the camera move ends (GameMain::StartFun when empty).
  std::function<void()> startFun;
  // Told once the car has lost its last hit point and stopped (the HUD's death hand-off).
  CallbackList<> onDied;

  // --- state ---------------------------------------------------------------------------------
  bool isGame = false;
  bool isPause = false;
  bool isTouch = true;
  bool isColli = false;
  bool isSkill = false;
  bool isStopMusic = false;
  bool soucePause = false;
  // The developer key K starts the skill only in test mode.
  bool isTestMode = false;
  float player_die = 1;
  float gameTime = 0;
  float MoveFactor = 1;
  float player_now_len = 0;
  float TargetX = 0;
  float _axisSensitive = 24;
  float ANGLE_FACTOR = 300;
  static constexpr float kBaseRlSpeed = 16;
  float rl_speed = kBaseRlSpeed;
  float colliObj_x = 0;
  int DotNum = 1;
  float build_z_change_wait = 0;
  glm::vec3 normolcenter{0, 0.5f, 0.07f};
  glm::vec3 normolsize{1, 1, 2.53f};
  glm::vec3 skillcenter{0, 1, -0.07f};
  glm::vec3 skillsize{4, 2, 2.53f};
  float cameraAngle = 8;
  float cameraMoveY = 8.87f;
  float cameraMoveZ = -25.83f;

 protected:
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;
  void onStart() override;
  void onDestroy() override;
  void onUpdate() override;

 private:
  void OnDrag(engine::ui::PointerEventData& data);
  void attachDrag();
  void detachDrag();
  [[nodiscard]] engine::Collider* trigger();
  void setBox(const glm::vec3& center, const glm::vec3& size);
  void move();
  void newPlayerFade();
  void quarterMarks();
  // The end of the start move: the camera follows from here, the background rests here.
  void followWithCamera();
  engine::Routine SkillTimeline();
  void endSkillEffects();

  int dragListener_ = 0;
  bool started_ = false;   // PlayerS has run
  bool newPlayer_ = false; // read when the car starts: the fade belongs to a new player's run
  engine::Tween moveFactorTween_;
  static inline engine::Ref<Role> instance;
};
