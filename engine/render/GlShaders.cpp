/*
 * Builds the GLSL source of the mesh and UI programs as strings, without calling GL. A result is
 * the dialect's header, then for mesh fragment shaders the feature defines, then a shared body.
 * The outputs of a vertex body must match the inputs of its fragment body, and the attribute
 * locations and uniform names must match what GlesRenderer sets.
 */
#include "engine/render/GlShaders.h"

namespace engine::render {
namespace {

// GLSL wants the version line first and the raw bodies open with a newline, so this text goes
// before everything else. ES fragment shaders have no default float precision.
std::string header(GlDialect dialect) {
  return dialect == GlDialect::Es300 ? "#version 300 es\nprecision highp float;\nprecision mediump sampler2D;\n"
                                     : "#version 330 core\n";
}

constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uView;
uniform mat4 uProjection;
uniform vec4 uMainTexST;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out float vDepth;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vec4 view = uView * world;
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv * uMainTexST.xy + uMainTexST.zw;
  vColor = aColor;
  vDepth = view.z;
  gl_Position = uProjection * view;
}
)";

// uFogMode holds FogMode's numeric value. Linear fog from 0 to 300 at depth 75 gives (300 - 75) /
// 300 = 0.75, so three quarters of the surface colour stay. Emission is added after lighting, so
// shade does not dim it, but fog does.
constexpr const char* kMeshFragment = R"(
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in float vDepth;
uniform sampler2D uMainTex;
uniform vec4 uColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uEmission;
uniform int uFogMode;
uniform vec4 uFogColor;
uniform vec3 uFogParams;
out vec4 fragColor;
void main() {
  vec4 color = texture(uMainTex, vUv) * uColor;
#ifdef USE_VERTEX_COLOR
  color *= vColor;
#endif
#ifdef USE_LIGHT
  float diffuse = max(dot(normalize(vNormal), -uLightDirection), 0.0);
  color.rgb *= uAmbient + uLightColor * diffuse;
#endif
#ifdef USE_EMISSION
  color.rgb += uEmission;
#endif
  float fog = 1.0;
  if (uFogMode == 1) fog = clamp((uFogParams.z - vDepth) / max(uFogParams.z - uFogParams.y, 1e-4), 0.0, 1.0);
  else if (uFogMode == 2) fog = exp(-uFogParams.x * vDepth);
  else if (uFogMode == 3) fog = exp(-(uFogParams.x * vDepth) * (uFogParams.x * vDepth));
  color.rgb = mix(uFogColor.rgb, color.rgb, clamp(fog, 0.0, 1.0));
  fragColor = color;
}
)";

// Pixels become clip space: x = 480 on a screen 1920 wide gives 480 / 1920 * 2 - 1 = -0.5.
constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uMainTex;
out vec4 fragColor;
void main() { fragColor = texture(uMainTex, vUv) * vColor; }
)";

}  // namespace

std::string meshVertexShader(GlDialect dialect) { return header(dialect) + kMeshVertex; }

// Unlit and Transparent get the same source; blending is GL state set by the renderer, not part of
// the shader.
std::string meshFragmentShader(GlDialect dialect, ShaderId shader) {
  std::string defines;
  switch (shader) {
    case ShaderId::Lit: defines = "#define USE_LIGHT\n"; break;
    case ShaderId::Emissive: defines = "#define USE_LIGHT\n#define USE_EMISSION\n"; break;
    case ShaderId::VertexColor:
    case ShaderId::Ui: defines = "#define USE_VERTEX_COLOR\n"; break;
    case ShaderId::Unlit:
    case ShaderId::Transparent: break;
  }
  return header(dialect) + defines + kMeshFragment;
}

std::string uiVertexShader(GlDialect dialect) { return header(dialect) + kUiVertex; }
std::string uiFragmentShader(GlDialect dialect) { return header(dialect) + kUiFragment; }

}  // namespace engine::render
