#pragma once
// Song audio: the built-in MP3 by address, or the MP3 from the content server kept under
// "Download/bgm/" (see SongResourceLoader.h). A body is kept only when it decodes to a clip
// longer than 0; a downloaded clip is named after its song id (the sound manager's use stamps,
// and so the release of idle audio, key on that name). Built-in clips keep their asset's name,
// which starts with the song id. Audio is the one resource that is freed again (Release).
// Main thread only.
#include "content/SongResourceLoader.h"
#include "engine/audio/AudioClip.h"

#include <functional>
#include <string_view>

class MusicClipInfo;

class SongClips : public SongResourceLoader<engine::AudioClipPtr> {
 public:
  using ClipSuccess = std::function<void(const engine::AudioClipPtr&)>;
  using ClipSuccess2 = std::function<void(const engine::AudioClipPtr&, float)>;

  explicit SongClips(engine::World& world);

  // `success` (clip) and `success2` (clip, time) where given, once the clip is there; `time` is
  // handed through untouched. `fail` (Error) when it cannot be had.
  Task LoadClipAsync(const MusicClipInfo& info, ClipSuccess success, ClipSuccess2 success2 = {}, float time = 0,
                     Fail fail = {});
  // The preload of the next song: the task's result says whether the clip is in memory after.
  Task LoadClipAsync(const MusicClipInfo& info);

  [[nodiscard]] bool HasClip(std::string_view musicId) const { return InMemory(musicId); }
  // nullptr when the clip is not in memory.
  [[nodiscard]] engine::AudioClipPtr GetClip(std::string_view musicId) const;
  // True when the audio needs no network: in memory, built in, or in the disk cache.
  [[nodiscard]] bool CheckHasClip(const MusicClipInfo& info) const;
  // Frees one song's audio: its download, its asset handle and its clip.
  void Release(std::string_view musicId) { Forget(musicId); }
  [[nodiscard]] const std::map<std::string, engine::AudioClipPtr, std::less<>>& Clips() const { return memory_; }

  [[nodiscard]] static SongSource SourceOf(const MusicClipInfo& info);

 protected:
  void Fetch(const SongSource& source, const WebSource& from, const WebCancel& cancel, FetchDone done) override;
  [[nodiscard]] std::optional<engine::AudioClipPtr> FromAsset(const SongSource& source,
                                                              const engine::AssetPtr& asset) const override;
};
