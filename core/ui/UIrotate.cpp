/*
 * Turns in local space, so tilted parents keep the spin in-plane.
 */
#include "core/ui/UIrotate.h"

#include "engine/scene/Transform.h"

void UIrotate::onUpdate() { transform().rotate({0.0f, 0.0f, 1.0f}, engine::Space::Self); }
