/*
 * Connects a button to a shared confirmation page and passes the player's answer to CallBack.
 * Enabling finds the canvas and loads the template ahead of the first tap; opening finds or
 * creates the page, shows it and points its two buttons at this object. Both answers end in
 * Report.
 */
#include "platform/OpenAD.h"

#include "core/GameContext.h"
#include "core/assets/ResourcesManager.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

namespace Vantor {
namespace {
constexpr std::string_view kLog = "ui";
}

std::shared_ptr<const engine::TemplateAsset> OpenAD::PageTemplate() {
  const std::uint64_t world = core::GameContext::serial();
  // Reloads when the World's serial changes, and also after a failed load, since adUI is then
  // still null.
  if (!adUI || adUIWorld != world) {
    adUI = ResourcesManager::Load(kTemplate);
    adUIWorld = world;
  }
  return adUI;
}

void OpenAD::onEnable() {
  btn = object().getComponent<engine::ui::Button>();
  canvas = world().findObject("Canvas");
  if (!PageTemplate()) engine::log::error(kLog, "OpenAD: no template \"{}\"", kTemplate);
  if (engine::ui::Button* b = btn.get()) {
    // Enabling can happen repeatedly; without this clearing, one tap would call OpenADPage several
    // times.
    b->onClick.removeAllListeners();
    b->onClick.addListener(*this, [this] { OpenADPage(); });
  }
}

void OpenAD::OpenADPage() {
  engine::SceneObject* parent = canvas.get();
  if (!parent) {
    engine::log::warn(kLog, "OpenAD: no \"Canvas\" to show the page on");
    return;
  }
  // An earlier opening, perhaps by another OpenAD, may have left its hidden page here, and reusing
  // it avoids stacking copies.
  engine::SceneObject* page = parent->findChild(kPageName);
  if (!page) {
    const auto asset = PageTemplate();
    page = asset ? world().instantiate(asset->path, parent) : nullptr;
    if (!page) return;
    page->transform().setLocalPosition(glm::vec3(0.0f));
    engine::ui::RectTransform& rect = engine::ui::rectOf(*page);
    rect.setAnchoredPosition({0.0f, 0.0f});
    rect.setSizeDelta({0.0f, 0.0f});
    page->transform().setLocalScale(glm::vec3(1.0f));
  }
  ad = page;
  page->setActive(true);  // first: the search below sees active objects only
  engine::SceneObject* non = page->findInDescendants("non");
  engine::SceneObject* yes = page->findInDescendants("ok");
  close = non ? non->getComponent<engine::ui::Button>() : nullptr;
  ok = yes ? yes->getComponent<engine::ui::Button>() : nullptr;
  if (engine::ui::Button* b = close.get()) {
    // The page is shared, so the previous opener's listeners must go or its CallBack would be
    // answered too.
    b->onClick.removeAllListeners();
    b->onClick.addListener(*this, [this] { CloseCallBack(); });
  }
  if (engine::ui::Button* b = ok.get()) {
    b->onClick.removeAllListeners();
    b->onClick.addListener(*this, [this] { OKCallBack(); });
  }
  // Only a warning: the page stays up, and whichever button was found still works.
  if (!close || !ok) engine::log::warn(kLog, "OpenAD: the page has no \"non\" or \"ok\" button");
}

void OpenAD::CloseCallBack() { Report(false); }
void OpenAD::OKCallBack() { Report(true); }

void OpenAD::Report(bool accepted) {
  // CallBack is optional and runs while the page is still showing; the page hides either way.
  if (CallBack) CallBack(accepted);
  if (engine::SceneObject* page = ad.get()) page->setActive(false);
}

}  // namespace Vantor
