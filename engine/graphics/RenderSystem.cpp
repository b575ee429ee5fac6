#include "engine/graphics/RenderSystem.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/StableInsertionSort.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/MeshRendererPrefetch.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/graphics/TextMesh.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <array>
#include <map>

namespace engine {

RenderSystem::RenderSystem(World& world, std::unique_ptr<render::Renderer> renderer)
    : world_(world), renderer_(std::move(renderer)) {
  particleMaterial_ = std::make_shared<render::Material>(render::ShaderId::VertexColor, "particles");
  particleMaterial_->setRenderQueue(render::queue::Transparent);
}

RenderSystem& RenderSystem::of(World& world) {
  if (RenderSystem* existing = world.service<RenderSystem>()) return *existing;
  return world.addService<RenderSystem>(world, std::make_unique<render::NullRenderer>());
}

namespace {

// Sets a kept item's pointer only when it changed: a scene that stands still then touches no
// reference count (a shared mesh's count is one contended word for every item that draws it).
template <class To, class From>
void share(std::shared_ptr<To>& to, const std::shared_ptr<From>& from) {
  if (to != from) to = from;
}

// Widens [lo, hi] by `p` with glm::min/max, as MeshData::recalculateBounds does, so bounds
// grown while the quads are written equal those of a second pass over the vertices.
void widen(glm::vec3& lo, glm::vec3& hi, const glm::vec3& p) {
  lo = glm::min(lo, p);
  hi = glm::max(hi, p);
}

// Grows `buffer` to `size` elements; a larger one keeps its size (and its contents, to be
// overwritten).
template <class T>
void atLeast(std::vector<T>& buffer, std::size_t size) {
  if (buffer.size() < size) buffer.resize(size);
}

// A particle's quad, facing the camera.
std::array<glm::vec3, 4> cornersOf(const Particle& p, const glm::vec3& right, const glm::vec3& up) {
  const glm::vec3 r = right * (p.size * 0.5f);
  const glm::vec3 u = up * (p.size * 0.5f);
  return {p.position - r - u, p.position - r + u, p.position + r + u, p.position + r - u};
}

}  // namespace

// One camera-facing quad per particle: four corners, two triangles, written in place after the
// layer's quads so far. The buffers keep last frame's size (see startParticleLayer), so only
// growth past it is value-initialised; the layer's bounds grow with every corner.
void RenderSystem::appendBillboards(const std::vector<Particle>& particles, const glm::vec3& right,
                                    const glm::vec3& up, ParticleLayer& layer) {
  MeshData& data = layer.data;
  const std::size_t firstQuad = layer.quads;
  const std::size_t firstVertex = 4 * firstQuad;
  layer.quads += particles.size();
  const std::size_t vertices = 4 * layer.quads;
  atLeast(data.positions, vertices);
  atLeast(data.uvs, vertices);
  atLeast(data.colors, vertices);
  atLeast(data.submeshes[0], 6 * layer.quads);
  glm::vec3* position = data.positions.data() + firstVertex;
  glm::vec2* uv = data.uvs.data() + firstVertex;
  Color32* color = data.colors.data() + firstVertex;
  std::uint32_t* index = data.submeshes[0].data() + 6 * firstQuad;
  auto base = static_cast<std::uint32_t>(firstVertex);
  if (firstVertex == 0 && !particles.empty()) layer.lo = layer.hi = cornersOf(particles.front(), right, up)[0];
  glm::vec3 lo = layer.lo;
  glm::vec3 hi = layer.hi;
  for (const Particle& p : particles) {
    for (const glm::vec3& corner : cornersOf(p, right, up)) {
      *position++ = corner;
      widen(lo, hi, corner);
    }
    *uv++ = {0, 0};
    *uv++ = {0, 1};
    *uv++ = {1, 1};
    *uv++ = {1, 0};
    const Color32 tint = p.color.to32();
    for (int corner = 0; corner < 4; ++corner) *color++ = tint;
    for (const std::uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) *index++ = base + corner;
    base += 4;
  }
  layer.lo = lo;
  layer.hi = hi;
}

// A layer's buffers are last frame's, handed back by its mesh: they keep their size while the
// frame's quads are written over them, and are cut to the quads written before they go back.
void RenderSystem::startParticleLayer(ParticleLayer& layer) {
  layer.quads = 0;
  MeshData& data = layer.data;
  data.name = "particles";
  data.normals.clear();
  data.submeshes.resize(1);
}

void RenderSystem::finishParticleLayer(ParticleLayer& layer) {
  MeshData& data = layer.data;
  const std::size_t vertices = 4 * layer.quads;
  data.positions.resize(vertices);
  data.uvs.resize(vertices);
  data.colors.resize(vertices);
  data.submeshes[0].resize(6 * layer.quads);
  data.bounds = Bounds::fromMinMax(layer.lo, layer.hi);
}

void RenderSystem::gather() {
  frame_.cameras.clear();
  // Last frame's items are overwritten in place (see share) and the rest dropped at the end.
  itemCount_ = 0;
  frame_.fog = fog;
  frame_.ambient = ambient;
  frame_.light = {};
  frame_.light.enabled = false;

  const Camera* billboardCamera = nullptr;
  for (Camera* camera : world_.view<Camera>()) {
    if (!camera->isActiveAndEnabled()) continue;
    frame_.cameras.push_back(camera->view());
    if (!billboardCamera || camera->object().compareTag("MainCamera")) billboardCamera = camera;
  }
  for (const Light* light : world_.view<Light>()) {
    if (!light->isActiveAndEnabled()) continue;
    frame_.light = {light->transform().forward(), light->color, light->intensity, true};
    break;
  }
  for (SpriteRenderer* sprite : world_.view<SpriteRenderer>()) {
    if (!sprite->isActiveAndEnabled()) continue;
    std::shared_ptr<const render::Mesh> quad = sprite->mesh();
    if (!quad) continue;
    render::DrawItem& item = nextItem();
    share(item.mesh, quad);
    share(item.material, sprite->material());
    item.submesh = 0;
    item.model = sprite->transform().localToWorld();
    item.worldBounds.reset();
    item.layer = sprite->object().layer();
    item.sortingOrder = sprite->sortingOrder;
  }
  for (TextMesh* label : world_.view<TextMesh>()) {
    if (!label->isActiveAndEnabled()) continue;
    std::shared_ptr<const render::Mesh> glyphs = label->mesh();
    if (!glyphs) continue;
    for (size_t page = 0; page < glyphs->data().submeshes.size() && page < label->materials().size(); ++page) {
      if (glyphs->data().submeshes[page].empty()) continue;
      render::DrawItem& item = nextItem();
      share(item.mesh, glyphs);
      share(item.material, label->materials()[page]);
      item.submesh = static_cast<int>(page);
      item.model = label->transform().localToWorld();
      item.worldBounds.reset();
      item.layer = label->object().layer();
      item.sortingOrder = label->sortingOrder;
    }
  }
  const std::uint64_t frameCount = world_.time().frameCount();
  const ComponentIndex::View<MeshRenderer> meshRenderers = world_.view<MeshRenderer>();
  MeshRendererPrefetch prefetch(meshRenderers);
  for (MeshRenderer* renderer : meshRenderers) {
    prefetch.next();
    if (!renderer->isActiveAndEnabled()) continue;
    renderer->gatheredInFrame_ = frameCount;
    if (!renderer->mesh || renderer->materials.empty()) continue;
    const render::Mesh& mesh = *renderer->mesh;
    const size_t submeshes = std::max<size_t>(1, mesh.data().submeshes.size());
    const size_t lastMaterial = renderer->materials.size() - 1;
    const SceneObject& object = renderer->object();
    const Transform& transform = object.transform();
    const std::uint32_t worldVersion = transform.worldVersion();  // brings the matrix up to date
    const glm::mat4& model = transform.localToWorld();
    const render::Sphere& bounds = renderer->worldBounds(worldVersion, model);
    const int layer = object.layer();
    for (size_t s = 0; s < submeshes; ++s) {
      render::DrawItem& item = nextItem(renderer);
      share(item.mesh, renderer->mesh);
      share(item.material, renderer->materials[std::min(s, lastMaterial)]);
      item.submesh = static_cast<int>(s);
      item.model = model;
      item.worldBounds = bounds;
      item.layer = layer;
      item.sortingOrder = renderer->sortingOrder;
    }
  }

  // Particles: one camera-facing quad each, in one mesh per layer and frame, so a camera that
  // draws only some layers (a view rendered to a texture) gets only their particles.
  if (billboardCamera) {
    const glm::quat facing = billboardCamera->transform().rotation();
    const glm::vec3 right = facing * glm::vec3(1, 0, 0);
    const glm::vec3 up = facing * glm::vec3(0, 1, 0);
    // A frame allocates only when a layer has more particles than the frames before.
    for (auto& [layer, kept] : particleLayers_) startParticleLayer(kept);
    for (const ParticleSystem* system : world_.view<ParticleSystem>()) {
      if (!system->isActiveAndEnabled() || system->particles().empty()) continue;
      const auto [found, added] = particleLayers_.try_emplace(system->object().layer());
      if (added) startParticleLayer(found->second);
      appendBillboards(system->particles(), right, up, found->second);
    }
    for (auto& [layer, kept] : particleLayers_) {
      if (kept.quads == 0) continue;
      finishParticleLayer(kept);
      if (!kept.mesh) kept.mesh = std::make_shared<render::Mesh>();
      kept.mesh->swapData(kept.data);
      render::DrawItem& item = nextItem();
      share(item.mesh, kept.mesh);
      share(item.material, particleMaterial_);
      item.submesh = 0;
      item.model = glm::mat4(1.0f);
      item.worldBounds.reset();
      item.layer = layer;
      item.sortingOrder = 0;
    }
  }
  frame_.items.resize(itemCount_);
  itemOwners_.resize(itemCount_);
  // By depth, ties in submission order.
  stableInsertionSort(frame_.cameras.begin(), frame_.cameras.end(),
                      [](const render::CameraView& a, const render::CameraView& b) { return a.depth < b.depth; });
}

void RenderSystem::renderFrame(std::vector<render::UiBatch> overlay) {
  gather();
  // The UI source overwrites last frame's batches in place, so an unchanged UI does not allocate.
  if (uiSource_) {
    uiSource_(frame_.ui);
  } else {
    frame_.ui.clear();
  }
  for (auto& batch : overlay) frame_.ui.push_back(std::move(batch));
  renderer_->render(frame_);
  noteDrawnRenderers();
}

void RenderSystem::addItem() {
  frame_.items.emplace_back();
  itemOwners_.push_back(nullptr);
}

void RenderSystem::noteDrawnRenderers() {
  const std::uint64_t frameCount = world_.time().frameCount();
  for (const std::uint32_t index : renderer_->drawnSet()) {
    if (index >= itemOwners_.size()) continue;
    if (MeshRenderer* owner = itemOwners_[index]) owner->drawnInFrame_ = frameCount;
  }
}

}  // namespace engine
