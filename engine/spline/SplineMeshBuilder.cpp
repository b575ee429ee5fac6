/*
 * Turns each channel into triangles along the clipped stretch of a spline, all appended to one
 * mesh. build sizes the material slots, then extrude works from the channel's profile or hands
 * over to bend when a piece mesh is set. Both prepare their shape once in a local frame, split the
 * stretch into copiesOf equal lengths and place vertices on spline samples taken by distance. Each
 * copy notes the vertex count before it appends, so its indices hold whatever earlier channels
 * added.
 */
#include "engine/spline/SplineMeshBuilder.h"

#include "engine/core/Log.h"
#include "engine/math/Euler.h"

#include <algorithm>
#include <cmath>

namespace engine {

int SplineMeshBuilder::copiesOf(const SplineMeshChannel& channel, const Spline& spline) const {
  int count = channel.count;
  if (channel.autoCount) {
    const double length = spline.length(clip_);
    // Rounds to the nearest whole copy, and the copies then share the length: 47 units with a
    // piece length of 10 give 5 copies of 9.4 each.
    count = channel.pieceLength > 0.0f ? static_cast<int>(std::lround(length / channel.pieceLength)) : 1;
  }
  // At least one copy, since the callers divide the clip length by this number.
  return std::clamp(count, 1, SplineMeshChannel::kMaxCount);
}

MeshData SplineMeshBuilder::build(const Spline& spline) const {
  MeshData mesh;
  // Must come before the channels, which index the lists by slot.
  mesh.submeshes.resize(SplineMeshChannel::kSlotCount);
  for (const SplineMeshChannel& channel : channels_) extrude(channel, spline, mesh);
  mesh.recalculateBounds();
  return mesh;
}

void SplineMeshBuilder::extrude(const SplineMeshChannel& channel, const Spline& spline, MeshData& mesh) const {
  // A piece takes precedence: the profile is then not even checked.
  if (channel.piece) {
    bend(channel, spline, mesh);
    return;
  }
  const std::vector<glm::vec2>& profile = channel.profile;
  if (profile.size() < 2) {
    log::warn("spline", "mesh channel \"{}\" has {} profile points; skipped", channel.name, profile.size());
    return;
  }
  if (channel.count < 1 && !channel.autoCount)
    log::warn("spline", "mesh channel \"{}\": count {} raised to 1", channel.name, channel.count);
  if (channel.autoCount && !(channel.pieceLength > 0.0f))
    log::warn("spline", "mesh channel \"{}\": piece length {} is not positive; one copy", channel.name, channel.pieceLength);
  const int copies = copiesOf(channel, spline);
  // At least one section, because ring positions are divided by it.
  const int sections = std::clamp(channel.sectionsPerCopy, 1, SplineMeshChannel::kMaxSections);

  // The cross-section once, in the local frame (x right, y up, z forward).
  const glm::quat turn = quatFromEuler(channel.rotation);
  const glm::vec3 scale = channel.scale;
  // An odd number of negative scale axes turns the shape inside out, so the triangle winding has
  // to be swapped below.
  const bool mirrored = scale.x * scale.y * scale.z < 0.0f;
  // Normals need the inverse of the scale to stay perpendicular to stretched faces. A zero axis
  // gets 0 in place of a division by zero.
  const glm::vec3 inverseScale(scale.x != 0.0f ? 1.0f / scale.x : 0.0f, scale.y != 0.0f ? 1.0f / scale.y : 0.0f,
                               scale.z != 0.0f ? 1.0f / scale.z : 0.0f);
  const size_t segments = profile.size() - 1;
  std::vector<glm::vec3> local(profile.size());
  std::vector<float> u(profile.size(), 0.0f);
  // u grows with the length along the unscaled profile, so the texture is spread by distance and
  // not by point count: segments of 2 and 6 give u 0, 0.25 and 1 before uvScale.
  for (size_t i = 0; i < profile.size(); ++i) {
    local[i] = turn * (scale * glm::vec3(profile[i], 0.0f));
    if (i > 0) u[i] = u[i - 1] + glm::length(profile[i] - profile[i - 1]);
  }
  const float width = u.back();
  for (float& value : u) value = (width > 0.0f ? value / width : 0.0f) * channel.uvScale.x;
  std::vector<glm::vec3> faceNormal(segments);
  std::vector<int> slot(segments, 0);
  for (size_t k = 0; k < segments; ++k) {
    const glm::vec2 d = profile[k + 1] - profile[k];
    // The left-hand perpendicular of the segment: a profile running right, d = (1, 0), gives (0,
    // 1), which is up.
    const glm::vec3 n = turn * (inverseScale * glm::vec3(-d.y, d.x, 0.0f));
    // Two equal profile points have no direction; the up vector stands in, as normalizing a zero
    // vector would give NaN.
    faceNormal[k] = glm::length(n) > 0.0f ? glm::normalize(n) : glm::vec3(0, 1, 0);
    if (k < channel.slots.size()) {
      slot[k] = channel.slots[k];
      if (slot[k] < 0 || slot[k] >= SplineMeshChannel::kSlotCount) {
        log::warn("spline", "mesh channel \"{}\": slot {} of segment {} is not 0 or 1; using 0", channel.name, slot[k], k);
        slot[k] = 0;
      }
    }
  }
  const glm::vec3 offset(channel.offset, 0.0f);

  const ClipRange clip = clip_.normalized();
  const double start = spline.distanceAt(clip.from);
  const double copyLength = spline.length(clip) / copies;

  for (int copy = 0; copy < copies; ++copy) {
    // Indices count from here, because the mesh may already hold other copies and channels.
    const auto ringBase = static_cast<std::uint32_t>(mesh.positions.size());
    // One ring more than there are rows of quads. The last ring of a copy lies where the next copy
    // starts, but has its own vertices so that v can start again at 0.
    for (int ring = 0; ring <= sections; ++ring) {
      // With copies of 10 units, ring 4 of 8 in copy 2 lies at 10 * (2 + 0.5) = 25 units from the
      // clip start.
      const double along = copyLength * (copy + static_cast<double>(ring) / sections);
      const SplineSample s = spline.evaluate(spline.percentAtDistance(start + along));
      const float v = static_cast<float>(ring) / static_cast<float>(sections) * channel.uvScale.y;
      const Color32 color = s.color.to32();
      const auto place = [&](const glm::vec3& p) {
        // The spline's size scales the cross-section only; the offset is added afterwards,
        // unscaled.
        const glm::vec3 q = p * s.size + offset;
        return s.position + s.right * q.x + s.up * q.y + s.forward * q.z;
      };
      // Inner profile points are written twice, once for each segment they touch, so that each
      // face keeps its own flat normal.
      for (size_t k = 0; k < segments; ++k) {
        const glm::vec3 n = s.right * faceNormal[k].x + s.up * faceNormal[k].y + s.forward * faceNormal[k].z;
        for (size_t end = k; end <= k + 1; ++end) {
          mesh.positions.push_back(place(local[end]));
          mesh.normals.push_back(n);
          mesh.uvs.emplace_back(u[end], v);
          mesh.colors.push_back(color);
        }
      }
    }
    // Two vertices per segment per ring; quads between consecutive rings.
    const auto perRing = static_cast<std::uint32_t>(segments * 2);
    for (int ring = 0; ring < sections; ++ring) {
      for (size_t k = 0; k < segments; ++k) {
        // Two segments make perRing 4, so ring 1, segment 1 has a = ringBase + 6, b = + 7, c = +
        // 10 and d = + 11.
        const std::uint32_t a = ringBase + static_cast<std::uint32_t>(ring) * perRing + static_cast<std::uint32_t>(k * 2);
        const std::uint32_t b = a + 1;        // same ring, other end of the segment
        const std::uint32_t c = a + perRing;  // next ring
        const std::uint32_t d = c + 1;
        std::vector<std::uint32_t>& list = mesh.submeshes[static_cast<size_t>(slot[k])];
        if (mirrored) {
          list.insert(list.end(), {a, b, c, b, d, c});
        } else {
          list.insert(list.end(), {a, c, b, b, c, d});
        }
      }
    }
  }
}

namespace {

// Each copy of a piece adds the same triangles to the same lists: grow them once, not by doubling
// while the road is laid.
void reserveIndices(const MeshData& piece, int copies, MeshData& mesh) {
  if (mesh.submeshes.empty()) return;
  std::vector<size_t> added(mesh.submeshes.size(), 0);
  // Counts as bend copies: an incomplete last triangle is dropped (8 indices count as 6) and
  // surplus submeshes go to the last slot.
  for (size_t k = 0; k < piece.submeshes.size(); ++k)
    added[std::min(k, added.size() - 1)] += piece.submeshes[k].size() / 3 * 3 * static_cast<size_t>(copies);
  for (size_t slot = 0; slot < added.size(); ++slot)
    mesh.submeshes[slot].reserve(mesh.submeshes[slot].size() + added[slot]);
}

}  // namespace

// Works in two stages: the piece is turned, scaled and sorted into rings of equal z once, then
// each copy samples the spline per ring and places the vertices from those samples.
void SplineMeshBuilder::bend(const SplineMeshChannel& channel, const Spline& spline, MeshData& mesh) const {
  const MeshData& piece = *channel.piece;
  if (const std::string fault = piece.validate(); !fault.empty() || piece.positions.empty()) {
    log::warn("spline", "mesh channel \"{}\": its piece mesh is unusable ({}); skipped", channel.name,
              fault.empty() ? "no vertices" : fault);
    return;
  }
  const int copies = copiesOf(channel, spline);
  const glm::quat turn = quatFromEuler(channel.rotation);
  const glm::vec3 scale = channel.scale;
  const bool mirrored = scale.x * scale.y * scale.z < 0.0f;
  const glm::vec3 inverseScale(scale.x != 0.0f ? 1.0f / scale.x : 0.0f, scale.y != 0.0f ? 1.0f / scale.y : 0.0f,
                               scale.z != 0.0f ? 1.0f / scale.z : 0.0f);

  std::vector<glm::vec3> local(piece.positions.size());
  float minZ = 0.0f, maxZ = 0.0f;
  for (size_t i = 0; i < local.size(); ++i) {
    local[i] = turn * (scale * piece.positions[i]);
    // The first vertex sets both limits; starting from 0 would stretch the range of a piece that
    // lies wholly between z 5 and 9.
    minZ = i == 0 ? local[i].z : std::min(minZ, local[i].z);
    maxZ = i == 0 ? local[i].z : std::max(maxZ, local[i].z);
  }
  const float depth = maxZ - minZ;
  // Vertices whose normal is absent or has no length keep this up vector.
  std::vector<glm::vec3> normals(local.size(), glm::vec3(0, 1, 0));
  for (size_t i = 0; i < piece.normals.size(); ++i) {
    const glm::vec3 n = turn * (inverseScale * piece.normals[i]);
    if (glm::length(n) > 0.0f) normals[i] = glm::normalize(n);
  }

  // Pieces share their rings between many vertices: each distinct z is sampled once per copy.
  std::vector<float> ringZ;
  ringZ.reserve(local.size());
  for (const glm::vec3& p : local) ringZ.push_back(p.z);
  // unique drops only neighbouring duplicates, hence the sort; lower_bound below relies on the
  // order too.
  std::sort(ringZ.begin(), ringZ.end());
  ringZ.erase(std::unique(ringZ.begin(), ringZ.end()), ringZ.end());
  // Each vertex's z is in ringZ exactly, so the search gives its own ring and not a near one.
  std::vector<size_t> ringOf(local.size());
  for (size_t i = 0; i < local.size(); ++i)
    ringOf[i] = static_cast<size_t>(std::lower_bound(ringZ.begin(), ringZ.end(), local[i].z) - ringZ.begin());

  const ClipRange clip = clip_.normalized();
  const double start = spline.distanceAt(clip.from);
  const double copyLength = spline.length(clip) / copies;
  const size_t total = mesh.positions.size() + local.size() * static_cast<size_t>(copies);
  mesh.positions.reserve(total);
  mesh.normals.reserve(total);
  mesh.uvs.reserve(total);
  mesh.colors.reserve(total);
  reserveIndices(piece, copies, mesh);
  std::vector<SplineSample> rings(ringZ.size());
  for (int copy = 0; copy < copies; ++copy) {
    const auto base = static_cast<std::uint32_t>(mesh.positions.size());
    for (size_t r = 0; r < ringZ.size(); ++r) {
      // For z from -2 to 2, a vertex at z 1 has t = 0.75, which in copy 1 of length 10 is 17.5
      // units from the clip start. A piece without depth lands at the start of each copy.
      const double t = depth > 0.0f ? (ringZ[r] - minZ) / depth : 0.0;
      rings[r] = spline.evaluate(spline.percentAtDistance(start + copyLength * (copy + t)));
    }
    for (size_t i = 0; i < local.size(); ++i) {
      const SplineSample& s = rings[ringOf[i]];
      // Only x and y are placed here, since z has already been used to choose the ring.
      const glm::vec2 q = glm::vec2(local[i]) * s.size + channel.offset;
      mesh.positions.push_back(s.position + s.right * q.x + s.up * q.y);
      mesh.normals.push_back(s.right * normals[i].x + s.up * normals[i].y + s.forward * normals[i].z);
      // uvs and colours may be absent from a piece: uvs then become zero and the colour comes from
      // the spline.
      mesh.uvs.push_back(i < piece.uvs.size() ? piece.uvs[i] * channel.uvScale : glm::vec2(0.0f));
      mesh.colors.push_back(i < piece.colors.size() ? piece.colors[i] : s.color.to32());
    }
    for (size_t k = 0; k < piece.submeshes.size(); ++k) {
      std::vector<std::uint32_t>& list = mesh.submeshes[std::min(k, mesh.submeshes.size() - 1)];
      const std::vector<std::uint32_t>& from = piece.submeshes[k];
      for (size_t j = 0; j + 2 < from.size(); j += 3) {
        // Swapping two corners restores the winding that the mirrored scale reversed.
        if (mirrored) {
          list.insert(list.end(), {base + from[j], base + from[j + 2], base + from[j + 1]});
        } else {
          list.insert(list.end(), {base + from[j], base + from[j + 1], base + from[j + 2]});
        }
      }
    }
  }
}

}  // namespace engine
