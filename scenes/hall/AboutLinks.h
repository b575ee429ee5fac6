#pragma once
// The terms-of-service and privacy-policy links (platform/AboutAs.h) as a row of two text
// buttons, "serviceT" and "privacyP", for the page that shows them.
#include <glm/vec2.hpp>

namespace engine {
class SceneObject;
}

namespace Vantor {
class AboutAs;
}

namespace scenes {
struct UiBuilder;
}

namespace scenes::hall {

Vantor::AboutAs& buildAboutLinks(const UiBuilder& b, engine::SceneObject& parent, glm::vec2 centre);

}  // namespace scenes::hall
