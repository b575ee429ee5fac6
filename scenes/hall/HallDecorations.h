#pragma once
// The hall's motion and idle decorations. The song page: the tab bar slides in by its edges and
// the song list sideways each time the page opens (and out when it closes), a light runs round
// the search button; across its top sit the coin counter (it slides in, its coin shines), the
// bonus readout, a disc with turning rings and a glow, a note that flies across the title, and
// the title's colour sweep with its flickering underline. The tab bar: every tab icon glows, and
// the shop tab's two sparks breathe while its flashes show them. The settings page: the
// publisher lines.
#include <glm/vec2.hpp>

namespace engine {
class SceneObject;
}
namespace engine::ui {
class Text;
}

namespace scenes {
struct UiBuilder;
}

namespace scenes::hall {

struct MusicPageMotion {
  engine::SceneObject& tabBar;     // "LevelChoose", 1000 wide, centred
  engine::SceneObject& list;       // the list window
  engine::SceneObject& searchBtn;  // "BtnSeach"
};

void addMusicPageMotion(const MusicPageMotion& page);
// The top of the song page: the coin counter, the bonus readout, the ring disc, the flying note
// and the title's effects, with what sets them going on each opening.
void addMusicPageDecorations(UiBuilder& b, engine::SceneObject& page, engine::ui::Text& title);
// Makes `spark` (an image) breathe for as long as it lives.
void addBreathingLight(engine::SceneObject& spark);
// A glow that swells and fades behind a tab icon; built before the icon so it lies under it.
void addTabGlow(UiBuilder& b, engine::SceneObject& tab, glm::vec2 centre);
// The publisher lines (logo, registration number, rights holder) of the shown variant.
void addPublisherLines(UiBuilder& b, engine::SceneObject& page, glm::vec2 centre);

}  // namespace scenes::hall
