#pragma once
// A World with input, a UI system and one 540×960 canvas (1080×1920 canvas units, so one
// screen pixel is two canvas units), stepped by the frame loop with scripted input.
#include "support/WorldFixture.h"

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"

#include <string>
#include <vector>

namespace testing_support {

class UiFixture : public WorldFixture {
 protected:
  engine::input::Input input;
  engine::input::ScriptedInput script{{540, 960}};
  engine::ui::UiSystem ui{world, input};
  std::vector<engine::render::UiBatch> batches;
  engine::ui::UiBatchStats stats;
  engine::SceneObject& canvas = makeCanvas();

  UiFixture() {
    loop.stages().input = [this] {
      input.beginFrame(script.next());
      ui.processInput();
    };
    loop.stages().render = [this] {
      batches.clear();
      stats = ui.render(batches);
    };
  }

  engine::SceneObject& makeCanvas() {
    engine::SceneObject& c = engine::ui::createCanvas(world);
    c.addComponent<engine::ui::GraphicRaycaster>();
    return c;
  }

  // An element under `parent` placed by its centre in the parent's space (canvas units).
  engine::SceneObject& element(const std::string& name, engine::SceneObject& parent, glm::vec2 centre, glm::vec2 size) {
    engine::SceneObject& o = engine::ui::createElement(world, name, parent);
    engine::ui::rectOf(o).set({.5f, .5f}, {.5f, .5f}, {.5f, .5f}, centre, size);
    return o;
  }
  engine::ui::Image& image(const std::string& name, engine::SceneObject& parent, glm::vec2 centre, glm::vec2 size) {
    return element(name, parent, centre, size).addComponent<engine::ui::Image>();
  }
  // Canvas units relative to the canvas centre, as a screen point.
  static glm::vec2 screen(glm::vec2 canvasUnits) { return glm::vec2(270, 480) + canvasUnits * 0.5f; }
  void tap(glm::vec2 canvasUnits) {
    script.tap(screen(canvasUnits));
    frame(3);
  }
};

}  // namespace testing_support
