#pragma once
// The process's one table set, built from the built-in resource "TableTool/allInOne" on the
// first read of AllTables() and kept for the rest of the process. Main thread only.
//
// Errors are TableException (core/TableException.h), logged before they are thrown:
//   - AllTables(): whatever Build() throws, or NotBuilt "TableTool未构建,请先构建！" when there
//     is still no set after it (the resource is missing). A failed build leaves no set, so the
//     next read tries again.
//   - Build(): BadDocument (not JSON, not an object, not Base64), UnsupportedMode (the address
//     mode, which only BuildAsync could serve, or a mode out of range). A missing resource is
//     logged and leaves no set.
// The set is held here, not in a scene, because the lookups are called from everywhere and
// the document never changes while the game runs.
#include "core/AllTables.h"
#include "core/TableToolConfig.h"
#include "engine/routine/Routine.h"

#include <filesystem>
#include <string_view>
#include <vector>

namespace Corvane::TableTool {

class TableHelper {
 public:
  static constexpr std::string_view kResourcePath = "TableTool/allInOne";

  // The built set, building it first when there is none.
  [[nodiscard]] static const Excel2Json::Export::AllTables& AllTables();

  // Builds the set as Config says (does nothing when one exists).
  static void Build();
  static void Build(LoadMode mode, JsonFileType fileType);

  // The same load as a routine that takes a frame; fails with UnsupportedMode
  // "请重新导表生成对应的TableTool" for any mode but Resource. The built-in resources load
  // synchronously, so the routine waits one frame and then loads.
  [[nodiscard]] static engine::Routine BuildAsync();
  [[nodiscard]] static engine::Routine BuildAsync(LoadMode mode, JsonFileType fileType);

  // Reads `json` (standard Base64 of the UTF-8 document when `base64`) and makes the result the
  // built set, replacing any earlier one.
  static void CreateAllTable(std::string_view json, bool base64);

  // The resource folders the document is loaded from (default: engine::defaultResourceRoots()).
  // Boot passes the folders from the settings here.
  static void SetResourceRoots(std::vector<std::filesystem::path> roots);

  // Drops the built set and restores the default folders: tests only; rows of the dropped set
  // must no longer be held.
  static void Reset();
};

}  // namespace Corvane::TableTool
