/*
 * Builds the shared panels and opens or closes them by template name. Init must run first, because
 * ShowPanel and ClosePanel ignore a name that is not in `dictUI`. The loading and error panels
 * also have typed references, through which their own entry and exit steps are called after the
 * general lookup.
 */
#include "core/scene/PanelManager.h"

#include "core/scene/LoadHallPanel.h"
#include "core/scene/NetErrPanel.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"

namespace Vantor {

void PanelManager::onCreate() {
  MonoSingleton<PanelManager>::onCreate();
  object().getOrAddComponent<engine::ui::RectTransform>();
  object().getOrAddComponent<engine::ui::CanvasScaler>();
  object().getOrAddComponent<engine::ui::Canvas>().setSortingOrder(100);
  object().getOrAddComponent<engine::ui::GraphicRaycaster>();
}

void PanelManager::Init() {
  dictUI.clear();
  initialised_ = true;
  for (const std::string& path : world().templates().inFolder("UIPanel")) {
    engine::SceneObject* panel = world().instantiate(path, &object());
    if (!panel) continue;
    const std::string name(engine::TemplateRegistry::nameOf(path));
    // Gives the copy the template's plain name, so the object's name and its key in `dictUI`
    // agree.
    panel->setName(name);
    dictUI[name] = panel;
    if (name == "LoadHallPanel") loadhall = panel->getComponent<LoadHallPanel>();
    if (name == "NetErrPanel") neterr = panel->getComponent<NetErrPanel>();
  }
  engine::log::info("ui", "PanelManager holds {} panels", dictUI.size());
}

void PanelManager::ShowPanel(const std::string& na) {
  const auto it = dictUI.find(na);
  if (it == dictUI.end()) return;
  // The copies are authored inactive: showing one is what first runs its creation.
  if (it->second) it->second->setActive(true);
  // These two need their entry step after activation; any other panel is only made active.
  if (na == "LoadHallPanel") {
    if (loadhall) loadhall->OnInit();
  } else if (na == "NetErrPanel") {
    if (neterr) neterr->OnEnter();
  }
}

void PanelManager::ClosePanel(const std::string& na) {
  if (!dictUI.contains(na)) return;
  // Only these two react to closing. The loading panel is paused but stays active, while the error
  // panel hides itself after its shrink.
  if (na == "LoadHallPanel") {
    if (loadhall) loadhall->OnPause();
  } else if (na == "NetErrPanel") {
    if (neterr) neterr->OnExit();
  }
}

void PanelManager::CloseAllPanel() {
  if (!initialised_) return;
  for (auto& [name, panel] : dictUI) {
    if (panel) panel->setActive(false);
  }
}

}  // namespace Vantor
