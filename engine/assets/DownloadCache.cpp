/*
 * Downloads catalogue entries into files under the root and passes their bytes to the callers.
 * fetch derives the cache path, which is also the key callers wait under: the first caller for a
 * key starts the HTTP request and later ones only join its list. The response handler checks
 * status, size and hash, writes the file, then removes the key and gives every waiter the same
 * result. fetch does not look for an existing file, so a caller that wants to avoid a download
 * asks isCached first.
 */
#include "engine/assets/DownloadCache.h"

#include "engine/assets/AssetPath.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/io/Files.h"
#include "engine/net/HttpClient.h"

#include <openssl/evp.h>

#include <fmt/format.h>

namespace engine {

// Kept behind a shared_ptr so that a response handler can hold it weakly and notice that the cache
// has gone.
struct DownloadCache::Shared {
  std::map<std::string, std::vector<Done>, std::less<>> waiting;  // cache path -> callers
};

namespace {

// The path part of an http(s) URL, without query or fragment: "http://h:1/a/b.mp3?x" -> "a/b.mp3".
std::string urlPath(std::string_view url) {
  const size_t scheme = url.find("://");
  if (scheme == std::string_view::npos) return {};
  const size_t slash = url.find('/', scheme + 3);
  if (slash == std::string_view::npos) return {};
  std::string_view path = url.substr(slash + 1);
  path = path.substr(0, path.find_first_of("?#"));
  return std::string(path);
}

}  // namespace

std::string sha256Hex(std::span<const std::uint8_t> bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // A failed digest gives an empty string, which never equals a non-empty catalogue hash, so fetch
  // reports it as a mismatch.
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1) return {};
  std::string hex;
  hex.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) hex += fmt::format("{:02x}", digest[i]);
  return hex;
}

DownloadCache::DownloadCache(std::filesystem::path root, HttpClient* http, MainThreadQueue& queue)
    : root_(std::move(root)), http_(http), queue_(queue), shared_(std::make_shared<Shared>()) {}

DownloadCache::~DownloadCache() = default;

std::optional<std::filesystem::path> DownloadCache::pathOf(const CatalogueEntry& entry) const {
  const std::string file = entry.fileIsUrl() ? urlPath(entry.file) : entry.file;
  if (!isSafeRelativePath(file) || !isSafeRelativePath(entry.group)) return std::nullopt;
  return root_ / entry.group / (entry.hash.empty() ? std::string("any") : entry.hash) / file;
}

bool DownloadCache::isCached(const CatalogueEntry& entry) const {
  const auto path = pathOf(entry);
  if (!path) return false;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(*path, ec)) return false;
  const auto size = std::filesystem::file_size(*path, ec);
  if (ec) return false;
  // Without a catalogue size, an empty file counts as not cached.
  return entry.size == 0 ? size > 0 : size == entry.size;
}

size_t DownloadCache::inFlight() const { return shared_->waiting.size(); }

void DownloadCache::fetch(const CatalogueEntry& entry, const std::string& url, Done done) {
  const auto path = pathOf(entry);
  // Early failures go through the queue, so `done` does not run inside the fetch call itself. It
  // is captured by reference because each use returns at once, before `done` could be moved into
  // the waiters.
  const auto failLater = [this, &done](std::string error) {
    queue_.post([done = std::move(done), error = std::move(error)] { done(nullptr, error); });
  };
  if (!path) {
    log::warn("assets", "{}: refused cache file name for {}", entry.address, entry.file);
    return failLater(fmt::format("{}: unsafe file name", entry.address));
  }
  if (!http_) return failLater(fmt::format("{}: remote content needs an HTTP client", entry.address));
  const std::string key = path->string();
  auto& waiters = shared_->waiting[key];
  waiters.push_back(std::move(done));
  // Those who join get the result of the first caller's URL and entry.
  if (waiters.size() > 1) return;  // joined the fetch under way

  log::info("assets", "downloading {} from {}", entry.address, url);
  std::weak_ptr<Shared> weak = shared_;
  http_->get(url, [weak, key, file = *path, entry, url](HttpResponse response) {
    auto shared = weak.lock();
    if (!shared) return;
    std::string error;
    Bytes bytes;
    if (!response.ok()) {
      error = response.transportFailed ? fmt::format("{}: download failed: {}", url, response.error)
                                       : fmt::format("{}: HTTP status {}", url, response.status);
    } else if (entry.size != 0 && response.body.size() != entry.size) {
      error = fmt::format("{}: got {} bytes, the catalogue says {}", url, response.body.size(), entry.size);
    } else if (!entry.hash.empty() && sha256Hex(response.body) != entry.hash) {
      error = fmt::format("{}: content does not match the catalogue's hash", url);
    } else if (!files::writeAtomic(file, response.body)) {
      error = fmt::format("{}: could not write the cache file {}", url, file.string());
    } else {
      // The body is moved only here, after the checks and the write have read it; all waiters then
      // share one vector.
      bytes = std::make_shared<const std::vector<std::uint8_t>>(std::move(response.body));
    }
    if (!error.empty()) log::warn("assets", "{}", error);
    // Taking the list out before the callbacks run lets a callback fetch the same file again: it
    // starts a new request instead of growing the list being walked.
    auto node = shared->waiting.extract(key);
    if (node.empty()) return;
    for (auto& each : node.mapped()) each(bytes, error);
  });
}

}  // namespace engine
