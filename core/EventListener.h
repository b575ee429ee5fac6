#pragma once
// One listener of the event bus: a method of a live object, called with the payload, matched by
// object and method and never called once its object is gone (core/BoundMethod.h).
#include "core/BoundMethod.h"
#include "core/EventPayload.h"

using EventListener = core::BoundMethod<const EventPayload&>;
