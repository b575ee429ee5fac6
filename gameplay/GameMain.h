#pragma once
// The run driver of "Game": sets the run up (hit points, lanes, finish gate, preload of the
// next song), spawns the laid-out notes onto the road as the car approaches them (one per
// report of the car's z), builds the block chains of long notes and the coin arcs of jumps,
// and starts the song one second after the car.
#include "core/EventPayload.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/spline/Spline.h"
#include "gameplay/RandomSource.h"
#include "gameplay/Rhythm.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class GameMain : public engine::Behaviour {
 public:
  [[nodiscard]] static GameMain* Instance() { return instance.get(); }

  static constexpr std::string_view LIGHTPOOLNAME = "light(Clone)";
  static constexpr std::string_view HEAVYPOOLNAME = "heavy(Clone)";
  static constexpr std::string_view BANGPOOLNAME = "bang(Clone)";
  static constexpr std::string_view STARTHIGHNAME = "startHigh(Clone)";
  static constexpr std::string_view ENDHIGHNAME = "endHigh(Clone)";
  static constexpr std::string_view LRMOVEBLOCK = "lrmoveblock(Clone)";
  static constexpr std::string_view DRAGMASHION = "DragMashion(Clone)";
  static constexpr std::string_view SWINGNAME = "Swing(Clone)";
  static constexpr std::string_view JUMPLNAME = "JumpLStep(Clone)";
  static constexpr std::string_view JUMPRNAME = "JumpRStep(Clone)";
  static constexpr std::string_view JUMPNAME = "JumpStep(Clone)";
  static constexpr std::string_view COINNAME = "coin(Clone)";

  static constexpr float SToMs = 1000;
  static constexpr float MsTos = 0.001f;
  static constexpr float delayTime = 1000;
  static constexpr float roadLenght = 6;
  static constexpr int roadnum = 5;
  static constexpr int jump_coin_num = 10;

  // The car's start camera move has ended: the song starts 1 s later.
  void StartFun();
  // Listener of ZChange (the car's world z): spawns at most one note.
  void BlockPos(const EventPayload& obj);

  // The lane a hammer swings for, from the note sharing its time (see the spawner).
  [[nodiscard]] static int SwingLane(int noteLane, RandomSource& random);
  // The bomb lane of a heavy chain in `chainLane`.
  [[nodiscard]] static int LongBombLane(int chainLane, RandomSource& random);
  // Block count and spacing of a chain spanning `d` road units (LongLenCount per block).
  struct ChainShape {
    int count = 0;
    float step = 0;
  };
  [[nodiscard]] static ChainShape ChainOf(float d, int longLenCount);

  // Template paths (scene content).
  std::string lightBlock = "light";
  std::string heavyBlock = "heavy";
  std::string bang = "bang";
  std::string starthigh = "startHigh";
  std::string endhigh = "endHigh";
  std::string lrmoveblock = "lrmoveblock";
  std::string dragmashion_pre = "DragMashion";
  std::string swing_pre = "Swing";
  std::string jumpLStep = "JumpLStep";
  std::string jumpRStep = "JumpRStep";
  std::string jumpStep = "JumpStep";
  std::string coin_pre = "coin";
  std::string winChcek = "WinCheck";
  engine::Ref<engine::SceneObject> blockParent;

  std::array<float, 5> roadX{};
  float offX_Old = 1;
  float min_x_value_old = -2;
  float BlockGapX = 0;
  float dis_time = 0;
  engine::AnimationCurve yCurve;

  std::shared_ptr<std::vector<Rhythm>> list;
  int IdxObj = 0;
  bool isDataOk = false;
  float playerz = 0;
  int clipInListIdx = -1;
  bool CreateBoomLong = false;

  // The draws of the swing and long-bomb lanes; tests hand in a scripted source.
  void SetRandom(std::unique_ptr<RandomSource> random) { random_ = std::move(random); }

 protected:
  void onCreate() override;
  void onStart() override;
  void onDestroy() override;

 private:
  [[nodiscard]] const engine::Spline* road() const;
  [[nodiscard]] engine::SplineSample sampleAt(float len) const;
  [[nodiscard]] engine::SceneObject* take(std::string_view key, const std::string& templatePath);
  void place(engine::SceneObject& obj, const engine::SplineSample& sample);
  void spawn(const Rhythm& note);
  void spawnMoving(const Rhythm& note);
  void spawnSwing(const Rhythm& note);
  void createWinc();
  [[nodiscard]] int findEnd(std::string_view endKey) const;
  engine::Routine HeavyChain(Rhythm start, float endLen, BlockStyle bombLook);
  engine::Routine LightChain(Rhythm start, float endLen);
  engine::Routine JumpCoins(float len, int lane, int side);
  engine::Routine MusicStart();

  std::unique_ptr<RandomSource> random_;
  static inline engine::Ref<GameMain> instance;
};
