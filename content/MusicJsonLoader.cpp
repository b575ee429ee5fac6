/*
 * Supplies the chart-specific parts of the shared song loader: how a record becomes a SongSource,
 * how a chart is downloaded and how it is taken from a built-in asset. Both routes pass the text
 * through IsChart before handing it on, so malformed text counts as a failed load. The parsed
 * document serves only that check and is dropped; what is kept is the text.
 */
#include "content/MusicJsonLoader.h"

#include "content/MusicJsonInfo.h"
#include "content/TamrelWebLoader.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>

namespace {

// The whole text has to be one finite float: "1.5" passes, while "", "1.5s" and "inf" do not.
bool isNumberText(const std::string& text) {
  float value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end && std::isfinite(value);
}

}  // namespace

MusicJsonLoader::MusicJsonLoader(engine::World& world) : SongResourceLoader(world, "chart", engine::AssetType::Text) {}

// The fields are filled by position, and the last three are all strings, so swapping two of them
// would still compile.
SongSource MusicJsonLoader::SourceOf(const MusicJsonInfo& info) {
  return {info.MusicId, info.AddressType, info.LocalPath, info.HttpPath, info.CachePath};
}

MusicJsonLoader::Task MusicJsonLoader::LoadJsonAsync(const MusicJsonInfo& info,
                                                     std::function<void(const std::string&)> success, Fail fail) {
  return Load(SourceOf(info), std::move(success), std::move(fail));
}

std::string MusicJsonLoader::GetJson(std::string_view musicId) const {
  const std::string* text = Find(musicId);
  return text ? *text : std::string();
}

bool MusicJsonLoader::CheckHasJson(const MusicJsonInfo& info) const { return NeedsNoNetwork(SourceOf(info)); }

bool MusicJsonLoader::IsChart(std::string_view text, std::string_view what) {
  // With exceptions switched off by the last argument, bad JSON comes back as a discarded value,
  // which must be tested before anything else.
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    engine::log::warn("content", "{} is not JSON", what);
    return false;
  }
  if (!doc.is_array()) {
    engine::log::warn("content", "{} is not a JSON array", what);
    return false;
  }
  for (size_t i = 0; i < doc.size(); ++i) {
    const nlohmann::json& note = doc[i];
    // A note that is not an object gets end() for both keys, and the iterators are dereferenced
    // only after a comparison with end().
    const auto time = note.is_object() ? note.find("time") : note.end();
    const auto key = note.is_object() ? note.find("pressKey") : note.end();
    const bool timeOk = time != note.end() &&
                        ((time->is_number() && std::isfinite(time->get<double>())) ||
                         (time->is_string() && isNumberText(time->get<std::string>())));
    if (!note.is_object() || !timeOk || key == note.end() || !key->is_string()) {
      // One bad note rejects the whole chart. The index in the log counts from 0.
      engine::log::warn("content", "{}: note {} has no numeric \"time\" and text \"pressKey\"", what, i);
      return false;
    }
  }
  return true;
}

void MusicJsonLoader::Fetch(const SongSource& source, const WebSource& from, const WebCancel& cancel, FetchDone done) {
  // Either handler may have to report the result after this call has returned, so both share
  // ownership of the one completion callback.
  auto shared = std::make_shared<FetchDone>(std::move(done));
  TamrelWebLoader::LoadAsync(
      world(), http(), from,
      [shared, id = source.id, url = from.url](engine::DownloadHandler& handler) {
        // A body that is not a chart leaves this at its defaults, just as the failure handler
        // passes an empty result, so `done` is called either way and sees one kind of failure.
        Fetched fetched;
        std::string text = handler.text();
        if (IsChart(text, "chart of " + id + " (" + url + ")")) {
          fetched.value = std::move(text);
          fetched.bytes = handler.release();
        }
        (*shared)(std::move(fetched));
      },
      [shared](RequestResultState) { (*shared)({}); }, cancel);
}

// No asset, an asset that yields no text and text that is not a chart all give nullopt.
std::optional<std::string> MusicJsonLoader::FromAsset(const SongSource& source, const engine::AssetPtr& asset) const {
  const auto text = asset ? asset->share<engine::TextAsset>() : nullptr;
  if (!text || !IsChart(text->text, "chart of " + source.id + " (" + source.localAddress + ")")) return std::nullopt;
  return text->text;
}
