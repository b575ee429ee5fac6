/*
 * Reads, writes, lists and removes files, turning failures into log lines and plain return values.
 * Whole-file writes go through replaceWhole(), which fills a hidden temporary file beside the
 * target and renames it into place; append() takes the same route when the target does not exist
 * yet. isTemporaryName() has to match the names replaceWhole() builds, because removeTemporaries()
 * deletes by that pattern alone.
 */
#include "engine/io/Files.h"

#include "engine/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

namespace engine::files {
namespace {

constexpr std::string_view kChannel = "files";

// Reads errno, so call it before any other system call can overwrite the value.
std::string lastError() { return std::strerror(errno); }

// Closes a descriptor on every path out.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() { close(); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // The descriptor is forgotten even when close fails, because its number may already be reused
  // and a second close could hit another file. The destructor then finds -1 and does nothing.
  bool close() {
    if (fd_ < 0) return true;
    const int rc = ::close(fd_);
    fd_ = -1;
    return rc == 0;
  }

 private:
  int fd_;
};

// A write may accept fewer bytes than offered: with 10 bytes and 4 taken, the next round offers
// the 6 from offset 4. An interrupted call (EINTR) is simply repeated.
bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// An empty folder means the target was a bare file name, so the current directory is synced.
void syncFolder(const std::filesystem::path& folder) {
  // Makes the rename itself durable; a failure here only weakens power-loss safety.
  Descriptor dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.valid()) ::fsync(dir.get());
}

bool ensureParent(const std::filesystem::path& path, std::string& error) {
  const auto folder = path.parent_path();
  if (folder.empty()) return true;
  std::error_code code;
  std::filesystem::create_directories(folder, code);
  if (code) {
    error = "cannot create " + folder.string() + ": " + code.message();
    return false;
  }
  return true;
}

constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr size_t kTemporarySuffix = 6;  // mkostemp's XXXXXX

