/*
 * Runs a debug panel whose handlers each advance a stored state and then push it to the scene
 * objects or labels they control. References are checked on every use, so an unassigned one is
 * skipped while the state still advances.
 */
#include "devtools/Fpscontrol.h"

#include "engine/ui/Text.h"
#include "gameplay/PostDataSet.h"

#include <string>

using Vantor::QualityLevel;

std::string_view Fpscontrol::LevelName(QualityLevel level) {
  switch (level) {
    case QualityLevel::Low: return "Low";
    case QualityLevel::Mid: return "Mid";
    case QualityLevel::High: return "High";
    case QualityLevel::Best: return "Best";
  }
  // Reached only by a value outside the four levels.
  return "Low";
}

void Fpscontrol::onCreate() {
  // Starts from the tool's current level; without a tool the field keeps its own value.
  if (const Vantor::FpsTool* tool = Vantor::FpsTool::Instance()) level = tool->nowlevel;
  showLevel();
}

void Fpscontrol::showLevel() {
  if (engine::ui::Text* text = qualityt.get()) text->setText("level " + std::string(LevelName(level)));
}

void Fpscontrol::OnQua() {
  // Wrapping before the increment keeps the cast from going past Best.
  level = level >= QualityLevel::Best ? QualityLevel::Low : static_cast<QualityLevel>(static_cast<int>(level) + 1);
  showLevel();
}

void Fpscontrol::OnMap() {
  mapstate = !mapstate;
  if (engine::SceneObject* map = Map2.get()) map->setActive(mapstate);
}

void Fpscontrol::OnUI() {
  uistate = !uistate;
  for (const auto& ui : uis) {
    if (engine::SceneObject* each = ui.get()) each->setActive(uistate);
  }
}

void Fpscontrol::OnBlockS() {
  blocksState = !blocksState;
  if (engine::SceneObject* shown = blocks.get()) shown->setActive(blocksState);
}

void Fpscontrol::Close() { object().setActive(!object().activeSelf()); }

void Fpscontrol::OnPost() {
  postState += 1;
  // From 0, successive presses give modes 1, 2, 0 and then 1 again.
  const int mode = postState % 3;
  if (MobilePostProcessing* effect = mobil.get()) effect->setEnabled(mode != 0);
  if (mode != 0) {
    if (PostDataSet* holder = PostDataSet::Instance()) holder->SetData(mode == 1);
  }
  if (engine::ui::Text* text = postt.get()) text->setText("post " + std::to_string(mode));
}
