#pragma once
// The controls of the steering slider, shared by the hall's sensitivity dialog and the run's
// steering page: under `bg` its title, the presets "Btn/low", "Btn/middle", "Btn/high" with
// their check marks "Cs", "Cs1", "Cs2", the slider "value" with its label "valueText" and the
// confirm "Comfirm", all handed to `dialog`.
class SteeringSlider;
namespace engine {
class SceneObject;
}

namespace scenes {

struct UiBuilder;

void buildSteeringControls(const UiBuilder& b, engine::SceneObject& bg, SteeringSlider& dialog);

}  // namespace scenes
