/*
 * Serves a folder over HTTP on the loopback interface and spoils the answers on demand. start()
 * resolves the root, binds, and runs httplib's listen loop on a thread; httplib then calls
 * Impl::answer for GET and POST requests, possibly several at once. Each answer records its
 * request, copies the options under Impl::mutex and works from that copy, so the setters may be
 * called while it runs. The same mutex guards the redirects, the recorded requests and the
 * counters. stop() has to release waiting answers before it joins, or the join would wait for
 * them.
 */
#include "tools/content_server/ContentServer.h"

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/net/HttpHeaders.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

namespace content_server {
namespace {

constexpr std::string_view kChannel = "content";
constexpr const char* kHost = "127.0.0.1";

std::string contentType(const std::filesystem::path& file) {
  static const std::map<std::string, std::string, std::less<>> kTypes = {
      {".mp3", "audio/mpeg"},  {".png", "image/png"},  {".jpg", "image/jpeg"},
      {".json", "application/json"}, {".txt", "text/plain; charset=utf-8"},
      {".html", "text/html; charset=utf-8"}};
  std::string extension = file.extension().string();
  // Lower-cased first, so "COVER.PNG" finds the ".png" entry; an unknown or missing extension
  // falls back to plain bytes.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const auto found = kTypes.find(extension);
  return found != kTypes.end() ? found->second : "application/octet-stream";
}

// True when `inner` is `outer` or lies below it (both canonical).
bool isWithin(const std::filesystem::path& outer, const std::filesystem::path& inner) {
  // Compares whole path components, not characters: with outer /a/b, inner /a/bc stops at "b"
  // against "bc" and is refused. The four-iterator form also stops at the end of a shorter inner
  // path.
  auto [end, ignored] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
  return end == outer.end();
}

// The same bytes for every answer, so a test can tell garbage apart from content.
std::string garbageOfLength(size_t length) {
  std::string bytes(length, '\0');
  // The fixed start makes a shorter result a prefix of a longer one. It must not be zero, because
  // shifts and xors would then yield zero bytes forever.
  std::uint32_t state = 0x9E3779B9u;
  for (char& byte : bytes) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    byte = static_cast<char>(state & 0xFF);
  }
  return bytes;
}

}  // namespace

std::string RecordedRequest::header(std::string_view name) const {
  for (const auto& [key, value] : headers)
    if (engine::equalsIgnoreCase(key, name)) return value;
  return {};
}

struct ContentServer::Impl {
  Options options;
  std::filesystem::path canonicalRoot;
  httplib::Server server;
  std::thread thread;
  int boundPort = 0;
  std::atomic<bool> listenEnded{false};

  mutable std::mutex mutex;
  std::condition_variable wake;  // delayed and hanging answers wait on it
  bool stopping = false;
  std::map<std::string, std::string> redirects;
  std::vector<RecordedRequest> recorded;
  size_t inFlight = 0;
  size_t peak = 0;

  // Counts a request as being answered for as long as it lives.
  class Answering {
   public:
    explicit Answering(Impl& impl) : impl_(impl) {
      std::lock_guard lock(impl_.mutex);
      // Raised under the same lock as the count, so no overlap is missed: two overlapping requests
      // leave peak at 2 even after inFlight is back to 0.
      impl_.peak = std::max(impl_.peak, ++impl_.inFlight);
    }
    ~Answering() {
      std::lock_guard lock(impl_.mutex);
      --impl_.inFlight;
    }
    Answering(const Answering&) = delete;
    Answering& operator=(const Answering&) = delete;

   private:
    Impl& impl_;
  };

  // Flips one switch; the next answer sees it.
  template <class T>
  void set(T Options::*field, T value) {
    // The field pointer lets one function serve switches of different types. An answer that has
    // already copied the options, for example one sitting out a delay, keeps the old value.
    std::lock_guard lock(mutex);
    options.*field = value;
  }

  void record(const httplib::Request& request) {
    RecordedRequest entry{request.method, request.path, {}, request.body};
    // Copied into a list of pairs rather than a map, so a header sent twice is kept twice. The
    // entry is built before the lock is taken, which keeps the copying out of the critical
    // section.
    for (const auto& [name, value] : request.headers) entry.headers.emplace_back(name, value);
    std::lock_guard lock(mutex);
    recorded.push_back(std::move(entry));
  }

