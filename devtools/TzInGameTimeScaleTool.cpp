/*
 * Changes the world's time scale from the keyboard and shows it in an overlay label. onUpdate()
 * handles the keys in a fixed order and then copies the resulting scale to the song's pitch;
 * onGui() reads the scale afresh, so the label needs no state of its own.
 */
#include "devtools/TzInGameTimeScaleTool.h"

#include "core/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/overlay/GuiLayout.h"
#include "engine/scene/World.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace TzTools {

std::string TzInGameTimeScaleTool::Label(float timeScale) {
  return fmt::format("<size=24><color=white>时间流速：<color=green>{}</color></color></size>", timeScale);
}

void TzInGameTimeScaleTool::onCreate() {
  MonoSingleton::onCreate();
  world().markPersistent(object());
}

bool TzInGameTimeScaleTool::pressed(std::string_view keyName) const {
  // Key names are written as "d"; the platform names letter keys in upper case ("D").
  std::string name(keyName);
  // The cast to unsigned char is needed because toupper is undefined for negative values. Longer
  // key names pass through unchanged.
  if (name.size() == 1) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  const auto* input = world().service<engine::input::Input>();
  return input && input->keyDown(name);
}

void TzInGameTimeScaleTool::onUpdate() {
  engine::Time& time = world().time();
  // Each key works on the scale the one before it left: with all three pressed in one frame the
  // result is 1 - 0.25 = 0.75.
  if (pressed(plusKey)) time.setTimeScale(std::min(time.timeScale() + timeScaleStep, kMaxTimeScale));
  if (pressed(normalKey)) time.setTimeScale(1.0f);
  if (pressed(minusKey)) {
    // Exactly 0 is allowed: 0.25 steps down to 0, and only the next press is refused.
    if (time.timeScale() - timeScaleStep < 0.0f) return;
    time.setTimeScale(time.timeScale() - timeScaleStep);
  }
  if (pressed(setGUIShow)) isShow = !isShow;
  if (SoundManager* manager = sound.get()) {
    // Set every frame, so scale changes made elsewhere reach the song too.
    if (engine::AudioSource* song = manager->_audioSource.get()) song->setPitch(time.timeScale());
  }
}

void TzInGameTimeScaleTool::onGui() {
  if (!isShow) return;
  engine::gui::Layout layout;
  layout.space(30);
  layout.beginHorizontal();
  layout.space(10);
  layout.label(Label(world().time().timeScale()), _guiStyle, true);
  layout.endHorizontal();
}

}  // namespace TzTools
