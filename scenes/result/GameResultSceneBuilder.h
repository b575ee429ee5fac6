#pragma once
// "GameResult": the result screen of a finished run.
namespace engine {
class World;
}

namespace scenes {

void buildGameResult(engine::World& world);

}  // namespace scenes
