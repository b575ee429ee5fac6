#pragma once
// The developer tools' scenes and the tools the boot scene carries.
//   "JumpTest"     a moving car jumping over two ramps, with the lighting save/restore
//   "DebugPanels"  the quality/post/visibility panel, the screen-shake test and a scale shake
//   "ChartTrim"    the chart trim tool run over the first built-in chart
namespace engine {
class World;
}

namespace scenes::devtools {

inline constexpr const char* kCountryPickerSetting = "devtools.countryPicker";
inline constexpr const char* kTimeScaleToolSetting = "devtools.timeScaleTool";

void registerDevToolScenes(engine::World& world);
void buildJumpTest(engine::World& world);
void buildDebugPanels(engine::World& world);
void buildChartTrim(engine::World& world);

// Into "Gameroot": the country picker (in test mode when the setting is on) and, when its
// setting is on, the time-scale tool. Both settings are off by default.
void addBootTools(engine::World& world);

}  // namespace scenes::devtools
