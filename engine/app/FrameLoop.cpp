/*
 * Runs one frame in a fixed order: input and physics come before updates, and rendering follows
 * tweens so it shows their results; unset stages are skipped.
 */
#include "engine/app/FrameLoop.h"

namespace engine {

void FrameLoop::runFrame(double realDelta) {
  world_.time().beginFrame(realDelta);
  if (stages_.input) stages_.input();
  world_.mainThread().drain();
  world_.runStarts();
  if (stages_.physics) stages_.physics();
  world_.runUpdates();
  world_.runRoutines();
  world_.runInvocations();
  world_.runLateUpdates();
  world_.runTweens();
  if (stages_.render) stages_.render();
  if (stages_.audio) stages_.audio();
  world_.runEndOfFrame();
}

}  // namespace engine
