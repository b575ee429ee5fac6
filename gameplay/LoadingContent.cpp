/*
 * Serves the loading scene from MusicCenter. A load looks up the song's record for one resource
 * and passes it, with the caller's callbacks, to the matching loader; the shared helper lets it go
 * ahead only when both record and loader are there. Cancelling and the local-copy check use the
 * same loaders. Nothing is stored here, and the MusicCenter instance must exist before every call
 * except InternetReachable.
 */
#include "gameplay/LoadingContent.h"

#include "content/CoverInfo.h"
#include "content/CoverLoader.h"
#include "content/MusicCenter.h"
#include "content/MusicClipInfo.h"
#include "content/MusicJsonInfo.h"
#include "content/MusicJsonLoader.h"
#include "content/SongClips.h"
#include "engine/core/Log.h"
#include "platform/SdkDevice.h"

namespace {

constexpr const char* kChannel = "loading";

// The song's record of one kind and its loader, or nullptrs (logged) when either is missing.
template <class Info, class Loader>
std::pair<const Info*, Loader*> recordAndLoader(const MusicItem& song, const Info* info, Loader* loader,
                                                const char* what) {
  // Both checks run before the joint return, so a song that lacks record and loader gets both
  // messages.
  if (!info) engine::log::warn(kChannel, "song '{}' has no {} record", song.musicId, what);
  if (!loader) engine::log::error(kChannel, "no {} loader: MusicCenter was not initialised", what);
  if (!info || !loader) return {nullptr, nullptr};
  return {info, loader};
}

}  // namespace

void MusicCenterContent::LoadCover(const MusicItem& song, std::function<void(const TexturePtr&)> done) {
  MusicCenter& music = *MusicCenter::Instance();
  auto [info, loader] = recordAndLoader(song, music.CoverInfoOf(song.musicId), music.CoverLoader.get(), "cover");
  // A cover has no failure callback: without a record or loader, `done` is simply not called.
  if (info) static_cast<void>(loader->LoadTextureAsync(*info, std::move(done)));
}

void MusicCenterContent::LoadClip(const MusicItem& song, std::function<void(const engine::AudioClipPtr&)> done,
                                  std::function<void()> failed) {
  MusicCenter& music = *MusicCenter::Instance();
  auto [info, loader] = recordAndLoader(song, music.ClipInfoOf(song.musicId), music.SongLoader.get(), "audio");
  // The helper gives both pointers or neither, so testing `info` covers the loader too. `failed`
  // then runs before LoadClip returns.
  if (!info) {
    if (failed) failed();
    return;
  }
  // The wrapper drops the result state, which `failed` does not take, and allows an empty
  // `failed`.
  static_cast<void>(loader->LoadClipAsync(*info, std::move(done), {}, 0, [failed = std::move(failed)](RequestResultState) {
    if (failed) failed();
  }));
}

void MusicCenterContent::LoadJson(const MusicItem& song, std::function<void(const std::string&)> done,
                                  std::function<void()> failed) {
  MusicCenter& music = *MusicCenter::Instance();
  auto [info, loader] = recordAndLoader(song, music.JsonInfoOf(song.musicId), music.MusicJsonLoader.get(), "chart");
  if (!info) {
    if (failed) failed();
    return;
  }
  static_cast<void>(loader->LoadJsonAsync(*info, std::move(done), [failed = std::move(failed)](RequestResultState) {
    if (failed) failed();
  }));
}

void MusicCenterContent::CancelLoads(const MusicItem& song) {
  MusicCenter& music = *MusicCenter::Instance();
  // Each loader is tested by itself, so one that is missing does not keep the others from
  // cancelling.
  if (music.CoverLoader) music.CoverLoader->CancelDownload(song.musicId);
  if (music.SongLoader) music.SongLoader->CancelDownload(song.musicId);
  if (music.MusicJsonLoader) music.MusicJsonLoader->CancelDownload(song.musicId);
}

bool MusicCenterContent::HasLocalCopies(const MusicItem& song) const {
  const MusicCenter& music = *MusicCenter::Instance();
  const MusicJsonInfo* json = music.JsonInfoOf(song.musicId);
  const MusicClipInfo* clip = music.ClipInfoOf(song.musicId);
  // The null tests come first because the checks after them dereference records and loaders; a
  // missing one counts as no local copy.
  return json && clip && music.MusicJsonLoader && music.SongLoader && music.MusicJsonLoader->CheckHasJson(*json) &&
         music.SongLoader->CheckHasClip(*clip);
}

bool MusicCenterContent::InternetReachable() const { return Quenor::SdkDevice::InternetReachable(); }
