/*
 * Runs HTTP requests and local file reads on one worker thread and hands the results back through
 * the MainThreadQueue. send() registers an id in Shared and puts the request in the worker's
 * inbox; run() passes it to start(), curl drives it, finish() collects the outcome and deliver()
 * posts the callback. An id in Shared::outstanding is the right to call back: completion, cancel
 * and shutdown compete to remove it. Shared is reference counted because posted completions can
 * outlive the client, while the active transfers belong to the worker thread alone.
 */
#include "engine/net/HttpClient.h"

#include "engine/core/Log.h"
#include "engine/io/Files.h"

#include <curl/curl.h>

#include <atomic>
#include <cctype>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_set>
#include <utility>

namespace engine {
namespace {

constexpr std::string_view kChannel = "http";

// Global curl set-up belongs before any handle is made, and several clients may be constructed,
// possibly on different threads.
void initialiseCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string_view methodName(HttpMethod method) { return method == HttpMethod::Post ? "POST" : "GET"; }

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

bool isWebUrl(std::string_view url) { return startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://"); }

bool isLoopbackHost(const std::string& url) {
  CURLU* parsed = curl_url();
  if (!parsed) return false;
  bool loopback = false;
  char* host = nullptr;
  if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
      curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
    const std::string_view name(host);
    loopback = name == "localhost" || name == "127.0.0.1" || name == "[::1]";
  }
  curl_free(host);
  curl_url_cleanup(parsed);
  return loopback;
}

bool isTokenChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

// Header names and values go onto the wire as they are: refuse anything that could split
// or forge a header line.
bool validHeader(const HttpHeaders::Field& field) {
  if (field.first.empty()) return false;
  for (char c : field.first)
    if (!isTokenChar(c)) return false;
  // Length 3 keeps the NUL in the set of refused characters.
  return field.second.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos;
}

struct EasyCleanup {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct ListFree {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

}  // namespace

// What outlives the client while completions wait in the queue (and cancellers are kept).
struct HttpClient::Shared {
  std::mutex mutex;
  bool alive = true;
  RequestId nextId = 1;
  std::unordered_set<RequestId> outstanding;
  std::vector<RequestId> cancels;  // for the worker to drop
  CURLM* multi = nullptr;          // wakes the worker; cleared before the worker goes
  std::atomic<size_t> transfers{0};

  // True once per request: the first of completion, cancel and shutdown wins.
  bool claim(RequestId id) {
    std::lock_guard lock(mutex);
    return alive && outstanding.erase(id) > 0;
  }

  bool isOutstanding(RequestId id) {
    std::lock_guard lock(mutex);
    return alive && outstanding.count(id) > 0;
  }

  // Erasing the id first means a completion already waiting in the queue will find nothing to
  // claim. The wake-up happens under the lock because the client's destructor clears multi under
  // the same lock, so the handle cannot be freed during the call. An unknown or finished id does
  // nothing.
  void cancel(RequestId id) {
    std::lock_guard lock(mutex);
    if (!alive || outstanding.erase(id) == 0) return;
    cancels.push_back(id);
    if (multi) curl_multi_wakeup(multi);
  }

  std::vector<RequestId> takeCancels() {
    std::lock_guard lock(mutex);
    return std::exchange(cancels, {});
  }
};

struct HttpClient::Worker {
  struct Queued {
    RequestId id;
    HttpRequest request;
    Done done;
  };

  // curl keeps raw pointers to this object, its error buffer and its request body, so it must stay
  // at one address until its handle is removed. That is why it lives behind a unique_ptr.
  struct Transfer {
    RequestId id = 0;
    HttpRequest request;
    Done done;
    HttpResponse response;
    std::uint64_t maxBody = 0;
    // curl reports only a generic write error after onBody() stops a transfer; this flag lets
    // finish() give the real reason.
    bool bodyTooLarge = false;
    std::unique_ptr<CURL, EasyCleanup> easy;
    std::unique_ptr<curl_slist, ListFree> headerList;
    char errorText[CURL_ERROR_SIZE] = {};
  };

  Worker(MainThreadQueue& queueIn, Options optionsIn, std::shared_ptr<Shared> sharedIn)
      : queue(queueIn), options(std::move(optionsIn)), shared(std::move(sharedIn)) {
    initialiseCurlOnce();
    multi = curl_multi_init();
    if (!multi) log::error(kChannel, "cannot create the transfer engine; every request will fail");
    {
      std::lock_guard lock(shared->mutex);
      shared->multi = multi;
    }
    // Started last, since run() uses multi and shared from its first round.
    thread = std::thread([this] { run(); });
  }