  // Resolves a request path to a file under the root; std::nullopt when it would escape.
  std::optional<std::filesystem::path> resolve(const std::string& path) const {
    std::filesystem::path relative;
    size_t at = 0;
    // Splits at slashes: "/img/a.png" gives "", "img" and "a.png", and the empty one is skipped.
    // After the last segment `at` becomes size + 1, which ends the loop; at == size is still a
    // valid substr start and covers a trailing slash.
    while (at <= path.size()) {
      const size_t slash = std::min(path.find('/', at), path.size());
      const std::string segment = path.substr(at, slash - at);
      at = slash + 1;
      if (segment.empty() || segment == ".") continue;
      // ".." is refused outright, even in "a/../b", which would stay inside. The explicit length 2
      // is needed because the NUL in the literal would otherwise end the character set after the
      // backslash.
      if (segment == ".." || segment.find_first_of(std::string_view("\\\0", 2)) != std::string::npos)
        return std::nullopt;
      relative /= segment;
    }
    std::error_code error;
    // weakly_canonical follows symlinks in the part that exists and accepts a missing tail, so an
    // absent file still resolves here and becomes a 404 instead of a 403.
    const auto target = std::filesystem::weakly_canonical(canonicalRoot / relative, error);
    if (error || !isWithin(canonicalRoot, target)) return std::nullopt;  // a symlink out of the root
    return target;
  }

  void answer(const httplib::Request& request, httplib::Response& response) {
    // Must be declared before `lock`: locals are destroyed in reverse order, so the mutex is
    // released before this destructor locks it again. The other order would deadlock on the early
    // return from the hang branch.
    Answering answering(*this);
    record(request);

    std::unique_lock lock(mutex);
    const Options now = options;
    // Waiting releases the mutex, so other requests and the setters carry on meanwhile. When
    // stop() cuts the delay short, the answer continues as usual.
    if (now.delay.count() > 0) wake.wait_for(lock, now.delay, [this] { return stopping; });
    if (now.hang) {
      wake.wait(lock, [this] { return stopping; });
      response.status = 503;
      return;
    }
    // Looked up after the delay, so a redirect added meanwhile counts. The target is copied
    // because the map may change once the lock is dropped; file reading then runs unlocked and
    // answers don't hold each other up.
    const auto redirect = redirects.find(request.path);
    const std::optional<std::string> location =
        redirect != redirects.end() ? std::optional(redirect->second) : std::nullopt;
    lock.unlock();

    // A forced status wins over redirects, files and the POST echo.
    if (now.status != 0) {
      response.status = now.status;
      response.set_content("status " + std::to_string(now.status) + "\n", "text/plain");
      return;
    }
    if (location && request.method != "POST") {
      response.set_redirect(*location, 302);
      return;
    }

    std::string body;
    std::string type = "application/octet-stream";
    if (request.method == "POST") {
      body = request.body;
    } else {
      const auto file = resolve(request.path);
      if (!file) {
        engine::log::warn(kChannel, "refused {} (outside the root)", request.path);
        response.status = 403;
        response.set_content("forbidden\n", "text/plain");
        return;
      }
      // A folder is not a regular file, so asking for one gives 404, as does a file that cannot be
      // read.
      auto bytes = engine::files::isRegularFile(*file) ? engine::files::readBytes(*file) : std::nullopt;
      if (!bytes) {
        response.status = 404;
        response.set_content("not found\n", "text/plain");
        return;
      }
      body.assign(bytes->begin(), bytes->end());
      type = contentType(*file);
    }

    response.status = 200;
    // At least 64 bytes, so an empty file still yields garbage: 10 bytes become 64, while 1000
    // stay 1000. The content type remains that of the real file.
    if (now.garbage) body = garbageOfLength(std::max<size_t>(body.size(), 64));
    if (now.truncate) {
      // Promise the whole body, send half of it, then give up: httplib closes the connection.
      const size_t promised = std::max<size_t>(body.size(), 1);
      response.set_content_provider(promised, type,
                                    [body = std::move(body)](size_t, size_t, httplib::DataSink& sink) {
                                      sink.write(body.data(), body.size() / 2);
                                      return false;
                                    });
      return;
    }
    response.set_content(std::move(body), type.c_str());
  }
};

