#pragma once
// A debug panel: a quality label that only cycles (Low, Mid, High, Best, Low; no setting
// changes), a three-way post-processing switch (1: low settings, 2: full settings, 0: off) and
// switches that show or hide the scenery, the UI and the blocks. The scene wires its buttons to
// the On… operations and hands it its texts and objects.
#include "core/util/FpsTool.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <string_view>
#include <vector>

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui
class MobilePostProcessing;

class Fpscontrol : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Button> post;
  engine::Ref<engine::ui::Button> quality;
  engine::Ref<engine::ui::Text> postt;
  engine::Ref<engine::ui::Text> qualityt;
  engine::Ref<engine::ui::Text> fpst;
  Vantor::QualityLevel level = Vantor::QualityLevel::Low;
  std::vector<engine::Ref<engine::SceneObject>> uis;
  bool mapstate = true;
  bool blocksState = true;
  engine::Ref<engine::SceneObject> blocks;
  bool uistate = true;
  engine::Ref<engine::SceneObject> Map2;
  engine::Ref<MobilePostProcessing> mobil;
  int postState = 0;

  void Close();
  void OnQua();
  void OnMap();
  void OnUI();
  void OnPost();
  void OnBlockS();

  [[nodiscard]] static std::string_view LevelName(Vantor::QualityLevel level);

 protected:
  void onCreate() override;

 private:
  void showLevel();
};
