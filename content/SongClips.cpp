/*
 * Supplies the audio half of the shared song loader. LoadClipAsync turns a clip record into a
 * SongSource and passes it to the base Load, which calls back into Fetch for cached or server MP3s
 * and into FromAsset for built-in ones. Both accept a clip only through playable, so what reaches
 * memory has samples.
 */
#include "content/SongClips.h"

#include "content/MusicClipInfo.h"
#include "content/TamrelWebLoader.h"
#include "engine/core/Log.h"

namespace {
bool playable(const engine::AudioClipPtr& clip) { return clip && clip->sampleCount() > 0; }
}  // namespace

SongClips::SongClips(engine::World& world) : SongResourceLoader(world, "audio", engine::AssetType::Audio) {}

SongSource SongClips::SourceOf(const MusicClipInfo& info) {
  return {info.MusicId, info.AddressType, info.AddressablePath, info.HttpPath, info.CachePath};
}

SongClips::Task SongClips::LoadClipAsync(const MusicClipInfo& info, ClipSuccess success, ClipSuccess2 success2,
                                         float time, Fail fail) {
  return Load(
      SourceOf(info),
      [success = std::move(success), success2 = std::move(success2), time](const engine::AudioClipPtr& clip) {
        if (success) success(clip);
        if (success2) success2(clip, time);
      },
      std::move(fail));
}

// No callbacks are needed: the base tests each one before calling it, and the result travels in
// the task alone.
SongClips::Task SongClips::LoadClipAsync(const MusicClipInfo& info) { return Load(SourceOf(info), {}, {}); }

engine::AudioClipPtr SongClips::GetClip(std::string_view musicId) const {
  const engine::AudioClipPtr* clip = Find(musicId);
  return clip ? *clip : nullptr;
}

bool SongClips::CheckHasClip(const MusicClipInfo& info) const { return NeedsNoNetwork(SourceOf(info)); }

void SongClips::Fetch(const SongSource& source, const WebSource& from, const WebCancel& cancel, FetchDone done) {
  // The success and failure callbacks both need done, so they share one copy.
  auto shared = std::make_shared<FetchDone>(std::move(done));
  TamrelWebLoader::LoadAsyncAudioClip(
      world(), http(), from, AudioType::MPEG,
      [shared, id = source.id, url = from.url](DownloadHandlerAudioClip& handler) {
        Fetched fetched;
        // The raw body is taken only with a playable clip; otherwise value stays empty, which the
        // base treats as a failed fetch, and no bytes reach the cache.
        if (playable(handler.audioClip)) {
          fetched.value = handler.audioClip;
          fetched.bytes = handler.raw.release();
        } else {
          engine::log::warn("content", "audio of {}: {} is no playable MP3", id, url);
        }
        (*shared)(std::move(fetched));
      },
      [shared](RequestResultState) { (*shared)({}); }, source.id, cancel);
}

std::optional<engine::AudioClipPtr> SongClips::FromAsset(const SongSource& source,
                                                         const engine::AssetPtr& asset) const {
  engine::AudioClipPtr clip = asset ? asset->share<engine::AudioClip>() : nullptr;
  if (!playable(clip)) {
    engine::log::warn("content", "audio of {}: {} is no playable clip", source.id, source.localAddress);
    return std::nullopt;
  }
  return clip;
}
