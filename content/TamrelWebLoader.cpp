/*
 * Runs one GET and reports it through a task and two callbacks. The load functions that take a
 * World start a task on its main thread and hand it to get(), which sends the request, registers
 * the abort with the cancel object and handles error responses. For a good response, get() calls
 * the lambda it was given, which builds the handler, runs the caller's callback and settles the
 * task. The URL-only forms find the current World and forward to these. The lambdas hold copies of
 * the same task handle, so response, throwing callback and cancel all settle one task.
 */
#include "content/TamrelWebLoader.h"

#include "content/TamrelWebRequestAwaiter.h"
#include "core/GameContext.h"
#include "core/assets/AssetServices.h"
#include "engine/audio/AudioDecoder.h"
#include "engine/audio/Mp3Decoder.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/render/Texture.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace {

constexpr std::string_view kLog = "web";

using Task = TamrelWebLoader::Task;

// Runs a callback; a throw is logged and faults the task.
template <class F>
bool runGuarded(const Task& task, const std::string& url, F&& call) {
  // A false result means the task has already been failed, so the caller must return without
  // settling it again.
  try {
    call();
    return true;
  } catch (const std::exception& e) {
    engine::log::error(kLog, "a callback of {} threw: {}", url, e.what());
    task.fail(std::string("callback threw: ") + e.what());
  } catch (...) {
    // Covers thrown values not derived from std::exception, which have no what() text to pass on.
    engine::log::error(kLog, "a callback of {} threw", url);
    task.fail("callback threw");
  }
  return false;
}

// The file name of a URL without its folder, query and extension.
std::string stemOf(const std::string& url) {
  // Without a slash, find_last_of gives npos, and npos + 1 wraps to 0, so the whole string is
  // kept. For "music/song.mp3?v=2" the steps give "song.mp3?v=2", "song.mp3" and then "song".
  std::string name = url.substr(url.find_last_of('/') + 1);
  name = name.substr(0, name.find_first_of("?#"));
  const auto dot = name.rfind('.');
  // A leading dot is part of the name, so ".cover" stays whole, and only the last extension goes:
  // "a.b.ogg" becomes "a.b".
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// Sends a GET and, on the main thread, hands the response to `then` (a transport or HTTP
// error calls `fail` instead, and the task succeeds with Error). A cancel drops the request
// and fails the task.
void get(engine::HttpClient& http, const WebSource& from, Task task, TamrelWebLoader::Fail fail,
         std::function<void(engine::HttpResponse&)> then, const WebCancel& cancel) {
  // A load given up before it starts sends nothing and runs neither callback.
  if (cancel.IsCancelled()) {
    task.fail("cancelled");
    return;
  }
  engine::HttpRequest request;
  request.url = from.url;
  request.localFile = from.localFile;
  std::string url = from.url;
  const auto operation = WebRequestOperation::Send(http, std::move(request));
  // The cancel state can outlive the request, so it holds the operation weakly and does not keep a
  // finished response in memory.
  cancel.OnCancel([weak = std::weak_ptr<WebRequestOperation>(operation), task] {
    if (const auto operation = weak.lock()) operation->abort();
    task.fail("cancelled");
  });
  const TamrelWebRequestAwaiter awaiter = ExtensionMethods::GetAwaiter(operation);
  // The operation stores this continuation; a strong pointer in it would form a cycle for as long
  // as the request is pending.
  awaiter.OnCompleted([weak = std::weak_ptr<WebRequestOperation>(operation), url = std::move(url), task,
                       fail = std::move(fail), then = std::move(then)] {
    const auto operation = weak.lock();
    if (!operation) return;
    engine::HttpResponse& response = operation->response();
    if (!response.ok()) {
      if (response.transportFailed) {
        engine::log::warn(kLog, "GET {} failed: {}", url, response.error);
      } else {
        engine::log::warn(kLog, "GET {} answered {}", url, response.status);
      }
      // The callback runs before the task is settled, so whoever waits on the task finds its
      // effects in place. An empty callback is skipped and the task still ends.
      if (fail && !runGuarded(task, url, [&] { fail(RequestResultState::Error); })) return;
      task.succeed(RequestResultState::Error);
      return;
    }
    // From here the lambda must settle the task; for audio that happens later, once decoding is
    // done.
    then(response);
  });
}

engine::World* currentWorld(const char* what) {
  engine::World* world = core::GameContext::world();
  if (!world) engine::log::error(kLog, "{}: no current World", what);
  return world;
}


}  // namespace

Task TamrelWebLoader::LoadAsync(engine::World& world, engine::HttpClient& http, WebSource from,
                                Success<engine::DownloadHandler> success, Fail fail, WebCancel cancel) {
  Task task = Task::start(world.mainThread());
  const std::string url = from.url;
  get(
      http, from, task, std::move(fail),
      [task, url, success = std::move(success)](engine::HttpResponse& response) {
        // The handler takes over the response and lives on this lambda's stack, so it is gone once
        // the callback returns.
        engine::DownloadHandler handler(std::move(response));
        if (success && !runGuarded(task, url, [&] { success(handler); })) return;
        task.succeed(RequestResultState::Success);
      },
      cancel);
  return task;
}

