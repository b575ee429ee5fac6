#pragma once
// The hall's search page: while open it hides the song list page and lists the catalogue's
// songs whose name or singer holds the typed text (case-blind); empty text lists every song in
// play order.
#include "engine/render/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "frontend/LittleItem.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {
class Button;
class InputField;
}  // namespace engine::ui
class MusicCenter;
class UIList;

class SeachPage : public engine::Behaviour {
 public:
  // Set by the scene.
  engine::Ref<engine::ui::Button> clear;
  engine::Ref<engine::ui::InputField> field;  // "InputField"
  engine::Ref<UIList> seachContent;           // the result list, on an object tagged "search"
  engine::Ref<engine::ui::Button> btnClose;
  LittleItem::Looks loveStyle{};
  LittleItem::Looks starStyle{};
  engine::Color lgChoose{};

  std::vector<std::string> ids;

  [[nodiscard]] UIList* UiList() { return seachContent.get(); }
  void OnStrChange(const std::string& text);
  void OnClear();
  void OnShowHot();
  void InitList(std::vector<std::string> list);
  void OnListRefresh(int index, LittleItem& row);
  void OnCloseThePage();

  // The catalogue ids, in catalogue order, whose name or singer holds `text`.
  [[nodiscard]] static std::vector<std::string> Matches(const MusicCenter& music, std::string_view text);

 protected:
  void onStart() override;
  void onEnable() override;
};
