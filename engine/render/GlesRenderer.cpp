/*
 * Draws a FrameDescription with OpenGL ES 3.0 calls and reads finished pictures back. render()
 * first drops GPU copies whose owners are gone, then builds, counts and draws one pass per camera
 * in order, and last draws the UI over the screen. Meshes, textures and render targets are
 * uploaded on first use and cached by resource id; meshes and textures are uploaded again when
 * their revision changes. boundProgram_ remembers which mesh program already has the pass's
 * uniforms, so it must be cleared whenever the pass or the program changes behind drawCommand's
 * back. A GL context must be current for every call that reaches GL, the destructor included.
 */
#include "engine/render/GlesRenderer.h"

#include "engine/core/Log.h"

#include <GLES3/gl3.h>
#include <glm/common.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine::render {
namespace {

// The layout of one vertex in the GPU buffer, 12 + 12 + 8 + 4 = 36 bytes. meshFor describes it to
// GL with offsetof, in the order of the attribute locations in the mesh vertex shader.
struct MeshVertex {
  float position[3];
  float normal[3];
  float uv[2];
  std::uint8_t color[4];
};

// The UI counterpart, 8 + 8 + 4 = 20 bytes; init describes it once for the shared UI vertex array.
struct UiGpuVertex {
  float position[2];
  float uv[2];
  std::uint8_t color[4];
};

// Logs the info log when a compile or link step failed.
template <class GetStatus, class GetLog>
bool succeeded(GLuint object, GLenum status, GetStatus getStatus, GetLog getLog, const char* step, const char* what) {
  // Shaders and programs have separate query functions in GL, so the caller passes the pair that
  // fits the object.
  GLint ok = GL_FALSE;
  getStatus(object, status, &ok);
  if (ok == GL_TRUE) return true;
  char info[1024] = {};
  getLog(object, static_cast<GLsizei>(sizeof info), nullptr, info);
  log::error("render", "shader {} does not {}: {}", what, step, info);
  return false;
}

// Returns 0 on failure, which GL never uses as a shader name. On success the caller owns the
// shader and has to delete it.
GLuint compile(GLenum type, const std::string& source, const char* what) {
  const GLuint shader = glCreateShader(type);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  if (!succeeded(shader, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog, "compile", what)) {
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

GLuint link(const std::string& vertex, const std::string& fragment, const char* what) {
  // Both stages are compiled before either is checked, so errors in both reach the log in one run.
  const GLuint vs = compile(GL_VERTEX_SHADER, vertex, what);
  const GLuint fs = compile(GL_FRAGMENT_SHADER, fragment, what);
  if (vs == 0 || fs == 0) {
    if (vs != 0) glDeleteShader(vs);
    if (fs != 0) glDeleteShader(fs);
    return 0;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // A shader attached to a program is only marked for deletion here and goes away with the
  // program, so no path below has to free it.
  glDeleteShader(vs);
  glDeleteShader(fs);
  if (!succeeded(program, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog, "link", what)) {
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

// Needs the vertex array and the GL_ARRAY_BUFFER bound beforehand, as GL stores the current buffer
// with the attribute. With `normalised`, a byte of 255 reaches the shader as 1.0 instead of 255.0.
void vertexAttribute(GLuint index, GLint count, GLenum type, bool normalised, GLsizei stride, std::size_t offset) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, count, type, normalised ? GL_TRUE : GL_FALSE, stride,
                        reinterpret_cast<const void*>(offset));
}

// Sampling state of the bound texture.
void applySampling(FilterMode filter, WrapMode wrap) {
  // The minifying filter has no mipmap variant because only level 0 is ever uploaded; with one, GL
  // would treat the texture as incomplete.
  const GLint f = filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
  const GLint w = wrap == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, w);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, w);
}

// Null `pixels` reserves storage with undefined contents, as targetFor needs for a picture that is
// drawn later. The new texture stays bound, and the caller owns it.
GLuint makeTexture(int width, int height, const void* pixels, FilterMode filter, WrapMode wrap) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  applySampling(filter, wrap);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  return texture;
}

void uploadTexture(GLuint texture, const Texture& source) {
  // GL's first row is v = 0, the bottom of the picture.
  Image image = source.image();
  // The flip works on a local copy, so the source picture keeps its row order.
  image.flipRows();
  glBindTexture(GL_TEXTURE_2D, texture);
  applySampling(source.filter, source.wrap);
  // This replaces the whole storage, so a texture may change size between revisions and keep its
  // GL name.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               image.pixels.data());
}

// Fractions are cut off, so x = 10.7 becomes 10. Negative sizes become 0, because glScissor
// rejects them with an error and would leave the previous rectangle in force.
void setScissor(const Rect& r) {
  glScissor(static_cast<GLint>(r.x), static_cast<GLint>(r.y), static_cast<GLsizei>(std::max(r.width, 0.0f)),
            static_cast<GLsizei>(std::max(r.height, 0.0f)));
}

}  // namespace