Task TamrelWebLoader::LoadAsyncTexture(engine::World& world, engine::HttpClient& http, WebSource from,
                                       Success<DownloadHandlerTexture> success, Fail fail, WebCancel cancel) {
  Task task = Task::start(world.mainThread());
  const std::string url = from.url;
  get(
      http, from, task, std::move(fail),
      [task, url, success = std::move(success)](engine::HttpResponse& response) {
        DownloadHandlerTexture handler{engine::DownloadHandler(std::move(response)), nullptr};
        // The bytes are read from the handler because the response has been moved into it. A
        // failed decode leaves the texture null and success still runs.
        if (auto texture = engine::render::Texture::decode(handler.raw.data(), stemOf(url))) {
          handler.texture = std::make_shared<const engine::render::Texture>(std::move(*texture));
        }
        if (success && !runGuarded(task, url, [&] { success(handler); })) return;
        task.succeed(RequestResultState::Success);
      },
      cancel);
  return task;
}

Task TamrelWebLoader::LoadAsyncAudioClip(engine::World& world, engine::HttpClient& http, WebSource from,
                                         AudioType audioType, Success<DownloadHandlerAudioClip> success, Fail fail,
                                         std::string clipName, WebCancel cancel) {
  Task task = Task::start(world.mainThread());
  const std::string url = from.url;
  if (clipName.empty()) clipName = stemOf(url);
  // The first audio load adds the decoder service to the World and later ones reuse it. The lambda
  // below keeps a plain pointer, so it relies on the World still holding the service when the
  // response arrives.
  engine::AudioDecoder* decoder = world.service<engine::AudioDecoder>();
  if (!decoder) decoder = &world.addService<engine::AudioDecoder>(world.mainThread());
  get(
      http, from, task, std::move(fail),
      [task, url, audioType, decoder, clipName = std::move(clipName), success = std::move(success),
       cancel](engine::HttpResponse& response) mutable {
        // Shared, because decoding ends after this lambda has returned and deliver still has to
        // add the clip.
        auto handler = std::make_shared<DownloadHandlerAudioClip>(
            DownloadHandlerAudioClip{engine::DownloadHandler(std::move(response)), nullptr});
        // A cancel while the clip decodes drops the clip when it comes.
        auto deliver = [task, url, handler, success = std::move(success), cancel](engine::AudioDecodeResult decoded) {
          // The action registered in get() has already failed the task, so there is nothing left
          // to settle.
          if (cancel.IsCancelled()) return;
          handler->audioClip = std::move(decoded.clip);
          if (success && !runGuarded(task, url, [&] { success(*handler); })) return;
          task.succeed(RequestResultState::Success);
        };
        if (audioType == AudioType::MPEG) {
          // The decoder guesses the format; an MPEG stream must not be read as anything else.
          const bool riff = handler->raw.size() >= 4 && std::equal(handler->raw.data().begin(),
                                                                    handler->raw.data().begin() + 4, "RIFF");
          if (riff) {
            engine::log::warn(kLog, "{} is not MPEG audio", url);
            // An empty result takes the normal path: success runs with a null clip and the task
            // ends with Success.
            deliver({});
            return;
          }
        }
        // The decoder takes its own copy of the bytes; the handler keeps them for the caller.
        std::vector<std::uint8_t> bytes(handler->raw.data().begin(), handler->raw.data().end());
        decoder->decode(std::move(bytes), clipName, std::move(deliver));
      },
      cancel);
  return task;
}

// The string converts to a WebSource with localFile false, so the URL-only forms never read the
// disk cache. They also pass no cancel object.
Task TamrelWebLoader::LoadAsync(std::string url, Success<engine::DownloadHandler> success, Fail fail) {
  engine::World* world = currentWorld("web load");
  // Neither callback runs in this case, so a caller that relies on one must look at the returned
  // task.
  if (!world) return {};
  return LoadAsync(*world, Vantor::AssetServices::HttpOf(*world), std::move(url), std::move(success), std::move(fail));
}

Task TamrelWebLoader::LoadAsyncTexture(std::string url, Success<DownloadHandlerTexture> success, Fail fail) {
  engine::World* world = currentWorld("web texture load");
  if (!world) return {};
  return LoadAsyncTexture(*world, Vantor::AssetServices::HttpOf(*world), std::move(url), std::move(success), std::move(fail));
}

Task TamrelWebLoader::LoadAsyncAudioClip(std::string url, AudioType audioType,
                                         Success<DownloadHandlerAudioClip> success, Fail fail, std::string clipName) {
  engine::World* world = currentWorld("web audio load");
  if (!world) return {};
  return LoadAsyncAudioClip(*world, Vantor::AssetServices::HttpOf(*world), std::move(url), audioType, std::move(success), std::move(fail),
                            std::move(clipName));
}
