#pragma once
// --autoplay: the hall's step of the autopilot, on a kept object of its own.
namespace engine {
class Application;
}

namespace scenes::hall {

void installHallAutopilot(engine::Application& app);

}  // namespace scenes::hall
