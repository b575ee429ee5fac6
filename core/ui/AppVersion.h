#pragma once
// The application's version string, as the version label shows it: a World service holding a
// reader. The SDK build configuration owns the value and installs a reader for it at boot:
//   world.addService<AppVersion>([] { return readBuildVersion(); });
#include <functional>
#include <string>
#include <utility>

class AppVersion {
 public:
  using Reader = std::function<std::string()>;

  AppVersion() = default;
  explicit AppVersion(Reader read) : read_(std::move(read)) {}

  // The version, or "" when no reader is set.
  [[nodiscard]] std::string Version() const { return read_ ? read_() : std::string(); }
  [[nodiscard]] bool HasReader() const { return static_cast<bool>(read_); }

 private:
  Reader read_;
};
