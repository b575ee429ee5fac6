#pragma once
// Appends bytes to files on a worker thread (download cache writes, analytics lines). Jobs run
// one at a time in the order they were given, so two appends to one file never overlap and a
// file's appends land in order. Each job's outcome is posted to the MainThreadQueue.
//
// The destructor finishes every job already given, then joins the worker; completions of those
// jobs are still posted, so the queue must outlive the appender.
#include "engine/core/MainThreadQueue.h"
#include "engine/core/BackgroundWorker.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct AppendResult {
  std::filesystem::path path;
  bool ok = false;
  std::string error;  // empty when ok
};

class AsyncFileAppender {
 public:
  using Done = std::function<void(const AppendResult&)>;

  explicit AsyncFileAppender(MainThreadQueue& queue);
  ~AsyncFileAppender();
  AsyncFileAppender(const AsyncFileAppender&) = delete;
  AsyncFileAppender& operator=(const AsyncFileAppender&) = delete;

  // Creates the folder and the file when missing; never truncates. `done` runs on the main
  // thread (may be empty: fire and forget).
  void append(std::filesystem::path path, std::vector<std::uint8_t> bytes, Done done = {});
  // The same for a log kept bounded: when the bytes would take the file past `maxBytes`, the file
  // first becomes "<path>.1" (replacing the one before) and a new file is started.
  void appendRolling(std::filesystem::path path, std::vector<std::uint8_t> bytes, std::uintmax_t maxBytes,
                     Done done = {});

  // Jobs given but not finished yet.
  [[nodiscard]] size_t pending() const;

 private:
  MainThreadQueue& queue_;
  BackgroundWorker worker_{BackgroundWorker::OnStop::FinishQueued};
};

}  // namespace engine
