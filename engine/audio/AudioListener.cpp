/*
 * Each late update passes this object's transform position to the mixer of its world's
 * AudioSystem.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {

void AudioListener::onLateUpdate() { AudioSystem::of(world()).mixer().setListenerPosition(transform().position()); }

}  // namespace engine
