#pragma once
// The hall's page switcher: on EventEnum::OpenUiPage ("MusicPage", "ShopPage", "SetPage") it
// closes the shown page, and 0.2 s later hides it and shows the requested one, announcing both
// (Close* first, Open* after the delay). Pages are faded and gated, never deactivated.
//
// A request while a switch is pending kills the pending one and is judged against the page shown
// at that moment; the completion hides whatever page is shown then, so quick taps never leave
// two pages visible. An unknown page name is logged and ignored.
#include "core/EventPayload.h"
#include "core/IAREvent.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

#include <array>
#include <string_view>

namespace engine::ui {
class CanvasGroup;
class Graphic;
}  // namespace engine::ui

class UIMain : public engine::Behaviour, public IAREvent {
 public:
  static constexpr float kSwitchSeconds = 0.2f;
  static constexpr std::array<std::string_view, 3> kPageNames{"MusicPage", "ShopPage", "SetPage"};

  // Set by the scene, in the order of kPageNames.
  std::array<engine::Ref<engine::ui::CanvasGroup>, 3> Pages;
  engine::Ref<engine::ui::CanvasGroup> nowPage;
  engine::Ref<engine::ui::Graphic> setbgs;  // "SetPage/SetBg"
  engine::Ref<engine::SceneObject> page;    // "MusicPage" while the search page hides it

  void ChangeActive(const EventPayload& obj);
  void StartInit();
  void SeachClose();
  void SeachOpen();
  void AddEvent() override;
  void RemoveEvent() override;

  [[nodiscard]] bool SwitchPending() const { return pending_.isActive(); }
  // The index of a page name in kPageNames, -1 for any other.
  [[nodiscard]] static int PageIndex(std::string_view name);

 protected:
  void onCreate() override { AddEvent(); }
  void onDestroy() override { RemoveEvent(); }

 private:
  void CloseCurrent(std::string_view current, std::string_view requested);
  void Open(int index);
  [[nodiscard]] std::string_view NameOf(const engine::ui::CanvasGroup* group) const;

  engine::Tween pending_;
};