ContentServer::ContentServer(Options options) : impl_(std::make_unique<Impl>()) {
  impl_->options = std::move(options);
}

ContentServer::~ContentServer() { stop(); }

bool ContentServer::start() {
  // A second call while the server runs succeeds without binding again.
  if (impl_->thread.joinable()) return true;
  std::error_code error;
  // The root must be canonical too, since isWithin compares it component by component with
  // resolved targets.
  impl_->canonicalRoot = std::filesystem::canonical(impl_->options.root, error);
  if (error || !std::filesystem::is_directory(impl_->canonicalRoot, error)) {
    engine::log::error(kChannel, "root {} is not a folder", impl_->options.root.string());
    return false;
  }

  auto& server = impl_->server;
  // One request per connection: a stop never waits for an idle keep-alive client.
  server.set_keep_alive_max_count(1);
  // 64 << 20 is 67,108,864 bytes, the largest request body accepted.
  server.set_payload_max_length(64u << 20);
  // Holds a bare Impl pointer, which stays valid because the destructor calls stop(), and so joins
  // the thread, before impl_ is freed.
  const auto handler = [impl = impl_.get()](const httplib::Request& request, httplib::Response& response) {
    impl->answer(request, response);
  };
  server.Get(".*", handler);
  server.Post(".*", handler);

  const int wanted = impl_->options.port;
  // Brings both bind calls to one form: the port on success, not above zero on failure. Binding
  // happens on the caller's thread so that start() can report a port that is taken.
  const int port = wanted == 0 ? server.bind_to_any_port(kHost) : (server.bind_to_port(kHost, wanted) ? wanted : -1);
  if (port <= 0) {
    engine::log::error(kChannel, "cannot listen on {}:{}", kHost, wanted);
    return false;
  }
  impl_->boundPort = port;
  impl_->thread = std::thread([impl = impl_.get()] {
    impl->server.listen_after_bind();
    // Lets the wait below end if the listen loop returns before it is ever seen running.
    impl->listenEnded = true;
  });
  // httplib's stop() is a no-op until the listen loop runs; wait for it so stop() always works.
  while (!server.is_running() && !impl_->listenEnded) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  engine::log::info(kChannel, "serving {} on {}", impl_->canonicalRoot.string(), baseUrl());
  return true;
}

void ContentServer::stop() {
  // The thread is not joinable before a successful start or after an earlier stop, which makes
  // both calls harmless no-ops.
  if (!impl_->thread.joinable()) return;
  {
    // Set under the mutex so that an answer between testing the flag and falling asleep cannot
    // miss the notification.
    std::lock_guard lock(impl_->mutex);
    impl_->stopping = true;
  }
  impl_->wake.notify_all();
  impl_->server.stop();
  impl_->thread.join();
}

int ContentServer::port() const { return impl_->boundPort; }

std::string ContentServer::baseUrl() const { return "http://" + std::string(kHost) + ":" + std::to_string(port()); }

void ContentServer::setDelay(std::chrono::milliseconds delay) { impl_->set(&Options::delay, delay); }
void ContentServer::setStatus(int status) { impl_->set(&Options::status, status); }
void ContentServer::setTruncate(bool on) { impl_->set(&Options::truncate, on); }
void ContentServer::setGarbage(bool on) { impl_->set(&Options::garbage, on); }
void ContentServer::setHang(bool on) { impl_->set(&Options::hang, on); }

void ContentServer::addRedirect(std::string from, std::string to) {
  std::lock_guard lock(impl_->mutex);
  // A second redirect from the same path replaces the first.
  impl_->redirects[std::move(from)] = std::move(to);
}

size_t ContentServer::requestCount() const {
  std::lock_guard lock(impl_->mutex);
  // Requests are recorded before any delay or hang, so those still waiting for an answer are
  // counted too.
  return impl_->recorded.size();
}

size_t ContentServer::peakConcurrentRequests() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->peak;
}

std::vector<RecordedRequest> ContentServer::requests() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->recorded;
}

}  // namespace content_server
