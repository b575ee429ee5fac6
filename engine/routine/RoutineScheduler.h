#pragma once
// Runs the routines of every behaviour; see engine/routine/Routine.h for when each step fires.
#include "engine/routine/Routine.h"

#include <memory>
#include <vector>

namespace engine {

class Time;

struct RoutineTask {
  uint64_t id = 0;
  const void* owner = nullptr;
  Routine root;
  std::coroutine_handle<> leaf;  // the innermost suspended routine of the chain
  RoutineWait wait;
  uint64_t suspendedFrame = 0;
  double resumeAt = 0.0;
  bool running = false;
  bool finished = false;
  bool stopped = false;
};

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time) : time_(time) {}
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  // Runs `routine` at once up to its first wait. Returns an empty handle for an empty routine.
  RoutineHandle start(const void* owner, Routine routine);
  void stop(RoutineHandle handle);
  void stopAll(const void* owner);
  bool isRunning(RoutineHandle handle) const;
  size_t runningCount(const void* owner = nullptr) const;

  // The routine phase of the frame.
  void update();
  // The end-of-frame step: resumes wait::endOfFrame().
  void endOfFrame();

 private:
  friend void suspendRoutine(std::coroutine_handle<Routine::promise_type>, RoutineWait);
  void resume(RoutineTask& task);
  bool ready(const RoutineTask& task) const;
  void sweep();

  const Time& time_;
  std::vector<std::unique_ptr<RoutineTask>> tasks_;
  uint64_t nextId_ = 1;
  int depth_ = 0;  // nested resumes; sweeping waits for the outermost
};

}  // namespace engine
