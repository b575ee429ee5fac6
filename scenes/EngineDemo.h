#pragma once
// "EngineDemo": a lit road scene with blocks and a UI panel, reached with --scene EngineDemo.
// It shows what the engine draws and is what the screenshot test photographs.
namespace engine {
class World;
}

namespace scenes {

void registerEngineDemo(engine::World& world);

}  // namespace scenes
