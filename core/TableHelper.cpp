/*
 * Loads the tables document, decodes it from Base64 when told to, and keeps the parsed set in one
 * state object that the static methods share. A first read of AllTables() goes through Build(),
 * which chooses the load by mode, to CreateAllTable(), which parses and stores. SetResourceRoots()
 * has to come before that first build, because Build() leaves an existing set alone.
 */
#include "core/TableHelper.h"

#include "engine/assets/DefaultContentRoots.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/storage/Base64.h"

#include <fmt/format.h>

#include <memory>
#include <optional>
#include <string>

namespace Corvane::TableTool {

namespace {

using Excel2Json::Export::TableException;
using Reason = TableException::Reason;

constexpr std::string_view kChannel = "tables";

struct HelperState {
  std::unique_ptr<Excel2Json::Export::AllTables> built;
  std::optional<std::vector<std::filesystem::path>> roots;  // unset: the build's folders
};

// Constructed on the first call, so it is ready even when that call comes from another file's
// static initialisation.
HelperState& state() {
  static HelperState helper;
  return helper;
}

[[noreturn]] void fail(Reason reason, const std::string& message) {
  engine::log::error(kChannel, "{}", message);
  throw TableException(reason, message);
}

// The document's text, or nullopt (logged) when no folder has it.
std::optional<std::string> loadDocumentText() {
  // The fallback applies only while no list was set; a list set to empty stays empty, and a failed
  // load then reports "no folders".
  const std::vector<std::filesystem::path> roots = state().roots.value_or(engine::defaultResourceRoots());
  // Resources takes a template registry, but only a text asset is loaded here, so an empty one is
  // enough.
  const engine::TemplateRegistry noTemplates;
  engine::Resources resources(roots, noTemplates);
  const auto text = resources.load<engine::TextAsset>(TableHelper::kResourcePath);
  if (!text) {
    std::string folders;
    for (const auto& root : roots) folders += (folders.empty() ? "" : ", ") + root.string();
    engine::log::error(kChannel, "the built-in resource {} was not found (looked in {}); the tables are not built",
                       TableHelper::kResourcePath, folders.empty() ? "no folders" : folders);
    return std::nullopt;
  }
  return text->text;
}

// Base64 as a text resource may be wrapped over lines; the decoder itself is strict.
std::string withoutWhitespace(std::string_view text) {
  // Drops just these four characters, so "QUJD\r\nREVG" becomes "QUJDREVG"; any other stray
  // character is left for the decoder to judge.
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') out += c;
  }
  return out;
}

}  // namespace

// The reference points into the held set, so it must not be used after CreateAllTable() replaces
// that set or Reset() drops it.
const Excel2Json::Export::AllTables& TableHelper::AllTables() {
  if (!state().built) Build();
  if (!state().built) throw TableException(Reason::NotBuilt, "TableTool未构建,请先构建！");
  return *state().built;
}

void TableHelper::Build() { Build(Config::LoadMode, Config::FileType); }

void TableHelper::Build(LoadMode mode, JsonFileType fileType) {
  if (state().built) return;
  switch (mode) {
    case LoadMode::Resource:
      if (const auto text = loadDocumentText()) CreateAllTable(*text, fileType == JsonFileType::Base64);
      return;
    case LoadMode::ByAddress:
      fail(Reason::UnsupportedMode,
           "TableTool: the address load mode cannot build synchronously; use TableHelper::BuildAsync()");
  }
  // Reached only by a value outside the enum, such as a cast integer, since both named modes leave
  // the switch earlier.
  fail(Reason::UnsupportedMode, fmt::format("TableTool: load mode {} is out of range", static_cast<int>(mode)));
}

engine::Routine TableHelper::BuildAsync() { return BuildAsync(Config::LoadMode, Config::FileType); }

engine::Routine TableHelper::BuildAsync(LoadMode mode, JsonFileType fileType) {
  if (state().built) co_return;
  if (mode != LoadMode::Resource) throw TableException(Reason::UnsupportedMode, "请重新导表生成对应的TableTool");
  co_await engine::wait::nextFrame();
  // Build() checks for a set again, so one that was built during the waited frame is kept.
  Build(mode, fileType);
}

// The new set is assigned only once parsing has finished, so a document that throws leaves the
// earlier set in place.
void TableHelper::CreateAllTable(std::string_view json, bool base64) {
  if (!base64) {
    state().built = Excel2Json::Export::AllTables::Build(json);
    return;
  }
  const auto bytes = engine::base64::decode(withoutWhitespace(json));
  if (!bytes) fail(Reason::BadDocument, "the tables document is not valid Base64");
  state().built = Excel2Json::Export::AllTables::Build(std::string(bytes->begin(), bytes->end()));
}

void TableHelper::SetResourceRoots(std::vector<std::filesystem::path> roots) { state().roots = std::move(roots); }

void TableHelper::Reset() {
  state().built.reset();
  state().roots.reset();
}

}  // namespace Corvane::TableTool
