#pragma once
// Timed invocations by name: "call this in 0.3 s", "call this every 2 s". They run in the
// invocation phase of the frame (after routines), on game time, so a time scale of 0 holds them;
// several due in one frame run in the order they were scheduled. An invocation is cancelled by
// name, all at once, when its behaviour is destroyed, and, when scheduled with
// InvokeOnDisable::Cancel, when its behaviour is disabled or its object deactivated.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Time;

enum class InvokeOnDisable { Keep, Cancel };

class InvocationScheduler {
 public:
  explicit InvocationScheduler(const Time& time) : time_(time) {}
  InvocationScheduler(const InvocationScheduler&) = delete;
  InvocationScheduler& operator=(const InvocationScheduler&) = delete;

  // period <= 0: once.
  void schedule(const void* owner, std::string name, double delay, double period, std::function<void()> action,
                InvokeOnDisable onDisable);
  void cancel(const void* owner, std::string_view name);
  void cancelAll(const void* owner);
  void ownerDisabled(const void* owner);
  bool isInvoking(const void* owner, std::string_view name) const;
  bool isInvoking(const void* owner) const;

  // The invocation phase of the frame.
  void update();

 private:
  struct Entry {
    const void* owner;
    std::string name;
    double due;
    double period;
    std::function<void()> action;
    InvokeOnDisable onDisable;
    bool cancelled = false;
  };
  void sweep();

  const Time& time_;
  std::vector<Entry> entries_;
  bool updating_ = false;
};

}  // namespace engine
