#pragma once
// The finish object at the level end: places its "QuadPar" marker 85 units before the finish,
// shuffles the five coin multipliers over its gates (children 1..5), lays 27 coin rows on the
// last 81 units over the first 8.1 s of the run, and on the car's entry ends the run as a win:
// the song stops, the win is saved (for a returning player), and "GameResult" loads 2 s later.
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/RandomSource.h"

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

class WinCheck : public engine::Behaviour {
 public:
  static constexpr int kRowCount = 27;
  static constexpr float kRowGap = 3;
  static constexpr float kRowWait = 0.3f;
  static constexpr float kQuadParBack = 85;
  static constexpr float kFinishSeconds = 2;

  // Set-up right after the object is created at road distance `len` with the lane offsets.
  void InitStart(std::span<const float> xs, float len);
  engine::Routine CreateCoin(float len);
  void InsCoin(int i, int num, float len);

  // Fisher-Yates with j < i: every result is one cycle, so no element keeps its place.
  static std::vector<int>& SortRandom(std::vector<int>& array, RandomSource& random);
  static std::vector<float>& SortRandom(std::vector<float>& array, RandomSource& random);
  static void Swap(std::vector<int>& array, int index1, int index2);
  static void Swap(std::vector<float>& array, int index1, int index2);
  // A shuffled copy cut to its first `count` elements; `array` stays as it is.
  static std::vector<float> GetRandomChilds(std::span<const float> array, int count, RandomSource& random);

  // Draws of the shuffles and row sizes; tests hand in a scripted source.
  void SetRandom(std::unique_ptr<RandomSource> random) { random_ = std::move(random); }

  // --- scene references and state --------------------------------------------------------------
  std::string coin = "coin";  // coin template path
  std::vector<float> roadxs;
  std::array<std::optional<engine::render::Sprite>, 5> buffbs{};
  std::array<float, 5> winCoinBuff{1, 1.5f, 2, 2.5f, 5};
  std::vector<int> Idxs{0, 1, 2, 3, 4};
  // Whether the player was new when this run started (the finish clears the flag; the result
  // scene reads this copy).
  bool wasNewPlayer = false;
  bool finished = false;

  // The player's new-player state at the start of the last run, kept for the result scene.
  [[nodiscard]] static bool RunStartedAsNewPlayer() { return runStartedNew; }

 protected:
  void onCreate() override;
  void onTriggerEnter(const engine::Contact& other) override;

 private:
  [[nodiscard]] RandomSource& random();
  void finish();

  std::unique_ptr<RandomSource> random_;
  static inline bool runStartedNew = false;
};
