/*
 * Clamps a level into the names' index range: with six names, 9 becomes 5.
 */
#include "engine/graphics/QualitySettings.h"

#include <algorithm>

namespace engine {

void QualitySettings::setLevel(int level) { level_ = std::clamp(level, 0, static_cast<int>(names_.size()) - 1); }

}  // namespace engine