// ".NAME.tmp-XXXXXX", as replaceWhole names its temporary file.
bool isTemporaryName(std::string_view name) {
  // The shortest match is 13 characters: a dot, one name character, the 5 of the mark and the 6 of
  // the suffix. For ".a.tmp-AbC123" the mark is then looked for at 13 - 6 - 5 = 2.
  if (name.size() < 2 + kTemporaryMark.size() + kTemporarySuffix || name.front() != '.') return false;
  const size_t mark = name.size() - kTemporarySuffix - kTemporaryMark.size();
  if (name.substr(mark, kTemporaryMark.size()) != kTemporaryMark) return false;
  return std::all_of(name.end() - kTemporarySuffix, name.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// Temp file + fsync + rename. Leaves nothing behind on failure (a kill leaves the temp file,
// which removeTemporaries clears at the next start).
bool replaceWhole(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::string& error) {
  if (!ensureParent(path, error)) return false;
  const auto folder = path.parent_path();
  std::string hidden = ".";  // built step by step: GCC 12 at -O3 misreads "." + string as overlapping
  hidden += path.filename().string();
  hidden += kTemporaryMark;
  hidden += "XXXXXX";
  std::string pattern = (folder / hidden).string();
  // mkostemp replaces the X characters inside pattern, so from here on pattern holds the real
  // temporary name that rename and unlink need.
  Descriptor fd(::mkostemp(pattern.data(), O_CLOEXEC));
  if (!fd.valid()) {
    error = "cannot create a temporary file in " + folder.string() + ": " + lastError();
    return false;
  }
  // mkostemp creates the file readable by its owner only, hence the fchmod. The fsync must come
  // before the rename, or a power loss could leave the final name pointing at content that never
  // reached the disk.
  const bool written = ::fchmod(fd.get(), 0644) == 0 && writeAll(fd.get(), bytes) && ::fsync(fd.get()) == 0;
  // close can still report a delayed write error, so it is checked before the old file is
  // replaced.
  if (!written || !fd.close()) {
    // The message is built before unlink, which could change errno.
    error = "cannot write " + pattern + ": " + lastError();
    ::unlink(pattern.c_str());
    return false;
  }
  if (::rename(pattern.c_str(), path.c_str()) != 0) {
    error = "cannot rename into " + path.string() + ": " + lastError();
    ::unlink(pattern.c_str());
    return false;
  }
  syncFolder(folder);
  return true;
}

}  // namespace

bool exists(const std::filesystem::path& path) {
  std::error_code ignored;
  return std::filesystem::exists(path, ignored);
}

bool isRegularFile(const std::filesystem::path& path) {
  std::error_code ignored;
  return std::filesystem::is_regular_file(path, ignored);
}

std::optional<std::uintmax_t> size(const std::filesystem::path& path) {
  std::error_code code;
  // A missing file and a folder both end here, without a log line.
  if (!std::filesystem::is_regular_file(path, code)) return std::nullopt;
  const auto bytes = std::filesystem::file_size(path, code);
  if (code) return std::nullopt;
  return bytes;
}

bool remove(const std::filesystem::path& path) {
  std::error_code code;
  std::filesystem::remove(path, code);
  // A file that was not there sets no error code, so it counts as removed.
  if (code) {
    log::warn(kChannel, "cannot remove {}: {}", path.string(), code.message());
    return false;
  }
  return true;
}

std::size_t removeTemporaries(const std::filesystem::path& folder) {
  std::size_t removed = 0;
  std::error_code code;
  auto it = std::filesystem::recursive_directory_iterator(
      folder, std::filesystem::directory_options::skip_permission_denied, code);
  // Stepping with increment(code) avoids the exception that ++ could throw. An error, such as a
  // missing folder at the start, ends the walk and the count so far is returned.
  for (const auto end = std::filesystem::recursive_directory_iterator(); !code && it != end; it.increment(code)) {
    // Kept apart from code so that one entry that cannot be examined is skipped without ending the
    // walk.
    std::error_code kind;
    if (!it->is_regular_file(kind) || !isTemporaryName(it->path().filename().string())) continue;
    if (files::remove(it->path())) {
      log::info(kChannel, "removed {}, left by a write that did not finish", it->path().string());
      ++removed;
    }
  }
  return removed;
}

bool createDirectories(const std::filesystem::path& path) {
  std::error_code code;
  std::filesystem::create_directories(path, code);
  if (code || !std::filesystem::is_directory(path, code)) {
    log::warn(kChannel, "cannot create folder {}: {}", path.string(),
              code ? code.message() : std::string("a file is in the way"));
    return false;
  }
  return true;
}

std::optional<std::vector<std::uint8_t>> readBytes(const std::filesystem::path& path) {
  if (!isRegularFile(path)) {
    log::debug(kChannel, "no file at {}", path.string());
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    log::warn(kChannel, "cannot open {}: {}", path.string(), lastError());
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes;
  char buffer[64 * 1024];
  while (in) {
    // The last block is usually short and sets the fail flag, but gcount() still tells how much
    // arrived. A file of 100000 bytes gives 65536 and then 34464, and the loop ends.
    in.read(buffer, sizeof buffer);
    bytes.insert(bytes.end(), buffer, buffer + in.gcount());
  }
  // Reaching the end sets only the eof and fail flags; bad means a real read error, and the
  // partial content is dropped.
  if (in.bad()) {
    log::warn(kChannel, "cannot read {}", path.string());
    return std::nullopt;
  }
  return bytes;
}

std::optional<std::string> readText(const std::filesystem::path& path) {
  auto bytes = readBytes(path);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

bool writeAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  std::string error;
  if (!replaceWhole(path, bytes, error)) {
    log::warn(kChannel, "{}", error);
    return false;
  }
  return true;
}

bool writeAtomic(const std::filesystem::path& path, std::string_view text) {
  return writeAtomic(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

bool append(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::string* errorOut) {
  std::string error;
  bool ok = false;
  struct stat info {};
  // Only a missing file takes the temporary-file route. Other stat failures fall through to open,
  // whose own error is then reported.
  if (::stat(path.c_str(), &info) != 0 && errno == ENOENT) {
    ok = replaceWhole(path, bytes, error);
  } else {
    // O_APPEND makes the system place each write at the current end of the file. Unlike the first
    // write, this path does not call fsync.
    Descriptor fd(::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC));
    if (!fd.valid()) {
      error = "cannot open " + path.string() + ": " + lastError();
    } else if (!writeAll(fd.get(), bytes) || !fd.close()) {
      error = "cannot append to " + path.string() + ": " + lastError();
    } else {
      ok = true;
    }
  }
  if (!ok) {
    log::warn(kChannel, "{}", error);
    // The caller's string is left untouched on success.
    if (errorOut) *errorOut = error;
  }
  return ok;
}

}  // namespace engine::files