// Returns null when a shader does not build or GL reports an error. The half-built renderer is
// then destroyed, and its destructor deletes what init had made so far.
std::unique_ptr<GlesRenderer> GlesRenderer::create(GlDialect dialect, glm::ivec2 screenSize) {
  std::unique_ptr<GlesRenderer> renderer(new GlesRenderer(dialect, glm::max(screenSize, glm::ivec2(1))));
  if (!renderer->init()) return nullptr;
  return renderer;
}

bool GlesRenderer::init() {
  // programs_ is indexed by the ShaderId value, here and in drawCommand. A new ShaderId has to be
  // added to this list, or its slot has no program to draw with.
  const ShaderId shaders[] = {ShaderId::Unlit,       ShaderId::Lit,         ShaderId::Emissive,
                              ShaderId::Transparent, ShaderId::VertexColor, ShaderId::Ui};
  for (const ShaderId shader : shaders) {
    MeshProgram& p = programs_[static_cast<std::size_t>(shader)];
    p.program = link(meshVertexShader(dialect_), meshFragmentShader(dialect_, shader), shaderName(shader).data());
    if (p.program == 0) return false;
    // GL answers -1 for a uniform the compiled variant does not use, and setting location -1 does
    // nothing. That lets drawCommand set the same uniforms for every variant.
    const auto at = [&](const char* name) { return glGetUniformLocation(p.program, name); };
    p.model = at("uModel");
    p.normalMatrix = at("uNormalMatrix");
    p.view = at("uView");
    p.projection = at("uProjection");
    p.mainTexST = at("uMainTexST");
    p.mainTex = at("uMainTex");
    p.color = at("uColor");
    p.lightDirection = at("uLightDirection");
    p.lightColor = at("uLightColor");
    p.ambient = at("uAmbient");
    p.emission = at("uEmission");
    p.fogMode = at("uFogMode");
    p.fogColor = at("uFogColor");
    p.fogParams = at("uFogParams");
  }
  uiProgram_ = link(uiVertexShader(dialect_), uiFragmentShader(dialect_), "UiOverlay");
  if (uiProgram_ == 0) return false;
  uiScreenSize_ = glGetUniformLocation(uiProgram_, "uScreenSize");
  uiMainTex_ = glGetUniformLocation(uiProgram_, "uMainTex");

  glGenVertexArrays(1, &uiVao_);
  glGenBuffers(1, &uiVertexBuffer_);
  glGenBuffers(1, &uiIndexBuffer_);
  // The vertex array records the attributes and the index buffer binding, so drawUi only has to
  // bind it to get both back.
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVertexBuffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIndexBuffer_);
  constexpr auto stride = static_cast<GLsizei>(sizeof(UiGpuVertex));
  vertexAttribute(0, 2, GL_FLOAT, false, stride, offsetof(UiGpuVertex, position));
  vertexAttribute(1, 2, GL_FLOAT, false, stride, offsetof(UiGpuVertex, uv));
  vertexAttribute(2, 4, GL_UNSIGNED_BYTE, true, stride, offsetof(UiGpuVertex, color));
  // Unbound so that a later index buffer binding cannot change the UI's vertex array.
  glBindVertexArray(0);

  // Stands in where there is no texture: multiplying by white leaves the material or vertex colour
  // as it is.
  const std::uint8_t white[4] = {255, 255, 255, 255};
  whiteTexture_ = makeTexture(1, 1, white, FilterMode::Point, WrapMode::Repeat);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // GL keeps an error flag until it is read, so an error left by earlier GL code on this context
  // also ends setup here.
  if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
    log::error("render", "GL error 0x{:x} while setting up the renderer", error);
    return false;
  }
  return true;
}

