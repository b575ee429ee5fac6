#pragma once
// HTTP GET of one URL into a raw, texture or audio-clip download handler. Each operation reports
// through `success` or `fail` (either may be empty) and returns a task that completes after the
// callback has run:
//   - a connection error, a time-out or an HTTP error status calls fail(Error); the task
//     succeeds with Error;
//   - otherwise success(handler), also when the bytes do not decode (the handler's texture or
//     clip is then empty: the caller decides); the task succeeds with Success;
//   - a callback that throws is logged and faults the task (failed()); nothing else follows.
// The handler is valid only during the callback; take what you need inside it. Addresses are
// http or https only (anything else calls fail); a WebSource::CacheFile reads the disk cache. Time-outs are the HTTP client's (connect and idle). Audio is
// decoded on a worker (engine::AudioDecoder), everything else on the main thread, where every
// callback runs. The forms without a client use the current World's (core/assets/AssetServices.h).
// `cancel` gives the load up: the transfer ends at once, neither callback runs, and the task
// fails with "cancelled".
#include "content/RequestResultState.h"
#include "content/WebCancel.h"
#include "content/WebSource.h"
#include "engine/assets/AsyncHandle.h"
#include "engine/audio/AudioClip.h"
#include "engine/net/DownloadHandler.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class HttpClient;
class World;
namespace render {
class Texture;
}
}  // namespace engine

enum class AudioType { UNKNOWN, MPEG, WAV };

struct DownloadHandlerTexture {
  engine::DownloadHandler raw;
  std::shared_ptr<const engine::render::Texture> texture;  // nullptr: the bytes are no image
};

struct DownloadHandlerAudioClip {
  engine::DownloadHandler raw;
  engine::AudioClipPtr audioClip;  // nullptr: the bytes are no audio
};

class TamrelWebLoader {
 public:
  using Task = engine::AsyncHandle<RequestResultState>;
  using Fail = std::function<void(RequestResultState)>;
  template <class Handler>
  using Success = std::function<void(Handler&)>;

  TamrelWebLoader() = delete;

  static Task LoadAsync(engine::World& world, engine::HttpClient& http, WebSource from,
                        Success<engine::DownloadHandler> success, Fail fail, WebCancel cancel = {});
  static Task LoadAsyncTexture(engine::World& world, engine::HttpClient& http, WebSource from,
                               Success<DownloadHandlerTexture> success, Fail fail, WebCancel cancel = {});
  // The clip is named `clipName` (default: the URL's file name without its extension).
  static Task LoadAsyncAudioClip(engine::World& world, engine::HttpClient& http, WebSource from,
                                 AudioType audioType, Success<DownloadHandlerAudioClip> success, Fail fail,
                                 std::string clipName = {}, WebCancel cancel = {});

  // The same through the current World; without one, nothing is sent and the task is empty
  // (status None), logged.
  static Task LoadAsync(std::string url, Success<engine::DownloadHandler> success, Fail fail);
  static Task LoadAsyncTexture(std::string url, Success<DownloadHandlerTexture> success, Fail fail);
  static Task LoadAsyncAudioClip(std::string url, AudioType audioType, Success<DownloadHandlerAudioClip> success,
                                 Fail fail, std::string clipName = {});
};
