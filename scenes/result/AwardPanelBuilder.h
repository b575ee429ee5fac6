#pragma once
// The result screen's award panel and its card template "Prefabs/awardItem".
namespace engine {
class SceneObject;
class World;
}  // namespace engine

class AwardPanel;

namespace scenes {

struct UiBuilder;

// The card: face down (its back "NoClick" over a hidden face), an icon and a name for when it
// turns, and its sparks "dian". Registered once per world.
void registerAwardCardTemplate(engine::World& world);

// The panel over the whole screen, closed until a completed gift bar opens it: the best reward
// on show at the top, the tip, a 3 × 3 grid "AwardParent" for the cards and the pick button.
AwardPanel& buildAwardPanel(UiBuilder& b, engine::SceneObject& canvas);

}  // namespace scenes
