/*
 * Reads the English column whatever language is in use; only a TableException falls back to the
 * key, other exceptions reach the caller.
 */
#include "scenes/UiText.h"

#include "core/TableException.h"
#include "core/TableHelper.h"
#include "engine/core/Log.h"

namespace scenes {

std::string uiText(std::string_view key) {
  try {
    const auto& tables = Corvane::TableTool::TableHelper::AllTables();
    return tables.FindTableLanguageByName(key).English.StringValue;
  } catch (const Corvane::Excel2Json::Export::TableException&) {
    engine::log::warn("ui", "no text for '{}'", key);
    return std::string(key);
  }
}

}  // namespace scenes
