/*
 * Expands each glyph quad into four vertices and two triangles, grouped by atlas page. uiBatches
 * gives each page its own vertex list, while textMesh shares one vertex list and splits only the
 * indices. Both skip quads whose page is outside the atlas and keep layout order within a page.
 */
#include "engine/text/TextGeometry.h"

namespace engine::text {

std::vector<render::UiBatch> uiBatches(const TextLayout& layout, const GlyphAtlas& atlas, glm::vec2 origin,
                                       std::optional<render::Rect> clip) {
  const auto& pages = atlas.pages();
  std::vector<render::UiBatch> batches(pages.size());
  for (const GlyphQuad& q : layout.quads) {
    if (q.page < 0 || static_cast<std::size_t>(q.page) >= pages.size()) continue;
    render::UiBatch& batch = batches[static_cast<std::size_t>(q.page)];
    // Read before the pushes, because indices count from this batch's own vertices: its second
    // quad has base 4 and draws 4, 5, 6 and 4, 6, 7.
    const auto base = static_cast<std::uint32_t>(batch.vertices.size());
    const glm::vec2 a = origin + q.min, b = origin + q.max;
    batch.vertices.push_back({{a.x, a.y}, {q.uv.x, q.uv.y}, q.color});
    batch.vertices.push_back({{a.x, b.y}, {q.uv.x, q.uv.yMax()}, q.color});
    batch.vertices.push_back({{b.x, b.y}, {q.uv.xMax(), q.uv.yMax()}, q.color});
    batch.vertices.push_back({{b.x, a.y}, {q.uv.xMax(), q.uv.y}, q.color});
    batch.indices.insert(batch.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  std::vector<render::UiBatch> used;
  // Dropping empty pages breaks the link between batch position and page number, so the texture is
  // attached while `page` is still known.
  for (std::size_t page = 0; page < batches.size(); ++page) {
    if (batches[page].vertices.empty()) continue;
    batches[page].texture = std::shared_ptr<const render::Texture>(pages[page]);
    batches[page].clip = clip;
    used.push_back(std::move(batches[page]));
  }
  return used;
}

MeshData textMesh(const TextLayout& layout, const GlyphAtlas& atlas, float unitsPerPixel, glm::vec2 offset) {
  MeshData mesh;
  mesh.name = "Text";
  // Empty pages keep an empty submesh, so submesh and page numbers stay equal.
  mesh.submeshes.resize(atlas.pages().size());
  for (const GlyphQuad& q : layout.quads) {
    if (q.page < 0 || static_cast<std::size_t>(q.page) >= mesh.submeshes.size()) continue;
    // Counts vertices of the whole mesh, since the submeshes share them. The four attribute lists
    // below must each grow by four per quad to stay parallel.
    const auto base = static_cast<std::uint32_t>(mesh.positions.size());
    const glm::vec2 a = (q.min + offset) * unitsPerPixel, b = (q.max + offset) * unitsPerPixel;
    // bl, tl, tr, br: clockwise seen from -z, so the front faces a camera looking along +z.
    mesh.positions.insert(mesh.positions.end(), {{a.x, a.y, 0}, {a.x, b.y, 0}, {b.x, b.y, 0}, {b.x, a.y, 0}});
    mesh.uvs.insert(mesh.uvs.end(), {{q.uv.x, q.uv.y}, {q.uv.x, q.uv.yMax()}, {q.uv.xMax(), q.uv.yMax()},
                                     {q.uv.xMax(), q.uv.y}});
    mesh.colors.insert(mesh.colors.end(), 4, q.color);
    mesh.normals.insert(mesh.normals.end(), 4, glm::vec3(0, 0, -1));
    mesh.submeshes[static_cast<std::size_t>(q.page)].insert(mesh.submeshes[static_cast<std::size_t>(q.page)].end(),
                                                             {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  mesh.recalculateBounds();
  return mesh;
}

}  // namespace engine::text
