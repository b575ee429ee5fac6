#pragma once
// Named quality levels and the one in use; the renderer and effects read the index.
#include <string>
#include <vector>

namespace engine {

class QualitySettings {
 public:
  QualitySettings() = default;
  explicit QualitySettings(std::vector<std::string> names) : names_(std::move(names)), level_(static_cast<int>(names_.size()) - 1) {}

  const std::vector<std::string>& names() const { return names_; }
  int level() const { return level_; }
  const std::string& levelName() const { return names_[static_cast<size_t>(level_)]; }
  // Out-of-range levels are clamped.
  void setLevel(int level);

 private:
  std::vector<std::string> names_{"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
  int level_ = 3;
};

}  // namespace engine
