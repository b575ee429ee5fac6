#pragma once
// What the loading scene fetches its song through: the cover, the audio and the chart, and
// whether they can be had without the network. The game's is MusicCenter's three loaders
// (memory, built in, disk cache or content server); tests hand in a scripted one.
#include "engine/audio/AudioClip.h"

#include <functional>
#include <memory>
#include <string>

namespace engine::render {
class Texture;
}
class MusicItem;

class LoadingContent {
 public:
  using TexturePtr = std::shared_ptr<const engine::render::Texture>;

  virtual ~LoadingContent() = default;

  // Each calls `done` when its resource is there (at once when it is in memory). The audio and
  // the chart call `failed` instead when it will not come; the loading scene's time-out covers
  // the failure, `failed` only says that nothing is on its way any more.
  virtual void LoadCover(const MusicItem& song, std::function<void(const TexturePtr&)> done) = 0;
  virtual void LoadClip(const MusicItem& song, std::function<void(const engine::AudioClipPtr&)> done,
                        std::function<void()> failed) = 0;
  virtual void LoadJson(const MusicItem& song, std::function<void(const std::string&)> done,
                        std::function<void()> failed) = 0;
  // Drops the song's cover, audio and chart downloads that have not finished (a retry starts
  // its own instead of waiting on them); their callers are told `failed`.
  virtual void CancelLoads(const MusicItem& song) = 0;
  // Both the chart and the audio need no download.
  [[nodiscard]] virtual bool HasLocalCopies(const MusicItem& song) const = 0;
  [[nodiscard]] virtual bool InternetReachable() const = 0;
};

// MusicCenter's loaders, and the device's reachability as the SDK layer reads it.
class MusicCenterContent final : public LoadingContent {
 public:
  void LoadCover(const MusicItem& song, std::function<void(const TexturePtr&)> done) override;
  void LoadClip(const MusicItem& song, std::function<void(const engine::AudioClipPtr&)> done,
                std::function<void()> failed) override;
  void LoadJson(const MusicItem& song, std::function<void(const std::string&)> done,
                std::function<void()> failed) override;
  void CancelLoads(const MusicItem& song) override;
  [[nodiscard]] bool HasLocalCopies(const MusicItem& song) const override;
  [[nodiscard]] bool InternetReachable() const override;
};
