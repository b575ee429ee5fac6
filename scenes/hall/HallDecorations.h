#pragma once
// The song page's motion and idle lights: the tab bar slides in by its edges and the song list
// sideways each time the page opens (and out when it closes), a light runs round the search
// button, and the shop tab's two sparks breathe.
namespace engine {
class SceneObject;
}

namespace scenes::hall {

struct MusicPageMotion {
  engine::SceneObject& tabBar;     // "LevelChoose", 1000 wide, centred
  engine::SceneObject& list;       // the list window
  engine::SceneObject& searchBtn;  // "BtnSeach"
};

void addMusicPageMotion(const MusicPageMotion& page);
// Makes `spark` (an image) breathe for as long as it lives.
void addBreathingLight(engine::SceneObject& spark);

}  // namespace scenes::hall
