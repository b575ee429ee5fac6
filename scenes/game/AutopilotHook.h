#pragma once
// --autoplay: a kept object whose autopilot feeds its drags to the application's input stage.
namespace engine {
class Application;
}

namespace scenes::game {

void installAutopilot(engine::Application& app);

}  // namespace scenes::game