// Cache entries for broken meshes and unusable targets can hold the name 0, which the glDelete
// calls ignore.
GlesRenderer::~GlesRenderer() {
  for (const auto& [id, mesh] : meshes_) {
    glDeleteVertexArrays(1, &mesh.vao);
    glDeleteBuffers(1, &mesh.vertexBuffer);
    glDeleteBuffers(1, &mesh.indexBuffer);
  }
  for (const auto& [id, texture] : textures_) glDeleteTextures(1, &texture.texture);
  for (const auto& [id, target] : targets_) {
    glDeleteFramebuffers(1, &target.framebuffer);
    glDeleteTextures(1, &target.color);
    glDeleteRenderbuffers(1, &target.depth);
  }
  for (const auto& p : programs_)
    if (p.program != 0) glDeleteProgram(p.program);
  if (uiProgram_ != 0) glDeleteProgram(uiProgram_);
  glDeleteVertexArrays(1, &uiVao_);
  glDeleteBuffers(1, &uiVertexBuffer_);
  glDeleteBuffers(1, &uiIndexBuffer_);
  glDeleteTextures(1, &whiteTexture_);
}

// Takes effect at the next render or readFrame. The minimum of 1 keeps the UI vertex shader from
// dividing by zero.
void GlesRenderer::setScreenSize(glm::ivec2 size) { screenSize_ = glm::max(size, glm::ivec2(1)); }

// The id alone does not tell the kind of resource, so all three caches are searched; an unknown id
// does nothing. Releasing a resource still in use costs a new upload at its next draw, and a
// render target also loses its picture.
void GlesRenderer::release(ResourceId id) {
  if (const auto it = meshes_.find(id); it != meshes_.end()) {
    glDeleteVertexArrays(1, &it->second.vao);
    glDeleteBuffers(1, &it->second.vertexBuffer);
    glDeleteBuffers(1, &it->second.indexBuffer);
    meshes_.erase(it);
  }
  if (const auto it = textures_.find(id); it != textures_.end()) {
    glDeleteTextures(1, &it->second.texture);
    textures_.erase(it);
  }
  if (const auto it = targets_.find(id); it != targets_.end()) {
    glDeleteFramebuffers(1, &it->second.framebuffer);
    glDeleteTextures(1, &it->second.color);
    glDeleteRenderbuffers(1, &it->second.depth);
    targets_.erase(it);
  }
}

void GlesRenderer::sweep() {
  // Ids are collected first because release erases from the maps, which would invalidate the
  // iterator of a loop still running over them.
  std::vector<ResourceId> dead;
  for (const auto& [id, m] : meshes_)
    if (m.owner.expired()) dead.push_back(id);
  for (const auto& [id, t] : textures_)
    if (t.owner.expired()) dead.push_back(id);
  for (const auto& [id, t] : targets_)
    if (t.owner.expired()) dead.push_back(id);
  for (const ResourceId id : dead) release(id);
}