  // The join must come before the cleanup: the worker thread uses multi until run() returns.
  ~Worker() {
    {
      std::lock_guard lock(mutex);
      stopping = true;
    }
    wake();
    thread.join();
    if (multi) curl_multi_cleanup(multi);
  }

  // Covers both ways the worker can sleep: in curl_multi_poll when there is an engine, on the
  // condition variable when there is none. A curl wake-up sent just before the poll begins is
  // remembered, so it is not lost.
  void wake() {
    if (multi) curl_multi_wakeup(multi);
    idle.notify_all();
  }

  void submit(Queued queued) {
    {
      std::lock_guard lock(mutex);
      inbox.push_back(std::move(queued));
    }
    wake();
  }

  // The id is claimed when the queue runs the function, not when it is posted, so a cancel in
  // between still suppresses the callback. claim() comes first in the test so that a request with
  // an empty callback also leaves the outstanding set.
  void deliver(RequestId id, Done done, HttpResponse response) {
    queue.post([shared = shared, id, done = std::move(done), response = std::move(response)]() mutable {
      if (shared->claim(id) && done) done(std::move(response));
    });
  }

  static HttpResponse failure(std::string url, std::string error) {
    HttpResponse response;
    response.transportFailed = true;
    response.error = std::move(error);
    response.effectiveUrl = std::move(url);
    return response;
  }

  // Here the url is used directly as a file path. Success is reported as status 200, so callers
  // can treat it like a web response.
  void serveFile(Queued& queued, const std::string& path) {
    HttpResponse response;
    response.effectiveUrl = queued.request.url;
    if (queued.request.method != HttpMethod::Get) {
      response = failure(queued.request.url, "only GET can read a file");
    } else if (auto bytes = files::readBytes(path)) {
      response.status = 200;
      response.body = std::move(*bytes);
    } else {
      response = failure(queued.request.url, "cannot read file " + path);
    }
    if (response.transportFailed) log::warn(kChannel, "{} {}: {}", methodName(queued.request.method), path, response.error);
    deliver(queued.id, std::move(queued.done), std::move(response));
  }

  // Returning fewer bytes than offered makes curl abort. With a limit of 1000 and 900 stored, a
  // block of 100 still fits, while one of 200 is refused whole.
  static size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (transfer->response.body.size() + bytes > transfer->maxBody) {
      transfer->bodyTooLarge = true;
      return 0;  // aborts the transfer
    }
    transfer->response.body.insert(transfer->response.body.end(), data, data + bytes);
    return bytes;
  }

  static size_t onHeader(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::string_view line(data, size * count);
    // Each status line starts a new response (a redirect hop): keep the last one's fields.
    if (line.starts_with("HTTP/"))
      transfer->response.headers.clear();
    else
      transfer->response.headers.addRawLine(line);
    return size * count;
  }

  // Refusals go through deliver() like any other result, so the caller still gets its callback.
  // The checks come before any curl handle exists, and local files branch off first because a path
  // would fail the web address test.
  void start(Queued queued) {
    if (!shared->isOutstanding(queued.id)) return;  // cancelled before it got here
    if (queued.request.localFile) return serveFile(queued, queued.request.url);
    if (!isWebUrl(queued.request.url)) {
      log::warn(kChannel, "refused request to \"{}\": only http and https addresses are fetched", queued.request.url);
      return deliver(queued.id, std::move(queued.done), failure(queued.request.url, "not an http or https address"));
    }
    for (const auto& field : queued.request.headers.fields()) {
      if (!validHeader(field)) {
        log::warn(kChannel, "refused request to {}: invalid header '{}'", queued.request.url, field.first);
        return deliver(queued.id, std::move(queued.done), failure(queued.request.url, "invalid request header"));
      }
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->id = queued.id;
    transfer->request = std::move(queued.request);
    transfer->done = std::move(queued.done);
    transfer->maxBody = options.maxBodyBytes;
    transfer->easy.reset(curl_easy_init());
    CURL* easy = transfer->easy.get();
    if (!multi || !easy) {
      return deliver(transfer->id, std::move(transfer->done), failure(transfer->request.url, "cannot start a transfer"));
    }

    const HttpRequest& request = transfer->request;
    // A time-out set on the request wins over the client's option.
    const auto connect = request.connectTimeout.value_or(options.connectTimeout);
    const auto total = request.totalTimeout.value_or(options.totalTimeout);
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    // Keeps curl from using signals for time-outs, which do not mix with threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // isWebUrl() saw only the first address; this holds redirects to the same two schemes.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, options.maxRedirects);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connect.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(total.count()));
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, options.lowSpeedBytesPerSecond);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(options.lowSpeedTime.count()));
    curl_easy_setopt(easy, CURLOPT_USERAGENT, options.userAgent.c_str());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Worker::onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Worker::onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
    // A proxy from the environment must not swallow the loopback content server.
    if (isLoopbackHost(request.url)) curl_easy_setopt(easy, CURLOPT_PROXY, "");

