#pragma once
// Resumable routines on C++20 coroutines.
//
//   Routine Loader::checkNet() {
//     while (!ready) co_await wait::seconds(0.1f);
//     co_await getConfig();              // a nested routine, run to its end
//     co_await wait::nextFrame();
//   }
//   RoutineHandle h = startRoutine(checkNet());
//
// When each step runs (see engine/app/FrameLoop.h):
//   - start:   the routine runs at once, inside startRoutine, up to its first wait;
//   - resume:  in the routine phase of a later frame, after every per-frame call; a wait never
//              ends in the frame it began, except wait::endOfFrame(), which resumes at the end of
//              the same frame, before destroys and scene loads;
//   - nested:  co_await on a Routine runs the child at once; the parent resumes the moment the
//              child finishes, in the same step;
//   - stop:    stopRoutine / stopAllRoutines end the whole chain (parent and nested children).
//              A routine that stops itself runs on until its next wait, then ends;
//   - death:   a behaviour's routines stop when it is destroyed or its object becomes inactive;
//              disabling the behaviour alone does not stop them.
//   - errors:  an exception thrown inside a routine is logged and ends its whole chain.
// Scaled waits use game time, so a time scale of 0 freezes them; unscaled waits do not freeze.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

struct RoutineTask;

class Routine {
 public:
  struct promise_type;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    // Hands control back to the awaiting routine, unless the chain was stopped.
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> done) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    RoutineTask* task = nullptr;
    std::coroutine_handle<> continuation;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }

  // Awaiting a routine runs it as a nested routine of the awaiting one.
  bool await_ready() const noexcept { return done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() const noexcept {}

 private:
  friend class RoutineScheduler;
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// What a suspended routine waits for; recorded by the wait awaiters below.
struct RoutineWait {
  enum class Kind { None, Seconds, UnscaledSeconds, Frames, Until, EndOfFrame };
  Kind kind = Kind::None;
  double amount = 0.0;  // seconds, or frames
  std::function<bool()> predicate;
};

// Records `wait` as what the task of `suspended` waits for.
void suspendRoutine(std::coroutine_handle<Routine::promise_type> suspended, RoutineWait wait);

namespace wait {

struct Awaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) { suspendRoutine(h, std::move(wait)); }
  void await_resume() const noexcept {}
};

// Game (scaled) seconds.
inline Awaiter seconds(double s) { return {{RoutineWait::Kind::Seconds, s, {}}}; }
inline Awaiter unscaledSeconds(double s) { return {{RoutineWait::Kind::UnscaledSeconds, s, {}}}; }
inline Awaiter frames(int count) { return {{RoutineWait::Kind::Frames, static_cast<double>(count), {}}}; }
inline Awaiter nextFrame() { return frames(1); }
inline Awaiter endOfFrame() { return {{RoutineWait::Kind::EndOfFrame, 0.0, {}}}; }
// Checked once per frame in the routine phase.
inline Awaiter until(std::function<bool()> predicate) { return {{RoutineWait::Kind::Until, 0.0, std::move(predicate)}}; }

}  // namespace wait

// Identifies a started routine; stays valid (and harmless) after the routine ends.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

}  // namespace engine
