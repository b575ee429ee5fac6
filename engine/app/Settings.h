#pragma once
// Settings from JSON files: DATA_DIR/settings.json, then the --settings file on top. Every
// setting has a built-in default at its point of use, so no file is needed. A value of the wrong
// kind is logged once and the default is used.
//
// Most of the game includes this header through the World, so it names the JSON type only;
// the code that builds or walks JSON values includes <nlohmann/json.hpp> itself.
#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Settings {
 public:
  Settings();
  explicit Settings(nlohmann::json values);
  Settings(const Settings& other);
  Settings(Settings&& other) noexcept;
  Settings& operator=(const Settings& other);
  Settings& operator=(Settings&& other) noexcept;
  ~Settings();

  // Merges a JSON object file over the current values. A missing file is fine (false, no log
  // unless `required`); a file that is not a JSON object is logged and ignored.
  bool mergeFile(const std::filesystem::path& file, bool required);
  void merge(const nlohmann::json& object);

  // Keys are dotted paths into nested objects: "content.baseUrl".
  bool has(std::string_view key) const;
  std::string getString(std::string_view key, std::string_view fallback) const;
  double getNumber(std::string_view key, double fallback) const;
  int getInt(std::string_view key, int fallback) const;
  bool getBool(std::string_view key, bool fallback) const;
  const nlohmann::json* find(std::string_view key) const;

  const nlohmann::json& values() const { return *values_; }

 private:
  void wrongKind(std::string_view key, const char* expected) const;
  std::unique_ptr<nlohmann::json> values_;  // always a JSON object, never null
};

}  // namespace engine
