#pragma once
// The developer time-scale tool: "d" raises the game's time scale by a step, "s" sets it to 1,
// "a" lowers it by a step and "x" shows or hides its label; once the boot has handed it the
// sound manager, the song's pitch follows the time scale. A step down that would go below 0
// ends the frame's handling (the later keys and the pitch wait for the next frame); a step up
// stops at kMaxTimeScale.
#include "core/MonoSingleton.h"
#include "engine/overlay/ImmediateGui.h"
#include "engine/scene/Ref.h"

#include <string>
#include <string_view>

class SoundManager;

namespace TzTools {

class TzInGameTimeScaleTool : public MonoSingleton<TzInGameTimeScaleTool> {
 public:
  static constexpr float kMaxTimeScale = 10.0f;

  std::string plusKey = "d";
  std::string normalKey = "s";
  std::string minusKey = "a";
  float timeScaleStep = 0.25f;
  std::string setGUIShow = "x";
  bool isShow = true;
  engine::gui::Style _guiStyle;
  engine::Ref<SoundManager> sound;

  // The label's text for a time scale.
  [[nodiscard]] static std::string Label(float timeScale);

 protected:
  void onCreate() override;
  void onUpdate() override;
  void onGui() override;

 private:
  [[nodiscard]] bool pressed(std::string_view keyName) const;
};

}  // namespace TzTools
