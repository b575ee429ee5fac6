#pragma once
// One frame for a Renderer: cameras, light, fog, the 3D draw items and the UI batches.
// The scene layer fills this each frame; the renderer keeps nothing of it but GPU caches.
#include "engine/render/CameraView.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Rect.h"
#include "engine/render/TextureRef.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace engine::render {

struct DirectionalLight {
  glm::vec3 direction{0.3f, -1.0f, 0.5f};  // the way the light travels
  Color color = Color::white();
  float intensity = 1.0f;
  bool enabled = true;
};

enum class FogMode { Off, Linear, Exponential, ExponentialSquared };

struct Fog {
  FogMode mode = FogMode::Off;
  Color color{0.5f, 0.5f, 0.5f, 1.0f};
  float density = 0.01f;  // exponential modes
  float start = 0.0f;     // linear mode, view distance
  float end = 300.0f;
};

struct Sphere {
  glm::vec3 center{0.0f};
  float radius = 0.0f;
};

// One submesh of one mesh with one material; each is one draw call.
struct DrawItem {
  std::shared_ptr<const Mesh> mesh;
  std::shared_ptr<const Material> material;
  int submesh = 0;
  glm::mat4 model{1.0f};
  int layer = 0;          // 0..31, tested against the camera's culling mask
  int sortingOrder = 0;   // within a render queue, lower draws first
  // The mesh's bounds around `model` as worldSphere() gives them, set by a filler that keeps
  // them between frames; empty, the draw list works them out every frame.
  std::optional<Sphere> worldBounds;
};

struct UiVertex {
  glm::vec2 position{0.0f};  // screen pixels, origin bottom-left
  glm::vec2 uv{0.0f};
  Color32 color;
};

// Triangles drawn over everything in submission order, one draw call per batch.
struct UiBatch {
  std::vector<UiVertex> vertices;
  std::vector<std::uint32_t> indices;  // empty: every three vertices are a triangle
  TextureRef texture;                  // empty: white
  std::optional<Rect> clip;            // screen pixels; drawing outside it is dropped
};

struct FrameDescription {
  std::vector<CameraView> cameras;
  DirectionalLight light;
  Color ambient{0.4f, 0.4f, 0.4f, 1.0f};
  Fog fog;
  std::vector<DrawItem> items;
  std::vector<UiBatch> ui;
};

struct FrameStats {
  int cameras = 0;
  int drawCalls = 0;     // 3D items drawn plus non-empty UI batches
  int uiBatches = 0;
  int culled = 0;        // items a camera skipped: mask, frustum or bad data
  int materialChanges = 0;
  std::size_t triangles = 0;
};

}  // namespace engine::render
