#pragma once
#include <nlohmann/json.hpp>

#include <string>

namespace content {

inline constexpr int kCarCount = 7;

// Low-poly car description: named box, wedge and wheel parts with materials.
// `resultVariant` adds the result screen's underglow and turntable pose.
[[nodiscard]] nlohmann::json carModel(int index, bool resultVariant);
// Side view of the same car for the shop card (Res/carImg/<index>).
[[nodiscard]] std::string carImageSvg(int index);
// The coming-soon card (Res/carImg/wait).
[[nodiscard]] std::string carWaitSvg();
// Grade badge PJ/<grade>.
[[nodiscard]] std::string gradeBadgeSvg(const std::string& grade);
[[nodiscard]] std::string carGrade(int index);

} // namespace content
