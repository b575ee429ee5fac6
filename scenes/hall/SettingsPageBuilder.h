#pragma once
// The settings page's contents: the rows (calibration, steering sensitivity, the four switches,
// the language dropdown, rating) in a scroll view, and the three sub-pages they open.
namespace engine {
class SceneObject;
namespace ui {
class Image;
}
}  // namespace engine

namespace scenes {
struct UiBuilder;
}

namespace scenes::hall {

void buildSettingsPage(const UiBuilder& b, engine::SceneObject& page, engine::ui::Image& setBg);

}  // namespace scenes::hall
