/*
 * Turns the settings into the base URLs and editor flag that song addresses are made with.
 */
#include "content/ContentSettings.h"

#include "engine/app/Settings.h"

namespace {
// Drops every trailing slash, so "a//" becomes "a" and "/" becomes empty.
std::string base(const engine::Settings& settings, std::string_view key, std::string_view fallback) {
  std::string value = settings.getString(key, fallback);
  while (!value.empty() && value.back() == '/') value.pop_back();
  return value;
}
}  // namespace

ContentBases ContentSettings::Bases(const engine::Settings& settings) {
  // The order must match the fields of ContentBases.
  return {base(settings, kLegacyBaseKey, kDefaultLegacyBase), base(settings, kCdnBaseKey, kDefaultCdnBase),
          base(settings, kServerBaseKey, kDefaultServerBase)};
}

bool ContentSettings::InEditor(const engine::Settings& settings) { return settings.getBool(kInEditorKey, false); }
