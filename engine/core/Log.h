#pragma once
// One tagged log for the whole program: log::warn("audio", "no device: {}", why).
// Lines go to standard error as "[level] channel: message"; errors are always written,
// whatever the level. Tests capture lines with log::Capture.
#include <fmt/format.h>

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine::log {

enum class Level { Trace = 0, Debug, Info, Warn, Error, Off };

// "trace", "debug", "info", "warn", "error", "off"; unknown names give std::nullopt via ok=false.
Level parseLevel(std::string_view name, bool* ok = nullptr);
std::string_view levelName(Level level);

void setLevel(Level level);
Level level();
bool enabled(Level level);

// Writes one line (thread-safe). Errors bypass the level filter.
void write(Level level, std::string_view channel, std::string_view message);

template <class... Args>
void trace(std::string_view channel, fmt::format_string<Args...> format, Args&&... args) {
  if (enabled(Level::Trace)) write(Level::Trace, channel, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void debug(std::string_view channel, fmt::format_string<Args...> format, Args&&... args) {
  if (enabled(Level::Debug)) write(Level::Debug, channel, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void info(std::string_view channel, fmt::format_string<Args...> format, Args&&... args) {
  if (enabled(Level::Info)) write(Level::Info, channel, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void warn(std::string_view channel, fmt::format_string<Args...> format, Args&&... args) {
  if (enabled(Level::Warn)) write(Level::Warn, channel, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void error(std::string_view channel, fmt::format_string<Args...> format, Args&&... args) {
  write(Level::Error, channel, fmt::format(format, std::forward<Args>(args)...));
}

struct Line {
  Level level;
  std::string channel;
  std::string message;
};

// While alive, records every line written at or above `minimum` (in addition to stderr,
// unless `quiet`). Captures nest; each sees every line.
class Capture {
 public:
  explicit Capture(Level minimum = Level::Trace, bool quiet = true);
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  std::vector<Line> lines() const;
  // True when some captured line's message contains `text` (and, if given, its channel matches).
  bool contains(std::string_view text, std::string_view channel = {}) const;
  size_t count(std::string_view text) const;
  void clear();

 private:
  friend void write(Level, std::string_view, std::string_view);
  void record(Level level, std::string_view channel, std::string_view message);

  Level minimum_;
  bool quiet_;
  mutable std::mutex mutex_;
  std::vector<Line> lines_;
};

}  // namespace engine::log
