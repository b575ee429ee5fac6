#pragma once
// Song covers: the built-in picture by address, or the PNG from the content server kept under
// "Download/fm/" (see SongResourceLoader.h). A body that does not decode as a picture is not
// kept. Covers stay in memory for the whole process. Main thread only.
#include "content/SongResourceLoader.h"

#include <functional>
#include <memory>
#include <string_view>

class CoverInfo;

class CoverLoader : public SongResourceLoader<std::shared_ptr<const engine::render::Texture>> {
 public:
  using TexturePtr = std::shared_ptr<const engine::render::Texture>;

  explicit CoverLoader(engine::World& world);

  // `success` with the cover once it is there; a failure is only logged.
  Task LoadTextureAsync(const CoverInfo& info, std::function<void(const TexturePtr&)> success);
  [[nodiscard]] bool HasTextures(std::string_view musicId) const;
  // nullptr when the cover is not in memory.
  [[nodiscard]] TexturePtr GetTexture(std::string_view musicId) const;
  [[nodiscard]] const std::map<std::string, TexturePtr, std::less<>>& Textures() const { return memory_; }

  [[nodiscard]] static SongSource SourceOf(const CoverInfo& info);

 protected:
  void Fetch(const SongSource& source, const WebSource& from, const WebCancel& cancel, FetchDone done) override;
  [[nodiscard]] std::optional<TexturePtr> FromAsset(const SongSource& source,
                                                    const engine::AssetPtr& asset) const override;
};
