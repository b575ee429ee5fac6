#pragma once
// A button that opens the generic confirmation page ("Prefabs/ADUI"): OK or decline, reported
// to CallBack as true or false, then the page hides.
//
// When enabled it takes its own button and the scene's "Canvas", loads the template (once per
// World, for every OpenAD) and makes its button's only click open the page. The page is made
// once under the canvas ("ADUI(Clone)") and shared by every OpenAD there: each opening rewires
// its "non" and "ok" buttons to the OpenAD that opened it.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace engine {
class SceneObject;
struct TemplateAsset;
namespace ui {
class Button;
}
}  // namespace engine

namespace Vantor {

class OpenAD : public engine::Behaviour {
 public:
  static constexpr std::string_view kTemplate = "Prefabs/ADUI";
  static constexpr std::string_view kPageName = "ADUI(Clone)";

  std::function<void(bool)> CallBack;
  engine::Ref<engine::ui::Button> btn;
  engine::Ref<engine::SceneObject> canvas;
  engine::Ref<engine::SceneObject> ad;
  engine::Ref<engine::ui::Button> close;
  engine::Ref<engine::ui::Button> ok;

  void OpenADPage();
  void CloseCallBack();
  void OKCallBack();

 protected:
  void onEnable() override;

 private:
  void Report(bool accepted);
  // The page template, shared by every OpenAD of one World.
  [[nodiscard]] static std::shared_ptr<const engine::TemplateAsset> PageTemplate();

  static inline std::shared_ptr<const engine::TemplateAsset> adUI;
  static inline std::uint64_t adUIWorld = 0;
};

}  // namespace Vantor
