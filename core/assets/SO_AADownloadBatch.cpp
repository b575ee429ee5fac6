/*
 * Turns a JSON document into lists of addresses, one list per download batch. Load fetches the
 * built-in resource and hands it to FromJson, which logs malformed parts and carries on, and Batch
 * reads the result by index.
 */
#include "core/assets/SO_AADownloadBatch.h"

#include "core/assets/ResourcesManager.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

namespace Vantor {

namespace {
constexpr std::string_view kChannel = "assets";
}

SO_AADownloadBatch SO_AADownloadBatch::FromJson(const nlohmann::json& json, std::string_view source) {
  SO_AADownloadBatch batches;
  const auto list = json.is_object() ? json.find("DownLoadBatchList") : json.end();
  // The order of these tests matters: list may be dereferenced only once it is known not to be the
  // end iterator.
  if (!json.is_object() || list == json.end() || !list->is_array()) {
    engine::log::error(kChannel, "{}: no \"DownLoadBatchList\" array; there are no download batches", source);
    return batches;
  }
  for (size_t b = 0; b < list->size(); ++b) {
    const nlohmann::json& batch = (*list)[b];
    std::vector<std::string> addresses;
    if (!batch.is_array()) {
      engine::log::error(kChannel, "{}: batch {} is not a list of addresses; it is left empty", source, b);
    } else {
      for (const nlohmann::json& address : batch) {
        // The type test must come first, since get_ref throws on a value that is not a string.
        // ["a", "", 3] gives one address and two log lines.
        if (address.is_string() && !address.get_ref<const std::string&>().empty()) {
          addresses.push_back(address.get<std::string>());
        } else {
          engine::log::error(kChannel, "{}: batch {} holds {}, which is not an address; skipped", source, b,
                             address.dump());
        }
      }
    }
    // A malformed batch is still added, as an empty list, so later ones keep their index: in
    // [["a"], 5, ["b"]], Batch(1) is empty and Batch(2) holds "b".
    batches.DownLoadBatchList.push_back(std::move(addresses));
  }
  return batches;
}

SO_AADownloadBatch SO_AADownloadBatch::Load() {
  const auto json = ResourcesManager::Load<nlohmann::json>(kResourcePath);
  if (!json) {
    engine::log::error(kChannel, "the built-in resource {} is missing; there are no download batches", kResourcePath);
    return {};
  }
  return FromJson(*json, kResourcePath);
}

const std::vector<std::string>& SO_AADownloadBatch::Batch(size_t index) const {
  // Static, so the reference returned for an index out of range stays valid after the call.
  static const std::vector<std::string> none;
  return index < DownLoadBatchList.size() ? DownLoadBatchList[index] : none;
}

}  // namespace Vantor
