#pragma once
// GLSL for the GL backend, written once for OpenGL ES 3.0; on desktop GL 3.3 core only the
// version line changes.
#include "engine/render/Material.h"

#include <string>

namespace engine::render {

enum class GlDialect { Es300, Core330 };

[[nodiscard]] std::string meshVertexShader(GlDialect dialect);
[[nodiscard]] std::string meshFragmentShader(GlDialect dialect, ShaderId shader);
[[nodiscard]] std::string uiVertexShader(GlDialect dialect);
[[nodiscard]] std::string uiFragmentShader(GlDialect dialect);

}  // namespace engine::render
