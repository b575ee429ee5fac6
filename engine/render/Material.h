#pragma once
// A shader choice plus named properties. The shaders read these names:
//   "_Color"         colour  tint (all shaders)
//   "_MainTex"       texture base map, with its offset/scale (all shaders)
//   "_EmissionColor" colour  added light (Emissive)
//   "_Glow"          float   strength of the emission (Emissive, default 1)
// Other names are kept for game code to read back. A copied material is a new material
// with its own id, like an instance made from a shared one.
#include "engine/render/Color.h"
#include "engine/render/ResourceId.h"
#include "engine/render/TextureRef.h"

#include <glm/vec2.hpp>

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine::render {

enum class ShaderId {
  Unlit,        // texture * colour
  Lit,          // one directional light + ambient
  Emissive,     // lit plus "_EmissionColor" * "_Glow"
  Transparent,  // unlit, alpha blended
  VertexColor,  // unlit, texture * colour * vertex colour
  Ui,           // like VertexColor, alpha blended, no depth (also used for 3D text)
};

[[nodiscard]] std::string_view shaderName(ShaderId shader);

namespace queue {
inline constexpr int Background = 1000;
inline constexpr int Geometry = 2000;
inline constexpr int AlphaTest = 2450;
inline constexpr int Transparent = 3000;
inline constexpr int Overlay = 4000;
// Items in queues above this are blended and drawn back to front.
inline constexpr int LastOpaque = 2500;
}  // namespace queue

struct TextureSlot {
  TextureRef texture;
  glm::vec2 offset{0.0f};
  glm::vec2 scale{1.0f};
};

class Material {
 public:
  explicit Material(ShaderId shader = ShaderId::Unlit, std::string name = {});
  Material(const Material& other);
  Material& operator=(const Material& other);
  Material(Material&&) noexcept = default;
  Material& operator=(Material&&) noexcept = default;

  [[nodiscard]] ResourceId id() const { return id_; }
  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] ShaderId shader() const { return shader_; }
  // Changing the shader resets the queue to that shader's default.
  void setShader(ShaderId shader);

  [[nodiscard]] int renderQueue() const { return renderQueue_; }
  void setRenderQueue(int queue) { renderQueue_ = queue; }
  [[nodiscard]] bool isTransparent() const { return renderQueue_ > queue::LastOpaque; }

  void setFloat(std::string_view name, float value);
  [[nodiscard]] float getFloat(std::string_view name, float fallback = 0.0f) const;
  void setColor(std::string_view name, Color value);
  [[nodiscard]] Color getColor(std::string_view name, Color fallback = Color::white()) const;
  void setTexture(std::string_view name, TextureRef texture);
  [[nodiscard]] TextureRef getTexture(std::string_view name) const;
  void setTextureOffset(std::string_view name, glm::vec2 offset);
  void setTextureScale(std::string_view name, glm::vec2 scale);
  [[nodiscard]] glm::vec2 getTextureOffset(std::string_view name) const;
  [[nodiscard]] glm::vec2 getTextureScale(std::string_view name) const;
  [[nodiscard]] bool hasProperty(std::string_view name) const;

  // Shorthands for "_Color" and "_MainTex".
  [[nodiscard]] Color color() const { return getColor("_Color"); }
  void setColor(Color value) { setColor("_Color", value); }
  [[nodiscard]] TextureRef mainTexture() const { return getTexture("_MainTex"); }
  void setMainTexture(TextureRef texture) { setTexture("_MainTex", std::move(texture)); }

 private:
  TextureSlot& slot(std::string_view name);

  ResourceId id_;
  std::string name_;
  ShaderId shader_;
  int renderQueue_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, TextureSlot, std::less<>> textures_;
};

}  // namespace engine::render
