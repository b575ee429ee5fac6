#pragma once
// The download batches of the built-in resource "Data/SO_AADownloadBatch":
//   {"DownLoadBatchList": [["Assets/_A/Car/car_3.prefab", ...], ...]}
// Only batch 0 is used (the car models, fetched in the background at start-up).
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace Vantor {

struct SO_AADownloadBatch {
  static constexpr std::string_view kResourcePath = "Data/SO_AADownloadBatch";

  std::vector<std::vector<std::string>> DownLoadBatchList;

  // The batches of a document; what breaks the form is logged (naming `source`) and left out,
  // so a bad document gives no batches.
  [[nodiscard]] static SO_AADownloadBatch FromJson(const nlohmann::json& json, std::string_view source);
  // The built-in resource; no batches (logged) when it is missing.
  [[nodiscard]] static SO_AADownloadBatch Load();

  // Batch `index`, or an empty list.
  [[nodiscard]] const std::vector<std::string>& Batch(size_t index) const;
};

}  // namespace Vantor
