/*
 * Hands each append to a single worker as a job that owns its path and bytes, then posts the
 * outcome to queue_ so the callback runs there and not on the worker. Jobs capture this, so the
 * worker has to stop before the object's other members go away; being declared last, worker_ is
 * destroyed first.
 */
#include "engine/io/AsyncFileAppender.h"

#include "engine/io/Files.h"

namespace engine {

AsyncFileAppender::AsyncFileAppender(MainThreadQueue& queue) : queue_(queue) {}

// The worker finishes every append it was given before it stops.
AsyncFileAppender::~AsyncFileAppender() = default;

void AsyncFileAppender::append(std::filesystem::path path, std::vector<std::uint8_t> bytes, Done done) {
  // The job is mutable so that done can be moved onwards rather than copied.
  worker_.post([this, path = std::move(path), bytes = std::move(bytes), done = std::move(done)]() mutable {
    AppendResult result{path, false, {}};
    result.ok = files::append(path, bytes, &result.error);
    if (done) queue_.post([done = std::move(done), result = std::move(result)] { done(result); });
  });
}

void AsyncFileAppender::appendRolling(std::filesystem::path path, std::vector<std::uint8_t> bytes,
                                      std::uintmax_t maxBytes, Done done) {
  worker_.post([this, path = std::move(path), bytes = std::move(bytes), maxBytes, done = std::move(done)]() mutable {
    AppendResult result{path, false, {}};
    // Measured when the job runs, so earlier queued appends are already counted.
    const std::optional<std::uintmax_t> size = files::size(path);
    // With a limit of 1000, a 900-byte file takes 100 more bytes but rolls over for 101. An empty
    // file is not rolled, so an entry larger than the limit is still written whole.
    if (size && *size > 0 && *size + bytes.size() > maxBytes) {
      std::error_code error;
      std::filesystem::rename(path, path.string() + ".1", error);
      if (error) result.error = "cannot roll " + path.string() + " over: " + error.message();
    }
    // If the rename failed, nothing is written and the job reports that error, which keeps the
    // file from growing past its limit.
    if (result.error.empty()) result.ok = files::append(path, bytes, &result.error);
    if (done) queue_.post([done = std::move(done), result = std::move(result)] { done(result); });
  });
}

size_t AsyncFileAppender::pending() const { return worker_.pending(); }

}  // namespace engine
