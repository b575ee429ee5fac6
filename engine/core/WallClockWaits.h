#pragma once
// Work that takes wall-clock time (downloads, decoding on worker threads) while a scene stands
// waiting for it. A windowed run lets frames go by meanwhile. A headless run steps fixed 1/60 s
// frames as fast as the machine allows, so game-time time-outs would race past work that has
// not had the time it needs, and a run would depend on the machine's speed.
//
// So a scene holds a Wait while it waits, and the headless frame loop calls settle() between
// frames: it runs the main-thread queue's completions, without running a frame, until no Wait
// is held. A Wait held longer than the wall-clock limit is given up (logged) and frames run on,
// so a server that never answers still ends in the scene's own time-out.
//
// Only headless runs have this service (engine::Application adds it); where it is missing a
// scene simply does not hold. Main thread only, except that the queue may be filled from any.
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace engine {

class MainThreadQueue;

class WallClockWaits {
  struct State;

 public:
  using Clock = std::chrono::steady_clock;

  // Held while the scene waits; released by release() or its destruction. Movable.
  class Wait {
   public:
    Wait() = default;
    Wait(Wait&& other) noexcept;
    Wait& operator=(Wait&& other) noexcept;
    Wait(const Wait&) = delete;
    Wait& operator=(const Wait&) = delete;
    ~Wait() { release(); }

    void release();
    [[nodiscard]] bool held() const { return id_ != 0; }

   private:
    friend class WallClockWaits;
    Wait(std::weak_ptr<State> state, std::uint64_t id) : state_(std::move(state)), id_(id) {}
    std::weak_ptr<State> state_;
    std::uint64_t id_ = 0;
  };

  explicit WallClockWaits(std::chrono::milliseconds limit);

  // `what` names the work in the log line when it is given up.
  [[nodiscard]] Wait hold(std::string what);
  // Some Wait is held and not given up.
  [[nodiscard]] bool waiting() const;
  // Runs `queue` until nothing is waited for (see above). Returns at once when nothing is.
  void settle(MainThreadQueue& queue);

 private:
  struct State {
    struct Entry {
      std::string what;
      Clock::time_point since;
      bool givenUp = false;
    };
    std::map<std::uint64_t, Entry> waits;
    std::uint64_t nextId = 1;
  };

  std::chrono::milliseconds limit_;
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace engine
