/*
 * Stores a material's shader, queue and named properties, and answers lookups with a fallback when
 * a name is unset. Floats, colours and texture slots live in separate maps, so one name can exist
 * in each of them. Setters create or overwrite entries, while getters leave the maps unchanged.
 * The shader picks the starting queue, which in turn decides whether isTransparent() holds.
 */
#include "engine/render/Material.h"

namespace engine::render {
namespace {

// Transparent (3000) lies above LastOpaque (2500), so these two shaders start out blended; the
// others start at 2000.
int defaultQueue(ShaderId shader) {
  return shader == ShaderId::Transparent || shader == ShaderId::Ui ? queue::Transparent : queue::Geometry;
}

// The maps compare with std::less<>, so find takes the string_view without building a std::string.
template <class Map, class T>
T lookup(const Map& map, std::string_view name, T fallback) {
  const auto it = map.find(name);
  return it == map.end() ? fallback : it->second;
}

}  // namespace

std::string_view shaderName(ShaderId shader) {
  switch (shader) {
    case ShaderId::Unlit: return "Unlit";
    case ShaderId::Lit: return "Lit";
    case ShaderId::Emissive: return "Emissive";
    case ShaderId::Transparent: return "Transparent";
    case ShaderId::VertexColor: return "VertexColor";
    case ShaderId::Ui: return "Ui";
  }
  return "Unknown";
}

Material::Material(ShaderId shader, std::string name)
    : id_(newResourceId()), name_(std::move(name)), shader_(shader), renderQueue_(defaultQueue(shader)) {}

// Copies everything but the id, which is drawn fresh so that two live materials do not share one.
Material::Material(const Material& other)
    : id_(newResourceId()),
      name_(other.name_),
      shader_(other.shader_),
      renderQueue_(other.renderQueue_),
      floats_(other.floats_),
      colors_(other.colors_),
      textures_(other.textures_) {}

// Takes over the other's contents but keeps this material's own id. The copy is finished before
// anything here changes, so an exception while copying leaves this object intact.
Material& Material::operator=(const Material& other) {
  if (this != &other) {
    Material copy(other);
    copy.id_ = id_;
    *this = std::move(copy);
  }
  return *this;
}

// Call setRenderQueue after this, not before: a queue of 3000 set earlier falls back to 2000 when
// the shader becomes Lit.
void Material::setShader(ShaderId shader) {
  shader_ = shader;
  renderQueue_ = defaultQueue(shader);
}

void Material::setFloat(std::string_view name, float value) { floats_.insert_or_assign(std::string(name), value); }
float Material::getFloat(std::string_view name, float fallback) const { return lookup(floats_, name, fallback); }
void Material::setColor(std::string_view name, Color value) { colors_.insert_or_assign(std::string(name), value); }
Color Material::getColor(std::string_view name, Color fallback) const { return lookup(colors_, name, fallback); }

// Adds a default slot on first use, so offset, scale and texture can be set in any order. Setting
// just an offset is enough for hasProperty to return true.
TextureSlot& Material::slot(std::string_view name) {
  auto it = textures_.find(name);
  if (it == textures_.end()) it = textures_.emplace(std::string(name), TextureSlot{}).first;
  return it->second;
}

void Material::setTexture(std::string_view name, TextureRef texture) { slot(name).texture = std::move(texture); }
TextureRef Material::getTexture(std::string_view name) const {
  const auto it = textures_.find(name);
  return it == textures_.end() ? TextureRef{} : it->second.texture;
}
void Material::setTextureOffset(std::string_view name, glm::vec2 offset) { slot(name).offset = offset; }
void Material::setTextureScale(std::string_view name, glm::vec2 scale) { slot(name).scale = scale; }
glm::vec2 Material::getTextureOffset(std::string_view name) const {
  const auto it = textures_.find(name);
  return it == textures_.end() ? glm::vec2(0.0f) : it->second.offset;
}
glm::vec2 Material::getTextureScale(std::string_view name) const {
  const auto it = textures_.find(name);
  // An unset scale reads as 1, not 0, which leaves texture coordinates unchanged.
  return it == textures_.end() ? glm::vec2(1.0f) : it->second.scale;
}

bool Material::hasProperty(std::string_view name) const {
  return floats_.contains(name) || colors_.contains(name) || textures_.contains(name);
}

}  // namespace engine::render
