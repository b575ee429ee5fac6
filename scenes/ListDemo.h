#pragma once
// "ListDemo": a recycling UIList of 200 localised rows and a button that switches the UI
// between Chinese and English, reached with --scene ListDemo. Row i shows its number and the
// text of the language key listDemoKeys()[i % size]; the screenshot test photographs it.
#include "core/SetTextStr.h"
#include "core/ui/UIComponent.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <span>
#include <string_view>

namespace engine {
class World;
}

namespace scenes {

inline constexpr int kListDemoRowCount = 200;
inline constexpr std::string_view kListDemoRowTemplate = "Prefabs/listDemoRow";
inline constexpr std::string_view kListDemoLanguageButton = "LanguageButton";

// One row cell: its fill callback writes the number and the label's key.
class ListDemoRow : public UIComponent {
 public:
  engine::Ref<engine::ui::Image> background;
  engine::Ref<engine::ui::Text> number;
  engine::Ref<SetTextStr> label;
};

// The "language" table keys the rows cycle through.
[[nodiscard]] std::span<const std::string_view> listDemoKeys();

void registerListDemo(engine::World& world);

}  // namespace scenes
