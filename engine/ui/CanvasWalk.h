#pragma once
// The graphics a canvas draws, in drawing order: a pre-order walk over its active objects.
// A nested canvas that overrides sorting is drawn on its own and is not entered. Each
// graphic's depth is set to its place in the walk; graphics not reached keep theirs.
#include <vector>

namespace engine::ui {

class Canvas;
class Graphic;

void collectGraphics(Canvas& canvas, std::vector<Graphic*>& out);

}  // namespace engine::ui
