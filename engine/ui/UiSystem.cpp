/*
 * Places, lays out and then feeds or draws the canvases of one World. Each stage gathers the
 * canvases afresh into the shared canvases_ list and lays them out before events are processed or
 * batches are built, so both work on current rectangles.
 */
#include "engine/ui/UiSystem.h"

#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutPass.h"

namespace engine::ui {

UiSystem::UiSystem(World& world, input::Input& input) : world_(world), input_(input), events_(world) {}

void UiSystem::processInput() {
  layout();
  events_.process(input_);
}

void UiSystem::layout() {
  world_.collect(canvases_);
  layout(canvases_);
}

void UiSystem::layout(const std::vector<Canvas*>& canvases) {
  const glm::vec2 screen(input_.windowSize());
  for (Canvas* c : canvases) {
    // Canvases that are inactive or not root get neither a screen size nor a pass of their own.
    if (!c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
    c->setScreenSize(screen);
    LayoutPass::run(*c);
  }
}

UiBatchStats UiSystem::render(std::vector<render::UiBatch>& out) {
  world_.collect(canvases_);
  layout(canvases_);
  return batcher_.build(canvases_, out);
}

UiBatchStats UiSystem::renderReusing(std::vector<render::UiBatch>& out) {
  world_.collect(canvases_);
  layout(canvases_);
  return batcher_.buildReusing(canvases_, out);
}

}  // namespace engine::ui