// Returns null for a mesh with invalid data. The pointer leads into the cache, so it must not be
// kept past a release or sweep. `mesh` must not be null.
const GlesRenderer::GpuMesh* GlesRenderer::meshFor(const std::shared_ptr<const Mesh>& mesh) {
  auto [it, fresh] = meshes_.try_emplace(mesh->id());
  GpuMesh& gpu = it->second;
  if (!fresh && gpu.revision == mesh->revision()) return gpu.broken ? nullptr : &gpu;
  gpu.owner = mesh;
  // Stored before the validity check, so a broken mesh is logged once per revision and not at
  // every draw.
  gpu.revision = mesh->revision();
  const MeshData& data = mesh->data();
  if (!mesh->valid()) {
    log::warn("render", "mesh {} not drawn: {}", data.name, mesh->fault());
    gpu.broken = true;
    return nullptr;
  }
  gpu.broken = false;
  // Names are made only for the first valid revision; later ones refill the same buffers.
  if (gpu.vao == 0) {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vertexBuffer);
    glGenBuffers(1, &gpu.indexBuffer);
  }
  std::vector<MeshVertex> vertices(data.positions.size());
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    MeshVertex& v = vertices[i];
    // A missing attribute gets a default, here a normal pointing up. One that is present is read
    // at the position's index, so it needs an entry for each position.
    const glm::vec3 n = data.normals.empty() ? glm::vec3(0, 1, 0) : data.normals[i];
    const glm::vec2 uv = data.uvs.empty() ? glm::vec2(0) : data.uvs[i];
    const Color32 c = data.colors.empty() ? Color32{} : data.colors[i];
    v = {{data.positions[i].x, data.positions[i].y, data.positions[i].z}, {n.x, n.y, n.z}, {uv.x, uv.y},
         {c.r, c.g, c.b, c.a}};
  }
  std::vector<std::uint32_t> indices;
  indices.reserve(data.indexCount());
  gpu.submeshes.clear();
  for (const auto& list : data.submeshes) {
    // All submeshes share one index buffer, each kept as first index and count. Lists of 6 and 3
    // indices become (0, 6) and (6, 3).
    gpu.submeshes.emplace_back(indices.size(), list.size());
    indices.insert(indices.end(), list.begin(), list.end());
  }
  // Has to be bound before the index buffer, whose binding is stored in whichever vertex array is
  // current.
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
               indices.data(), GL_STATIC_DRAW);
  constexpr auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  vertexAttribute(0, 3, GL_FLOAT, false, stride, offsetof(MeshVertex, position));
  vertexAttribute(1, 3, GL_FLOAT, false, stride, offsetof(MeshVertex, normal));
  vertexAttribute(2, 2, GL_FLOAT, false, stride, offsetof(MeshVertex, uv));
  vertexAttribute(3, 4, GL_UNSIGNED_BYTE, true, stride, offsetof(MeshVertex, color));
  glBindVertexArray(0);
  return &gpu;
}

// Returns a name for the caller to bind. A render target takes precedence over a texture, and
// white replaces an empty reference or an unusable target. An upload binds the texture to the
// active unit on its way.
unsigned GlesRenderer::textureFor(const TextureRef& ref) {
  if (ref.target) {
    const GpuTarget* target = targetFor(ref.target);
    return target != nullptr ? target->color : whiteTexture_;
  }
  if (!ref.texture) return whiteTexture_;
  auto [it, fresh] = textures_.try_emplace(ref.texture->id());
  GpuTexture& gpu = it->second;
  if (fresh) glGenTextures(1, &gpu.texture);
  if (fresh || gpu.revision != ref.texture->revision()) {
    uploadTexture(gpu.texture, *ref.texture);
    gpu.revision = ref.texture->revision();
    gpu.owner = ref.texture;
  }
  return gpu.texture;
}

