// render_smoke --out FILE.png           draw a lit cube, a UI quad and a label in a real window, save it
// render_smoke --check FILE.png W H     exit 0 when FILE is a W x H picture of more than one colour
#include "engine/core/Log.h"
#include "engine/math/Euler.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/GlesRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/text/TextGeometry.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using namespace engine::render;

// Distinct RGBA values, counting stops at `limit`.
std::size_t countColours(const Image& image, std::size_t limit) {
  // A linear search is enough, as the list never grows past `limit`, which is 3 in both calls
  // here.
  std::vector<std::uint32_t> seen;
  // The bound i + 4 skips an incomplete pixel at the end. Alpha is part of the value, so two
  // pixels differing in alpha alone count as two colours.
  for (std::size_t i = 0; i + 4 <= image.pixels.size() && seen.size() < limit; i += 4) {
    std::uint32_t c;
    // memcpy avoids an unaligned or aliased read; byte order doesn't matter, since the values are
    // merely compared for equality.
    std::memcpy(&c, &image.pixels[i], 4);
    if (std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
  }
  return seen.size();
}

int check(const char* path, int width, int height) {
  std::ifstream file(path, std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const auto image = decodeImage(bytes, path);
  if (!image) return 1;
  if (image->width != width || image->height != height) {
    std::fprintf(stderr, "render_smoke: %s is %dx%d, expected %dx%d\n", path, image->width, image->height, width,
                 height);
    return 1;
  }
  // Three distinct values are required, so a two-colour picture fails. Counting up to 3 settles
  // that without scanning the rest of the image.
  const std::size_t colours = countColours(*image, 3);
  if (colours < 3) {
    std::fprintf(stderr, "render_smoke: %s has only %zu colour(s)\n", path, colours);
    return 1;
  }
  std::printf("render_smoke: %s is %dx%d with several colours\n", path, width, height);
  return 0;
}

// Describes one frame with two cameras, the cube, and two UI quads. draw() appends the label and
// the 3D text afterwards and relies on the cube being items[0], whose model matrix it reuses.
FrameDescription scene(const std::shared_ptr<const Mesh>& cube, const std::shared_ptr<const Material>& lit,
                       const std::shared_ptr<const Texture>& checker,
                       const std::shared_ptr<const RenderTexture>& target) {
  FrameDescription frame;
  CameraView camera;
  camera.position = {0, 1.5f, -4};
  // 20 degrees is close to atan(1.5 / 4), about 20.6, the tilt that points a camera 1.5 up and 4
  // back at the origin, where the cube sits.
  camera.rotation = engine::quatFromEuler({20, 0, 0});
  camera.clearColor = {0.1f, 0.12f, 0.2f, 1};
  frame.cameras.push_back(camera);
  frame.light.direction = {0.4f, -1, 0.6f};
  frame.ambient = {0.25f, 0.25f, 0.3f, 1};

  DrawItem item;
  item.mesh = cube;
  item.material = lit;
  // Read from right to left: the mesh is scaled by 1.5 and then turned by 35 degrees about the
  // vertical axis.
  item.model = glm::rotate(glm::mat4(1.0f), glm::radians(35.0f), glm::vec3(0, 1, 0)) *
               glm::scale(glm::mat4(1.0f), glm::vec3(1.5f));
  frame.items.push_back(item);

  // The same cube seen from the side into a render texture, shown as a second UI quad.
  CameraView side = camera;
  // Starts as a copy of the main camera, so whatever is not overridden here stays the same. The
  // main one was already copied into the frame and is not affected.
  side.position = {-5, 0, 0};
  side.rotation = engine::quatFromEuler({0, 90, 0});
  side.clearColor = {0.2f, 0.5f, 0.3f, 1};
  side.target = target;
  side.depth = -1;
  frame.cameras.push_back(side);

  // A textured UI quad in the lower-left corner, clipped to a smaller rect.
  UiBatch quad;
  const engine::Color32 white{};
  const glm::vec2 a(40, 40), b(240, 240);
  quad.vertices = {{{a.x, a.y}, {0, 0}, white}, {{a.x, b.y}, {0, 1}, white}, {{b.x, b.y}, {1, 1}, white},
                   {{b.x, a.y}, {1, 0}, white}};
  // Two triangles share the diagonal from corner 0 to corner 2, so four vertices are enough.
  quad.indices = {0, 1, 2, 0, 2, 3};
  quad.texture = checker;
  quad.clip = Rect{40, 40, 180, 180};
  frame.ui.push_back(quad);

  UiBatch inset;
  const glm::vec2 c(300, 40), d(500, 240);
  // Sets no indices: the six vertices spell out both triangles, repeating corners c and d.
  // Together with the indexed quad above, the frame holds both kinds of batch.
  inset.vertices = {{{c.x, c.y}, {0, 0}, white}, {{c.x, d.y}, {0, 1}, white}, {{d.x, d.y}, {1, 1}, white},
                    {{c.x, c.y}, {0, 0}, white}, {{d.x, d.y}, {1, 1}, white}, {{d.x, c.y}, {1, 0}, white}};
  inset.texture = target;
  frame.ui.push_back(inset);
  return frame;
}

// Centred near the top of the screen.
void addLabel(FrameDescription& frame, engine::text::Font& font, std::string_view text) {
  engine::text::TextSettings settings;
  settings.fontSize = 36;
  settings.alignment = engine::text::TextAnchor::MiddleCenter;
  settings.extents = {500, 120};
  const auto layout = engine::text::layoutText(font, text, settings);
  // The batches go in after the two quads. The atlas must belong to the font that made the layout,
  // because the glyphs are looked up there.
  for (auto& batch : engine::text::uiBatches(layout, font.atlas(), {20, 800})) frame.ui.push_back(std::move(batch));
}

// Builds one frame, renders it, reads back both the window and the side view, and checks them.
// Returns 2 when the window, renderer or font cannot be set up, and 1 when the picture cannot be
// saved or a check fails.
int draw(const char* path) {
  engine::platform::WindowSettings settings;
  settings.title = "render_smoke";
  auto window = engine::platform::SdlWindow::create(settings);
  if (!window) return 2;
  auto renderer = GlesRenderer::create(window->glslDialect(), window->drawableSize());
  if (!renderer) return 2;

  const auto cube = std::make_shared<const Mesh>(engine::primitives::cube());
  auto material = std::make_shared<Material>(ShaderId::Lit, "cube");
  material->setColor({0.9f, 0.5f, 0.2f, 1});
  Image pixels{8, 8, {}};
  for (int i = 0; i < 64; ++i) {
    // Column plus row decides the shade: i = 0 gives 0 and 40, i = 1 gives 1 and 255, and i = 8
    // starts the second row with 255, so neighbouring rows are offset. Blue stays 255 throughout.
    const std::uint8_t v = ((i % 8) + (i / 8)) % 2 ? 255 : 40;
    pixels.pixels.insert(pixels.pixels.end(), {v, v, 255, 255});
  }
  auto checker = std::make_shared<Texture>(std::move(pixels), "checker");
  // Nearest-texel sampling keeps the 8 x 8 squares hard-edged when stretched over a 200 x 200
  // quad; blending would add in-between colours.
  checker->filter = FilterMode::Point;

  (void)window->pollEvents();
  const auto target = std::make_shared<const RenderTexture>(128, 128, "side view");
  FrameDescription frame = scene(cube, material, checker, target);
  const auto font = engine::text::Font::loadDefault();
  if (!font) return 2;
  addLabel(frame, *font, "<color=#FFD040>节拍</color> Lanebeat <size=20>渲染测试</size>");

  // World-space text on the front face of the cube, drawn with the UI shader.
  engine::text::TextSettings style;
  style.fontSize = 48;
  style.color = {0.1f, 0.1f, 0.4f, 1};
  style.alignment = engine::text::TextAnchor::MiddleCenter;
  style.extents = {200, 60};
  const auto words = engine::text::layoutText(*font, "3D 文字", style);
  // The offset (-100, -30) is half of the 200 x 60 text box and centres it on the origin; at 0.005
  // per unit the box measures 1.0 by 0.3.
  const auto textMesh =
      std::make_shared<const Mesh>(engine::text::textMesh(words, font->atlas(), 0.005f, -style.extents * 0.5f));
  auto textMaterial = std::make_shared<Material>(ShaderId::Ui, "label");
  textMaterial->setMainTexture(std::shared_ptr<const Texture>(font->atlas().pages()[0]));
  DrawItem label;
  label.mesh = textMesh;
  label.material = textMaterial;
  // Multiplying on the right applies the shift in the cube's own space, so the text turns and
  // scales with it. The -0.51 becomes 0.765 from the centre after the 1.5 scale, which keeps the
  // text just clear of the face.
  label.model = frame.items[0].model * glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, -0.51f));
  frame.items.push_back(label);
  renderer->render(frame);
  const FrameStats stats = renderer->lastStats();
  // Both pictures are read before present(), since the contents of a back buffer are not
  // guaranteed after a swap.
  auto image = renderer->readFrame();
  const auto inset = renderer->readRenderTexture(*target);
  window->present();
  if (!image || !writePng(*image, path)) return 1;
  // A target that was merely cleared holds a single colour, so asking for three shows that the
  // cube reached it.
  if (!inset || inset->width != 128 || countColours(*inset, 3) < 3) {
    std::fprintf(stderr, "render_smoke: the render texture was not drawn\n");
    return 1;
  }
  // The frame used two meshes, the cube and the 3D text, and one render texture. Releasing the
  // cube must therefore leave exactly one of each, which tests that release() drops that mesh and
  // nothing else.
  renderer->release(cube->id());
  if (renderer->cachedMeshes() != 1 || renderer->cachedTargets() != 1) {
    std::fprintf(stderr, "render_smoke: GPU caches hold %zu meshes and %zu targets\n", renderer->cachedMeshes(),
                 renderer->cachedTargets());
    return 1;
  }
  std::printf("render_smoke: %s, %d draw calls, %zu triangles, %s\n", path, stats.drawCalls, stats.triangles,
              window->glDescription().c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--out") == 0) return draw(argv[2]);
  // atoi turns text that is not a number into 0, which then fails the size comparison in check().
  if (argc == 5 && std::strcmp(argv[1], "--check") == 0) return check(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
  std::fprintf(stderr, "usage: render_smoke --out FILE.png | --check FILE.png WIDTH HEIGHT\n");
  return 2;
}
