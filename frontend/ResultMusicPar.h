#pragma once
// Marks the parent of the result screen's song rows; it has no behaviour of its own.
#include "engine/scene/Behaviour.h"

class ResultMusicPar : public engine::Behaviour {};
