#pragma once
// How this build ships the tables document: fixed at build time.
#include <string_view>

namespace Corvane::TableTool {

enum class LoadMode {
  Resource = 0,     // the built-in text resource "TableTool/allInOne"
  ByAddress = 1,  // loading by address (asynchronous only)
};

enum class JsonFileType { Json = 0, Base64 = 1 };

struct Config {
  static constexpr TableTool::LoadMode LoadMode = TableTool::LoadMode::Resource;
  static constexpr TableTool::JsonFileType FileType = TableTool::JsonFileType::Json;
  static constexpr std::string_view Address = "";
};

}  // namespace Corvane::TableTool
