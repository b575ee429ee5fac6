#pragma once
// The listeners a model object tells of its changes (the run's hits, the car's death), so its
// views subscribe instead of being called by name. A listener added with an owner is dropped
// once that owner is destroyed.
#include "engine/ui/UiEvent.h"

template <class... Args>
using CallbackList = engine::ui::UiEvent<Args...>;