// Creates colour, depth and framebuffer at first use, with the size the target has then; no
// revision is checked afterwards. Returns null when GL cannot render to the combination.
const GlesRenderer::GpuTarget* GlesRenderer::targetFor(const std::shared_ptr<const RenderTexture>& target) {
  auto [it, fresh] = targets_.try_emplace(target->id());
  GpuTarget& gpu = it->second;
  if (!fresh) return gpu.framebuffer != 0 ? &gpu : nullptr;
  gpu.owner = target;
  gpu.color = makeTexture(target->width(), target->height(), nullptr, FilterMode::Bilinear, WrapMode::Clamp);
  glGenRenderbuffers(1, &gpu.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, gpu.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, target->width(), target->height());
  glGenFramebuffers(1, &gpu.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, gpu.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gpu.color, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, gpu.depth);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    log::warn("render", "render texture {} ({}x{}) is not usable: status 0x{:x}", target->name(), target->width(),
              target->height(), status);
    glDeleteFramebuffers(1, &gpu.framebuffer);
    glDeleteTextures(1, &gpu.color);
    glDeleteRenderbuffers(1, &gpu.depth);
    // The entry stays with framebuffer 0 as a mark of failure, so later calls return null without
    // trying or logging again. Keeping the owner lets sweep remove it in the end.
    gpu = GpuTarget{0, 0, 0, target};
    return nullptr;
  }
  return &gpu;
}

void GlesRenderer::render(const FrameDescription& frame) {
  // Done before any drawing, so no cached entry goes away while a pass is using it.
  sweep();
  stats_ = {};
  drawn_.clear();
  glFrontFace(GL_CW);  // our front faces wind clockwise (engine/render/MeshData.h)
  glCullFace(GL_BACK);
  cameraOrder(frame, order_);
  for (const std::size_t index : order_) {
    // pass_ is refilled for each camera and points into `frame`, so it has to be counted, listed
    // and drawn before the next one is built.
    buildPass(frame, frame.cameras[index], glm::vec2(screenSize_), pass_);
    countPass(pass_, stats_);
    listDrawn(pass_, frame, drawn_);
    drawPass(frame, pass_);
  }
  // The last camera may have drawn into a render texture, while the UI belongs on the screen.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  countUi(frame.ui, stats_);
  drawUi(frame.ui);
  if (const GLenum error = glGetError(); error != GL_NO_ERROR)
    log::warn("render", "GL error 0x{:x} during the frame", error);
}

