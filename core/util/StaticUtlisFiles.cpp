// StaticUtlis: file work on the World's FileTasks worker.
#include "core/GameContext.h"
#include "core/util/FileTasks.h"
#include "core/util/StaticUtlis.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/scene/World.h"

#include <fstream>
#include <system_error>

namespace Vantor {

namespace {

constexpr std::string_view kChannel = "files";

// Finds the file worker of the current World. Null means there is no World, and both callers then
// return an empty FileTask without queuing work.
FileTasks* tasks(const char* what) {
  engine::World* world = core::GameContext::world();
  if (!world) {
    engine::log::error(kChannel, "StaticUtlis.{}: no current World; nothing is written", what);
    return nullptr;
  }
  return &FileTasks::of(*world);
}

// Returns an empty string for success, or else the error text. The source is opened first, so a
// missing source is an error even when an existing target would be kept.
std::string copyFile(const std::filesystem::path& from, const std::filesystem::path& to, bool overWrite) {
  std::ifstream source(from, std::ios::binary);
  if (!source) return "cannot open " + from.string();
  std::error_code ec;
  if (!overWrite && std::filesystem::exists(to, ec)) return {};
  // The error code is not checked here; if the folders can't be made, opening the target fails and
  // reports it.
  if (to.has_parent_path()) std::filesystem::create_directories(to.parent_path(), ec);
  std::ofstream target(to, std::ios::binary | std::ios::trunc);
  if (!target) return "cannot create " + to.string();
  target << source.rdbuf();
  // Pushes buffered bytes out before the check, so that a late write error is still noticed.
  target.flush();
  if (!target) return "cannot write " + to.string();
  return {};
}

}  // namespace

FileTask StaticUtlis::WriteByteToFile(const std::filesystem::path& fileName, std::vector<std::uint8_t> bytes) {
  FileTasks* worker = tasks("WriteByteToFile");
  if (!worker) return {};
  // The job runs after this call has returned, so it owns the path and the bytes.
  return worker->run([fileName, bytes = std::move(bytes)] {
    std::string error;
    // An empty string would read as success, so a failure without a message is given one.
    if (!engine::files::append(fileName, bytes, &error) && error.empty()) error = "cannot append to " + fileName.string();
    return error;
  });
}

FileTask StaticUtlis::CopyFileToAsync(const std::filesystem::path& from, const std::filesystem::path& to,
                                      bool overWrite) {
  FileTasks* worker = tasks("CopyFileToAsync");
  if (!worker) return {};
  // Captures copies, since the caller's paths may be gone when the job runs.
  return worker->run([from, to, overWrite] {
    std::string error = copyFile(from, to, overWrite);
    if (!error.empty()) engine::log::warn(kChannel, "copy of {} to {} failed: {}", from.string(), to.string(), error);
    return error;
  });
}

}  // namespace Vantor
