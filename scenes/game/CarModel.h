#pragma once
// A car model from its generated description (boxes, wedges and wheels with named materials),
// built as meshes under `parent`. A part with missing or mistyped fields is logged and left
// out; a description that is not an object builds nothing (nullptr).
#include <nlohmann/json_fwd.hpp>

#include <string>

namespace engine {
class SceneObject;
}

namespace scenes::game {

engine::SceneObject* buildCarModel(const nlohmann::json& model, engine::SceneObject& parent);

}  // namespace scenes::game