void GlesRenderer::drawPass(const FrameDescription& frame, const CameraPass& pass) {
  const CameraView& camera = *pass.camera;
  GLuint framebuffer = 0;
  if (camera.target) {
    // Looked up before the framebuffer is bound, because creating a target ends with framebuffer 0
    // bound.
    const GpuTarget* target = targetFor(camera.target);
    if (target == nullptr) return;
    framebuffer = target->framebuffer;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  if (pass.pixels.width <= 0 || pass.pixels.height <= 0) return;
  glViewport(static_cast<GLint>(pass.pixels.x), static_cast<GLint>(pass.pixels.y),
             static_cast<GLsizei>(pass.pixels.width), static_cast<GLsizei>(pass.pixels.height));
  // glClear ignores the viewport but obeys the scissor, so this keeps a camera that covers part of
  // the screen from clearing the rest.
  glEnable(GL_SCISSOR_TEST);
  setScissor(pass.pixels);
  // The write masks also apply to glClear; with depth writes off, the old depth would survive the
  // clear.
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  if (camera.clear == ClearMode::Color) {
    glClearColor(camera.clearColor.r, camera.clearColor.g, camera.clearColor.b, camera.clearColor.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (camera.clear == ClearMode::DepthOnly) {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  glEnable(GL_DEPTH_TEST);
  // Equal depth passes, so geometry drawn again at the same place shows over what was there.
  glDepthFunc(GL_LEQUAL);
  // View and projection differ between cameras. Without this, a pass starting with the program the
  // last one ended on would draw with the old matrices.
  boundProgram_ = nullptr;

  glDisable(GL_BLEND);
  for (const DrawCommand& command : pass.opaque) drawCommand(frame, pass, command);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75,
  // where the colour factors would give 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Transparent items are still tested against opaque depth but write none, so they cannot hide
  // one another; their back to front order does the layering.
  glDepthMask(GL_FALSE);
  for (const DrawCommand& command : pass.transparent) drawCommand(frame, pass, command);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
}

// Relies on the draw list having dropped items without mesh, material or submesh, as it follows
// those pointers and the index unchecked.
void GlesRenderer::drawCommand(const FrameDescription& frame, const CameraPass& pass, const DrawCommand& command) {
  const DrawItem& item = *command.item;
  const GpuMesh* mesh = meshFor(item.mesh);
  if (mesh == nullptr) return;
  const Material& material = *item.material;
  const MeshProgram& p = programs_[static_cast<std::size_t>(material.shader())];
  // Uniform values belong to a program, so those shared by the whole pass are set once after each
  // switch. Items sorted by shader keep the switches few.
  if (boundProgram_ != &p) {
    glUseProgram(p.program);
    boundProgram_ = &p;
    glUniformMatrix4fv(p.view, 1, GL_FALSE, glm::value_ptr(pass.view));
    glUniformMatrix4fv(p.projection, 1, GL_FALSE, glm::value_ptr(pass.projection));
    const DirectionalLight& light = frame.light;
    const float length = glm::length(light.direction);
    // A zero direction cannot be normalised, so the light then shines straight down.
    const glm::vec3 direction = length > 0 ? light.direction / length : glm::vec3(0, -1, 0);
    const glm::vec3 lightColor =
        light.enabled ? glm::vec3(light.color.r, light.color.g, light.color.b) * light.intensity : glm::vec3(0);
    glUniform3fv(p.lightDirection, 1, glm::value_ptr(direction));
    glUniform3fv(p.lightColor, 1, glm::value_ptr(lightColor));
    glUniform3f(p.ambient, frame.ambient.r, frame.ambient.g, frame.ambient.b);
    // The shader compares this with 1, 2 and 3, so the order of FogMode's values must not change.
    glUniform1i(p.fogMode, static_cast<GLint>(frame.fog.mode));
    glUniform4f(p.fogColor, frame.fog.color.r, frame.fog.color.g, frame.fog.color.b, frame.fog.color.a);
    glUniform3f(p.fogParams, frame.fog.density, frame.fog.start, frame.fog.end);
    glUniform1i(p.mainTex, 0);
  }
  glUniformMatrix4fv(p.model, 1, GL_FALSE, glm::value_ptr(item.model));
  // Keeps normals perpendicular to the surface under uneven scale: a model scaled by (2, 1, 1)
  // scales its normals by (0.5, 1, 1). The shader normalises the result.
  const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(item.model));
  glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
  const Color color = material.color();
  glUniform4f(p.color, color.r, color.g, color.b, color.a);
  const glm::vec2 scale = material.getTextureScale("_MainTex"), offset = material.getTextureOffset("_MainTex");
  glUniform4f(p.mainTexST, scale.x, scale.y, offset.x, offset.y);
  if (material.shader() == ShaderId::Emissive) {
    const Color emission = material.getColor("_EmissionColor", Color::black());
    const float glow = material.getFloat("_Glow", 1.0f);
    glUniform3f(p.emission, emission.r * glow, emission.g * glow, emission.b * glow);
  }
  // The unit is chosen before textureFor runs, since an upload in there binds to the active unit.
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, textureFor(material.mainTexture()));
  // Text and UI-like quads are seen from either side; everything else culls its back.
  if (material.shader() == ShaderId::Ui)
    glDisable(GL_CULL_FACE);
  else
    glEnable(GL_CULL_FACE);
  glBindVertexArray(mesh->vao);
  const auto [first, count] = mesh->submeshes[static_cast<std::size_t>(item.submesh)];
  // With an index buffer bound, the last argument is a byte offset: first index 6 becomes 24.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                 reinterpret_cast<const void*>(first * sizeof(std::uint32_t)));
  glBindVertexArray(0);
}

// Batches are drawn in the order given, without depth test or culling, so later ones cover earlier
// ones and either winding shows. Positions are pixels of the whole screen, whatever part the
// cameras used.
void GlesRenderer::drawUi(const std::vector<UiBatch>& batches) {
  if (batches.empty()) return;
  glViewport(0, 0, screenSize_.x, screenSize_.y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(uiProgram_);
  // The UI program has taken the mesh program's place, so the next drawCommand must bind its own
  // again.
  boundProgram_ = nullptr;
  glUniform2f(uiScreenSize_, static_cast<float>(screenSize_.x), static_cast<float>(screenSize_.y));
  glUniform1i(uiMainTex_, 0);
  glBindVertexArray(uiVao_);
  // Both lists live outside the loop so that their memory is reused from batch to batch.
  std::vector<UiGpuVertex> vertices;
  std::vector<std::uint32_t> indices;
  for (const UiBatch& batch : batches) {
    if (batch.vertices.empty()) continue;
    vertices.resize(batch.vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
      const UiVertex& v = batch.vertices[i];
      vertices[i] = {{v.position.x, v.position.y}, {v.uv.x, v.uv.y}, {v.color.r, v.color.g, v.color.b, v.color.a}};
    }
    indices.clear();
    if (batch.indices.empty()) {
      // Vertices left over after the last full triangle are not drawn: 7 vertices give (0, 1, 2)
      // and (3, 4, 5).
      for (std::uint32_t i = 0; i + 2 < vertices.size(); i += 3) indices.insert(indices.end(), {i, i + 1, i + 2});
    } else {
      for (const std::uint32_t i : batch.indices)
        if (i < vertices.size()) indices.push_back(i);
      indices.resize(indices.size() / 3 * 3);
    }
    if (batch.clip) {
      // The clip rectangle and glScissor both count pixels from the bottom left, so no flip is
      // needed.
      glEnable(GL_SCISSOR_TEST);
      setScissor(*batch.clip);
    } else {
      // Needed because the batch before may have had a clip, which would otherwise cut this one
      // too.
      glDisable(GL_SCISSOR_TEST);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textureFor(batch.texture));
    glBindBuffer(GL_ARRAY_BUFFER, uiVertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(UiGpuVertex)), vertices.data(),
                 GL_STREAM_DRAW);
    // Goes to uiIndexBuffer_ through the bound vertex array, which is why that stays bound for the
    // whole loop.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
  }
  glBindVertexArray(0);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
}

// Returns RGBA rows from the top down, or nothing when GL reports an error. Framebuffer 0 is bound
// afterwards, whichever one was bound before.
std::optional<Image> GlesRenderer::readPixels(unsigned framebuffer, int width, int height) {
  // The cast comes first so that the whole product is computed in std::size_t and not in int.
  Image image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
    log::warn("render", "reading {}x{} pixels failed: GL error 0x{:x}", width, height, error);
    return std::nullopt;
  }
  // glReadPixels delivers the bottom row first.
  image.flipRows();
  return image;
}

// Has to run before the window's buffers are swapped, as the back buffer's contents are undefined
// after that.
std::optional<Image> GlesRenderer::readFrame() { return readPixels(0, screenSize_.x, screenSize_.y); }

std::optional<Image> GlesRenderer::readRenderTexture(const RenderTexture& target) {
  // Searches the cache directly instead of calling targetFor, so asking for a picture never
  // creates a target.
  const auto it = targets_.find(target.id());
  // The second test catches targets that targetFor found unusable; reading framebuffer 0 would
  // return the screen instead.
  if (it == targets_.end() || it->second.framebuffer == 0) {
    log::warn("render", "render texture {} has not been drawn into", target.name());
    return std::nullopt;
  }
  return readPixels(it->second.framebuffer, target.width(), target.height());
}

}  // namespace engine::render
