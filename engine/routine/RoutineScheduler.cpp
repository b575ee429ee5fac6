/*
 * Runs each chain of nested coroutines as one task that remembers the innermost suspended routine
 * and what it waits for. start(), update() and endOfFrame() go through resume(), which runs that
 * routine until control comes back; on the way a wait awaiter stores its wait through
 * suspendRoutine(), and resume() turns timed waits into a due time. Finishing, stopping and
 * throwing only set flags on the task, and sweep() later frees the flagged tasks that are not
 * executing.
 */
#include "engine/routine/RoutineScheduler.h"

#include "engine/core/Log.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <exception>

namespace engine {

// ---------------------------------------------------------------------------------------------
// Coroutine plumbing

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    log::error("routine", "routine stopped by an exception: {}", e.what());
  } catch (...) {
    log::error("routine", "routine stopped by an unknown exception");
  }
  // Set before the final suspension, so FinalAwaiter sees it and does not resume a waiting parent:
  // the exception never reaches the parent's co_await.
  if (task) task->stopped = true;
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> done) noexcept {
  promise_type& promise = done.promise();
  if (promise.continuation && !(promise.task && promise.task->stopped)) return promise.continuation;
  // Only the root has no continuation, so a nested child reaching its end does not finish the
  // task.
  if (!promise.continuation && promise.task) promise.task->finished = true;
  return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
  promise_type& child = handle_.promise();
  // The child shares its parent's task, so a wait inside it is recorded on the chain and a stop
  // covers both. Returning its handle transfers control straight into it.
  child.task = parent.promise().task;
  child.continuation = parent;
  return handle_;
}

void suspendRoutine(std::coroutine_handle<Routine::promise_type> suspended, RoutineWait wait) {
  RoutineTask* task = suspended.promise().task;
  if (!task) return;
  task->leaf = suspended;
  task->wait = std::move(wait);
  task->suspendedFrame = 0;  // filled in by the scheduler after the resume returns
}

// ---------------------------------------------------------------------------------------------
// Scheduler

RoutineScheduler::~RoutineScheduler() = default;

RoutineHandle RoutineScheduler::start(const void* owner, Routine routine) {
  if (!routine.valid() || routine.done()) return {};
  auto task = std::make_unique<RoutineTask>();
  task->id = nextId_++;
  task->owner = owner;
  task->root = std::move(routine);
  task->root.handle_.promise().task = task.get();
  task->leaf = task->root.handle_;
  RoutineTask& started = *task;
  tasks_.push_back(std::move(task));
  // Copied before the sweep below, which may already free a task that ended without waiting.
  const RoutineHandle handle{started.id};
  resume(started);
  if (depth_ == 0) sweep();
  return handle;
}

void RoutineScheduler::resume(RoutineTask& task) {
  // Cleared before the routine runs, because suspendRoutine() fills it in during the call;
  // clearing it afterwards would lose the new wait.
  task.wait = {};
  task.running = true;
  ++depth_;
  task.leaf.resume();
  --depth_;
  task.running = false;
  task.suspendedFrame = time_.frameCount();
  switch (task.wait.kind) {
    case RoutineWait::Kind::Seconds: task.resumeAt = time_.time() + task.wait.amount; break;
    case RoutineWait::Kind::UnscaledSeconds: task.resumeAt = time_.unscaledTime() + task.wait.amount; break;
    // Suspended in frame 10, frames(3) gives resumeAt 13, so ready() first holds in frame 13.
    case RoutineWait::Kind::Frames: task.resumeAt = static_cast<double>(task.suspendedFrame) + task.wait.amount; break;
    default: break;
  }
}

bool RoutineScheduler::ready(const RoutineTask& task) const {
  // Holds back every wait until a later frame, even seconds(0) or frames(0).
  if (time_.frameCount() <= task.suspendedFrame) return false;
  switch (task.wait.kind) {
    case RoutineWait::Kind::Seconds: return Time::reached(time_.time(), task.resumeAt);
    case RoutineWait::Kind::UnscaledSeconds: return Time::reached(time_.unscaledTime(), task.resumeAt);
    case RoutineWait::Kind::Frames: return static_cast<double>(time_.frameCount()) >= task.resumeAt;
    case RoutineWait::Kind::Until: return !task.wait.predicate || task.wait.predicate();
    case RoutineWait::Kind::EndOfFrame: return false;
    case RoutineWait::Kind::None: return true;
  }
  return false;
}

void RoutineScheduler::update() {
  const size_t count = tasks_.size();  // routines started during the phase wait for the next
  for (size_t i = 0; i < count && i < tasks_.size(); ++i) {
    RoutineTask& task = *tasks_[i];
    if (task.finished || task.stopped || task.running) continue;
    if (ready(task)) resume(task);
  }
  sweep();
}

void RoutineScheduler::endOfFrame() {
  const size_t count = tasks_.size();
  for (size_t i = 0; i < count && i < tasks_.size(); ++i) {
    RoutineTask& task = *tasks_[i];
    if (task.finished || task.stopped || task.running) continue;
    // Each task is visited once, so a routine that awaits endOfFrame() again here resumes in the
    // next frame's step.
    if (task.wait.kind == RoutineWait::Kind::EndOfFrame) resume(task);
  }
  sweep();
}

void RoutineScheduler::stop(RoutineHandle handle) {
  for (auto& task : tasks_) {
    if (task->id == handle.id) task->stopped = true;
  }
  // Inside a resume the flag is enough: the outermost caller sweeps once the routines on the stack
  // have returned.
  if (depth_ == 0) sweep();
}

void RoutineScheduler::stopAll(const void* owner) {
  for (auto& task : tasks_) {
    if (task->owner == owner) task->stopped = true;
  }
  if (depth_ == 0) sweep();
}

bool RoutineScheduler::isRunning(RoutineHandle handle) const {
  return std::any_of(tasks_.begin(), tasks_.end(), [&](const auto& task) {
    return task->id == handle.id && !task->finished && !task->stopped;
  });
}

size_t RoutineScheduler::runningCount(const void* owner) const {
  return static_cast<size_t>(std::count_if(tasks_.begin(), tasks_.end(), [&](const auto& task) {
    return (!owner || task->owner == owner) && !task->finished && !task->stopped;
  }));
}

void RoutineScheduler::sweep() {
  // Destroying a chain runs the destructors of its locals, which may start or stop routines;
  // take the dead tasks out first so that never touches the list being swept.
  std::vector<std::unique_ptr<RoutineTask>> dead;
  // A running task stays even when stopped, since destroying a coroutine that is not suspended is
  // undefined behaviour. The stable partition keeps the survivors in start order, which is also
  // their resume order.
  auto alive = std::stable_partition(tasks_.begin(), tasks_.end(), [](const auto& task) {
    return task->running || !(task->finished || task->stopped);
  });
  std::move(alive, tasks_.end(), std::back_inserter(dead));
  tasks_.erase(alive, tasks_.end());
  dead.clear();
}

}  // namespace engine
