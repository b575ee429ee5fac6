/*
 * Filters log lines by a global level and hands them to the live Capture objects before they reach
 * standard error. Captures register themselves on construction and unregister on destruction, in a
 * list guarded by one mutex that write() holds throughout. Each Capture guards its own lines with
 * a second mutex, taken after the first when both are needed.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace engine::log {
namespace {

std::atomic<Level> g_level{Level::Info};

struct Sinks {
  std::mutex mutex;
  std::vector<Capture*> captures;
};

// Built on first use, so logging works even from another file's static initializer.
Sinks& sinks() {
  static Sinks instance;
  return instance;
}

}  // namespace

// Matches exact lower-case names. An unknown name gives Info, so only `ok` tells it from a real
// "info".
Level parseLevel(std::string_view name, bool* ok) {
  static constexpr std::pair<std::string_view, Level> kNames[] = {
      {"trace", Level::Trace}, {"debug", Level::Debug}, {"info", Level::Info},
      {"warn", Level::Warn},   {"error", Level::Error}, {"off", Level::Off}};
  for (const auto& [text, value] : kNames) {
    if (text == name) {
      if (ok) *ok = true;
      return value;
    }
  }
  if (ok) *ok = false;
  return Level::Info;
}

std::string_view levelName(Level level) {
  switch (level) {
    case Level::Trace: return "trace";
    case Level::Debug: return "debug";
    case Level::Info: return "info";
    case Level::Warn: return "warn";
    case Level::Error: return "error";
    case Level::Off: return "off";
  }
  return "?";
}

void setLevel(Level level) { g_level.store(level); }
Level level() { return g_level.load(); }
// Off is the highest value and would pass the comparison, so it is excluded as a level to write
// at.
bool enabled(Level level) { return level >= g_level.load() && level != Level::Off; }

void write(Level level, std::string_view channel, std::string_view message) {
  Sinks& all = sinks();
  // Held to the end, so lines do not interleave and a Capture cannot leave the list while it is
  // being recorded to.
  std::lock_guard lock(all.mutex);
  bool quiet = false;
  for (Capture* capture : all.captures) {
    if (level >= capture->minimum_) {
      capture->record(level, channel, message);
      quiet = quiet || capture->quiet_;
    }
  }
  // A quiet capture holds back only lines it recorded itself; one below its minimum can still
  // reach standard error.
  if (quiet && level != Level::Error) return;
  if (level < g_level.load() && level != Level::Error) return;
  // The precision arguments are needed because a string_view need not end in a null character.
  std::fprintf(stderr, "[%.*s] %.*s: %.*s\n", static_cast<int>(levelName(level).size()),
               levelName(level).data(), static_cast<int>(channel.size()), channel.data(),
               static_cast<int>(message.size()), message.data());
}

Capture::Capture(Level minimum, bool quiet) : minimum_(minimum), quiet_(quiet) {
  std::lock_guard lock(sinks().mutex);
  sinks().captures.push_back(this);
}

Capture::~Capture() {
  std::lock_guard lock(sinks().mutex);
  auto& list = sinks().captures;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void Capture::record(Level level, std::string_view channel, std::string_view message) {
  std::lock_guard lock(mutex_);
  lines_.push_back({level, std::string(channel), std::string(message)});
}

std::vector<Line> Capture::lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

// An empty `text` matches every line, and an empty `channel` accepts any channel.
bool Capture::contains(std::string_view text, std::string_view channel) const {
  std::lock_guard lock(mutex_);
  return std::any_of(lines_.begin(), lines_.end(), [&](const Line& line) {
    return line.message.find(text) != std::string::npos && (channel.empty() || line.channel == channel);
  });
}

size_t Capture::count(std::string_view text) const {
  std::lock_guard lock(mutex_);
  return static_cast<size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& line) {
    return line.message.find(text) != std::string::npos;
  }));
}

void Capture::clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

}  // namespace engine::log
