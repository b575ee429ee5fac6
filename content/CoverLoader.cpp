/*
 * Connects covers to the shared song loader. LoadTextureAsync turns a CoverInfo into a SongSource
 * and hands it to Load; Fetch and FromAsset turn a web body or a built-in asset into a texture.
 * HasTextures and GetTexture only look in memory and start no load.
 */
#include "content/CoverLoader.h"

#include "content/CoverInfo.h"
#include "content/TamrelWebLoader.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"

CoverLoader::CoverLoader(engine::World& world) : SongResourceLoader(world, "cover", engine::AssetType::Texture) {}

SongSource CoverLoader::SourceOf(const CoverInfo& info) {
  return {info.MusicId, info.AddressType, info.AddressablePath, info.HttpPath, info.CachePath};
}

CoverLoader::Task CoverLoader::LoadTextureAsync(const CoverInfo& info, std::function<void(const TexturePtr&)> success) {
  return Load(SourceOf(info), std::move(success), {});
}

bool CoverLoader::HasTextures(std::string_view musicId) const {
  // An entry may exist and still hold a null texture, so both are tested.
  const TexturePtr* texture = Find(musicId);
  return texture && *texture;
}

CoverLoader::TexturePtr CoverLoader::GetTexture(std::string_view musicId) const {
  const TexturePtr* texture = Find(musicId);
  return texture ? *texture : nullptr;
}

void CoverLoader::Fetch(const SongSource& source, const WebSource& from, const WebCancel& cancel, FetchDone done) {
  // Both callbacks below need `done`; moving it into one would leave the other without it.
  auto shared = std::make_shared<FetchDone>(std::move(done));
  TamrelWebLoader::LoadAsyncTexture(
      world(), http(), from,
      [shared, id = source.id, url = from.url](DownloadHandlerTexture& handler) {
        Fetched fetched;
        if (handler.texture) {
          fetched.value = handler.texture;
          fetched.bytes = handler.raw.release();
        } else {
          engine::log::warn("content", "cover of {}: {} is not a picture", id, url);
        }
        (*shared)(std::move(fetched));
      },
      [shared](RequestResultState) { (*shared)({}); }, cancel);
}

std::optional<CoverLoader::TexturePtr> CoverLoader::FromAsset(const SongSource& source,
                                                             const engine::AssetPtr& asset) const {
  // A missing asset and one that is not a texture both end as null here.
  TexturePtr texture = asset ? asset->share<engine::render::Texture>() : nullptr;
  if (!texture) {
    engine::log::warn("content", "cover of {}: {} is not a picture", source.id, source.localAddress);
    return std::nullopt;
  }
  return texture;
}