    curl_slist* list = curl_slist_append(nullptr, "Expect:");  // no 100-continue round trip
    for (const auto& [name, value] : request.headers.fields()) {
      // curl reads "Name:" with nothing after it as an order to drop that header. To send one with
      // an empty value it wants "Name;", so an empty "X-Mark" becomes "X-Mark;".
      const std::string line = value.empty() ? name + ";" : name + ": " + value;
      // A failed append returns null and leaves the old list intact, so the old pointer is kept.
      if (curl_slist* grown = curl_slist_append(list, line.c_str())) list = grown;
    }
    // curl does not copy the list, so the Transfer owns it for as long as the handle is in use.
    transfer->headerList.reset(list);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list);
    if (request.method == HttpMethod::Post) {
      curl_easy_setopt(easy, CURLOPT_POST, 1L);
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
      // curl does not copy the body either; it reads from request.body during the transfer. An
      // empty body needs "" because a null pointer would make curl ask a read callback for data.
      // The size set above lets bodies contain NUL bytes.
      curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.empty() ? "" : reinterpret_cast<const char*>(request.body.data()));
    }

    if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
      return deliver(transfer->id, std::move(transfer->done), failure(transfer->request.url, "cannot start a transfer"));
    }
    // Moving the unique_ptr leaves the Transfer where it is, so the pointers given to curl stay
    // valid.
    active.emplace(easy, std::move(transfer));
    // An atomic copy of the count, so other threads can read it without touching active.
    shared->transfers = active.size();
  }

  void finish(CURL* easy, CURLcode code) {
    auto found = active.find(easy);
    if (found == active.end()) return;
    // Taken out of the map but kept alive to the end of this function, because the handle is still
    // queried below.
    std::unique_ptr<Transfer> transfer = std::move(found->second);
    active.erase(found);
    shared->transfers = active.size();
    curl_multi_remove_handle(multi, easy);

    HttpResponse& response = transfer->response;
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int>(status);
    char* where = nullptr;
    if (curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &where) == CURLE_OK && where) response.effectiveUrl = where;
    // An HTTP error status such as 404 is still CURLE_OK here: it arrives as a normal response
    // with its status and body. Only a failure of the transfer itself sets transportFailed.
    if (code != CURLE_OK) {
      response.transportFailed = true;
      if (transfer->bodyTooLarge)
        response.error = "response body larger than " + std::to_string(transfer->maxBody) + " bytes";
      else
        response.error = transfer->errorText[0] ? transfer->errorText : curl_easy_strerror(code);
      log::warn(kChannel, "{} {} failed: {}", methodName(transfer->request.method), transfer->request.url, response.error);
    }
    deliver(transfer->id, std::move(transfer->done), std::move(response));
  }

  // The map is keyed by handle, hence the search by id. Finding nothing is normal: the request may
  // have finished or may never have started.
  void abandon(RequestId id) {
    for (auto it = active.begin(); it != active.end(); ++it) {
      if (it->second->id == id) {
        // Removing the handle closes its connection: the transfer ends here, not at a time-out.
        curl_multi_remove_handle(multi, it->first);
        active.erase(it);
        shared->transfers = active.size();
        return;
      }
    }
  }

  void run() {
    while (true) {
      std::vector<Queued> incoming;
      {
        std::unique_lock lock(mutex);
        // Without a transfer engine there is nothing to poll: wait on the condition instead.
        if (!multi) idle.wait(lock, [this] { return stopping || !inbox.empty(); });
        // Requests still in the inbox are dropped here without a callback.
        if (stopping) break;
        // Swapping the inbox out keeps the lock short, so send() does not wait while start() reads
        // a file.
        incoming.swap(inbox);
      }
      // These ids have already left the outstanding set, so start() skips those still in incoming
      // and abandon() ends those already running. A cancel that arrives after this line is picked
      // up in the next round.
      const std::vector<RequestId> dropped = shared->takeCancels();
      for (auto& queued : incoming) start(std::move(queued));
      for (RequestId id : dropped) abandon(id);
      // Without an engine, start() has already answered the web requests with a failure.
      if (!multi) continue;

      int running = 0;
      curl_multi_perform(multi, &running);
      int left = 0;
      // finish() receives copies of the handle and result, since removing the handle invalidates
      // the message.
      while (CURLMsg* message = curl_multi_info_read(multi, &left))
        if (message->msg == CURLMSG_DONE) finish(message->easy_handle, message->data.result);
      // Sleeps until there is socket activity, a wake-up from wake() or cancel(), or at most 1000
      // ms.
      curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Shutting down: unfinished transfers are dropped without a callback.
    for (auto& [easy, transfer] : active) curl_multi_remove_handle(multi, easy);
    // Frees the easy handles before the destructor cleans up multi.
    active.clear();
    shared->transfers = 0;
  }

  MainThreadQueue& queue;
  const Options options;
  std::shared_ptr<Shared> shared;
  // Set in the constructor before the thread starts and not changed afterwards, so both threads
  // read it without a lock.
  CURLM* multi = nullptr;

  // Guards inbox and stopping; the request ids have their own mutex in Shared.
  std::mutex mutex;
  std::condition_variable idle;
  std::vector<Queued> inbox;
  bool stopping = false;

  std::map<CURL*, std::unique_ptr<Transfer>> active;  // worker thread only
  std::thread thread;
};

