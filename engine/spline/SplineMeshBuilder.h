#pragma once
// Extrudes cross-sections along a spline into one mesh with two material slots.
//
// A channel's profile is a polyline in the road's cross-section plane (x right, y up),
// listed so that each face looks to the left of the way the profile runs: a flat road
// runs from left to right and faces up; a tunnel arch runs right, over the top, to the
// left and faces inward. The profile is scaled, turned by `rotation` (Euler degrees, as
// everywhere in the engine) and shifted by `offset`, then scaled by the spline's size at
// each ring and placed on the spline's frame.
//
// The clipped stretch is split into `count` copies (or length / `pieceLength` of them
// with `autoCount`); each copy has `sectionsPerCopy` rings of quads and its own vertices,
// with v running 0..1 along it (times uvScale.y) and u 0..1 across the profile (times
// uvScale.x). Faces are flat per profile segment and wound clockwise seen from the front.
//
// A channel with a `piece` mesh bends that mesh instead: turned and scaled the same way,
// its extent along z is stretched over each copy (a vertex's z picks its ring on the
// spline), its x and y, shifted by `offset`, go right and up. Its uvs and normals are kept
// (normals turned with the road), submesh k draws in slot k (the last slot beyond).
#include "engine/render/MeshData.h"
#include "engine/spline/ClipRange.h"
#include "engine/spline/Spline.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {

struct SplineMeshChannel {
  static constexpr int kSlotCount = 2;
  static constexpr int kMaxCount = 10000;
  static constexpr int kMaxSections = 1000;

  std::string name;
  std::vector<glm::vec2> profile;
  std::vector<int> slots;  // material slot (0 or 1) per profile segment; missing ones use 0
  glm::vec3 rotation{0.0f};
  glm::vec3 scale{1.0f};
  glm::vec2 offset{0.0f};
  int count = 1;
  bool autoCount = false;
  float pieceLength = 10.0f;  // world length of one copy when counting automatically
  int sectionsPerCopy = 8;
  glm::vec2 uvScale{1.0f};
  std::shared_ptr<const MeshData> piece;  // when set, bent along the spline in place of the profile
};

class SplineMeshBuilder {
 public:
  void setClip(const ClipRange& clip) { clip_ = clip; }
  [[nodiscard]] const ClipRange& clip() const { return clip_; }

  void addChannel(SplineMeshChannel channel) { channels_.push_back(std::move(channel)); }
  void clearChannels() { channels_.clear(); }
  [[nodiscard]] const std::vector<SplineMeshChannel>& channels() const { return channels_; }

  // Always returns kSlotCount submeshes (possibly empty). Bad channel settings are logged
  // and clamped; a channel with fewer than two profile points is skipped.
  [[nodiscard]] MeshData build(const Spline& spline) const;

  // The number of copies a channel gets on this spline.
  [[nodiscard]] int copiesOf(const SplineMeshChannel& channel, const Spline& spline) const;

 private:
  void extrude(const SplineMeshChannel& channel, const Spline& spline, MeshData& mesh) const;
  void bend(const SplineMeshChannel& channel, const Spline& spline, MeshData& mesh) const;

  ClipRange clip_;
  std::vector<SplineMeshChannel> channels_;
};

}  // namespace engine
