#pragma once
// The autopilot of tests and demos: it steers the car through the same drag input a player
// uses (platform events fed to the application's input stage), towards the lane of the next
// block and away from bombs, road machines and hammers (where the hammer will be when the car
// gets there). With `headless`, when the run reaches
// "GameResult" it prints one JSON line with the run's summary, and after the last of `runs` runs
// asks the application to quit (the result screen's own step presses Next in between).
// A headless run that never gets there (GiveUp, at the frame limit) prints a summary whose
// result is "error", with the reason, and quits with exit code 1.
#include "engine/input/ScriptedInput.h"
#include "engine/platform/WindowEvent.h"
#include "engine/scene/Behaviour.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

class Role;

class Autopilot : public engine::Behaviour {
 public:
  // Something on the road ahead, as the car sees it.
  struct Thing {
    // Half a bomb box, half the car's box and a margin for its lean.
    static constexpr float kBombClearance = 1.75f;
    enum class Kind { Block, Hazard };
    Kind kind = Kind::Block;
    float lateral = 0;  // offset from the road centre along the road's right, in road units
    float ahead = 0;    // road distance in front of the car (negative: behind)
    float clearance = kBombClearance;  // a hazard is passed with the body at least this far aside
  };

  // The body offset to steer for: the lane of the nearest block ahead within `lookAhead`,
  // moved off any hazard that would meet the car on the way there. Hazards only: a side away
  // from them. Nothing ahead: keep `current`. The answer stays within -5..5.
  [[nodiscard]] static float SteerTarget(float current, std::span<const Thing> things, float lookAhead = 60);
  // The drag, in pixels, that moves the body from `current` to `target` on a screen `width`
  // wide (the car turns a drag of one screen width into `steerFactor` units), limited to `maxPixels`.
  [[nodiscard]] static float DragPixels(float current, float target, float width, float maxPixels,
                                        float steerFactor = 24);

  struct Summary {
    std::string song;
    std::string result;
    int score = 0;
    int hits = 0;
    int hitMax = 0;
    int stars = 0;
    int coins = 0;
    std::uint64_t frames = 0;
    std::string reason;  // only with result "error"
  };
  [[nodiscard]] static std::string SummaryLine(const Summary& summary);

  // Where the events go (Application::injectEvents); set before the first frame.
  std::function<void(std::vector<engine::platform::WindowEvent>)> sink;
  bool headless = false;
  int runs = 1;
  glm::ivec2 screen{540, 960};
  // Test runs (settings "autopilot.pauseAt", "autopilot.dieAt", seconds of run time): press the
  // pause button, or have the car lose its last heart, once. With holdPages the autopilot then
  // leaves the page as it is (a screenshot of it).
  std::optional<float> pauseAt;
  std::optional<float> dieAt;
  bool holdPages = false;
  // Test runs (setting "autopilot.waitAtStart"): never start the run (a screenshot of the start page).
  bool waitAtStart = false;
  // Test runs (setting "autopilot.playNum"): the scored runs the player is taken to have, set
  // when "Game" opens (a death then opens the revive page rather than the free revive).
  std::optional<int> playNum;

  // The run will not reach the result screen: prints the error summary (once) and quits with 1.
  void GiveUp(const std::string& reason);

  // Whether another run follows the one whose summary was printed last.
  [[nodiscard]] bool RunsLeft() const { return runsDone_ < runs; }

 protected:
  void onUpdate() override;

 private:
  void steer();
  void finishRun();
  [[nodiscard]] Summary summary() const;
  // A small drag to and fro around `centre` (the start hint's drag).
  void wiggle(glm::vec2 centre);
  void logDeath(const Role& role) const;
  // The test run's pause and death, when their time has come.
  void scriptedStops(Role& role);
  // What lies on the road now; the list is kept between frames so looking does not allocate.
  [[nodiscard]] std::span<const Thing> look();
  // A hammer is where its swing puts it when the car reaches it (`toCar`: world to the car's
  // space); `speed` is the car's, read at the first hammer that needs it and kept for the look.
  [[nodiscard]] static std::optional<Thing> hammerAtArrival(const engine::SceneObject& swing, const glm::mat4& toCar,
                                                            std::optional<float>& speed);

  engine::input::ScriptedInput script_;
  std::optional<glm::vec2> finger_;
  bool printed_ = false;
  int runsDone_ = 0;
  std::string song_;  // the song of the run on the road
  int sceneFrames_ = 0;
  int deadSince_ = -1;
  std::vector<Thing> seen_;  // look()'s list
};
