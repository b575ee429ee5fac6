#pragma once
// Rhythm charts as text: the built-in chart by address, or the JSON from the content server
// kept under "Download/json/" (see SongResourceLoader.h). A body is kept only when it reads as
// a chart (IsChart); the notes themselves are parsed by the loading scene. Charts stay in
// memory for the whole process. Main thread only.
#include "content/SongResourceLoader.h"

#include <functional>
#include <string>
#include <string_view>

class MusicJsonInfo;

class MusicJsonLoader : public SongResourceLoader<std::string> {
 public:
  explicit MusicJsonLoader(engine::World& world);

  // `success` (the chart text) once it is there; `fail` (Error) when it cannot be had.
  Task LoadJsonAsync(const MusicJsonInfo& info, std::function<void(const std::string&)> success, Fail fail = {});
  [[nodiscard]] bool HasJson(std::string_view musicId) const { return InMemory(musicId); }
  // "" when the chart is not in memory.
  [[nodiscard]] std::string GetJson(std::string_view musicId) const;
  // True when the chart needs no network: in memory, built in, or in the disk cache.
  [[nodiscard]] bool CheckHasJson(const MusicJsonInfo& info) const;
  [[nodiscard]] const std::map<std::string, std::string, std::less<>>& Jsons() const { return memory_; }

  // The shape of a chart: a JSON array of objects, each with a "time" (a number, or text that
  // reads as one) and a text "pressKey". Logs what is wrong; an empty array passes.
  [[nodiscard]] static bool IsChart(std::string_view text, std::string_view what = "chart");

  [[nodiscard]] static SongSource SourceOf(const MusicJsonInfo& info);

 protected:
  void Fetch(const SongSource& source, const WebSource& from, const WebCancel& cancel, FetchDone done) override;
  [[nodiscard]] std::optional<std::string> FromAsset(const SongSource& source,
                                                     const engine::AssetPtr& asset) const override;
};
