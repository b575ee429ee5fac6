#include "engine/io/AsyncFileAppender.h"

#include "engine/io/Files.h"

namespace engine {

AsyncFileAppender::AsyncFileAppender(MainThreadQueue& queue) : queue_(queue) {}

// The worker finishes every append it was given before it stops.
AsyncFileAppender::~AsyncFileAppender() = default;

void AsyncFileAppender::append(std::filesystem::path path, std::vector<std::uint8_t> bytes, Done done) {
  worker_.post([this, path = std::move(path), bytes = std::move(bytes), done = std::move(done)]() mutable {
    AppendResult result{path, false, {}};
    result.ok = files::append(path, bytes, &result.error);
    if (done) queue_.post([done = std::move(done), result = std::move(result)] { done(result); });
  });
}

size_t AsyncFileAppender::pending() const { return worker_.pending(); }

}  // namespace engine
