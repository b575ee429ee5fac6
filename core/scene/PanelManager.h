#pragma once
// Holds one instance of every template in the resource folder "UIPanel", by template name,
// as children of its own object so they live across scene loads. Its object is a screen canvas
// drawn above the scenes' own, so a panel it shows is seen wherever the game is.
#include "core/MonoSingleton.h"
#include "engine/scene/Ref.h"

#include <map>
#include <string>

namespace Vantor {

class LoadHallPanel;
class NetErrPanel;

class PanelManager : public MonoSingleton<PanelManager> {
 public:
  std::map<std::string, engine::Ref<engine::SceneObject>> dictUI;
  engine::Ref<LoadHallPanel> loadhall;
  engine::Ref<NetErrPanel> neterr;

  void Init();
  void ShowPanel(const std::string& na);
  void ClosePanel(const std::string& na);
  void CloseAllPanel();

 protected:
  void onCreate() override;

 private:
  bool initialised_ = false;
};

}  // namespace Vantor