HttpClient::HttpClient(MainThreadQueue& queue) : HttpClient(queue, Options{}) {}

HttpClient::HttpClient(MainThreadQueue& queue, Options options)
    : shared_(std::make_shared<Shared>()), worker_(std::make_unique<Worker>(queue, std::move(options), shared_)) {}

// Clearing alive makes completions still in the queue fail their claim, and clearing multi stops
// late cancellers from waking a freed engine. The lock must be released before the worker is
// reset: that step joins the thread, which takes the same mutex in takeCancels().
HttpClient::~HttpClient() {
  {
    std::lock_guard lock(shared_->mutex);
    shared_->alive = false;
    shared_->outstanding.clear();
    shared_->cancels.clear();
    shared_->multi = nullptr;
  }
  worker_.reset();
}

HttpClient::RequestId HttpClient::send(HttpRequest request, Done done) {
  RequestId id = 0;
  {
    std::lock_guard lock(shared_->mutex);
    id = shared_->nextId++;
    // Registered before submit(), because start() drops an id that is not outstanding.
    shared_->outstanding.insert(id);
  }
  worker_->submit({id, std::move(request), std::move(done)});
  return id;
}

HttpClient::RequestId HttpClient::get(std::string url, Done done, HttpHeaders headers) {
  HttpRequest request;
  request.url = std::move(url);
  request.headers = std::move(headers);
  return send(std::move(request), std::move(done));
}

HttpClient::RequestId HttpClient::post(std::string url, std::vector<std::uint8_t> body, Done done, HttpHeaders headers) {
  HttpRequest request;
  request.method = HttpMethod::Post;
  request.url = std::move(url);
  request.body = std::move(body);
  request.headers = std::move(headers);
  return send(std::move(request), std::move(done));
}

void HttpClient::cancel(RequestId id) { shared_->cancel(id); }

// The weak pointer lets the function be kept and called after the client is gone, when it does
// nothing.
std::function<void()> HttpClient::canceller(RequestId id) const {
  return [weak = std::weak_ptr<Shared>(shared_), id] {
    if (const auto shared = weak.lock()) shared->cancel(id);
  };
}

// Counts only transfers curl is running, whereas inFlight() also includes requests still in the
// inbox and results waiting in the queue.
size_t HttpClient::transfers() const { return shared_->transfers; }

size_t HttpClient::inFlight() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->outstanding.size();
}

}  // namespace engine
