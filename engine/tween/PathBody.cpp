/*
 * Moves a value along a polyline and optionally reports a point ahead of it for facing. capture()
 * joins the current value to the given points and sums the distances; apply() turns eased progress
 * into a position through pointAt(). Nothing is applied until capture() has filled the nodes.
 */
#include "engine/tween/PathBody.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <utility>

namespace engine::detail {

PathBody::PathBody(std::function<glm::vec3()> getter, std::function<void(const glm::vec3&)> setter,
                   std::vector<glm::vec3> points, Orient orient, float lookAhead)
    : getter_(std::move(getter)),
      setter_(std::move(setter)),
      given_(std::move(points)),
      orient_(std::move(orient)),
      lookAhead_(std::clamp(lookAhead, 0.0001f, 1.0f)) {}

void PathBody::capture(TweenCore& /*core*/) {
  nodes_.clear();
  nodes_.push_back(getter_());
  nodes_.insert(nodes_.end(), given_.begin(), given_.end());
  distances_.assign(nodes_.size(), 0.0f);
  // Running totals: segments of 10 and 20 units give distances 0, 10 and 30.
  for (size_t i = 1; i < nodes_.size(); ++i) {
    distances_[i] = distances_[i - 1] + glm::distance(nodes_[i - 1], nodes_[i]);
  }
}

// Looks the point up by distance, not by node number. With distances 0, 10 and 30, t = 0.5 means
// 15 units along, a quarter into the second segment. Progress beyond 0..1 from an overshooting
// ease is held at the ends.
glm::vec3 PathBody::pointAt(float t) const {
  if (nodes_.empty()) return glm::vec3(0.0f);
  if (t <= 0.0f) return nodes_.front();
  const float total = distances_.back();
  if (t >= 1.0f || total <= 0.0f) return nodes_.back();
  const float along = t * total;
  // The first node at or beyond `along` ends the segment we are on.
  const auto end = std::lower_bound(distances_.begin() + 1, distances_.end(), along);
  const auto i = static_cast<size_t>(end - distances_.begin());
  const float length = distances_[i] - distances_[i - 1];
  // Repeated points make a segment of no length; this avoids dividing by zero.
  const float within = length > 0.0f ? (along - distances_[i - 1]) / length : 1.0f;
  return nodes_[i - 1] + (nodes_[i] - nodes_[i - 1]) * within;
}

void PathBody::apply(TweenCore& core, int loop, float eased, bool /*fire*/) {
  if (nodes_.empty()) return;
  // Incremental loops carry on from the end: each loop moves the whole path by start -> end.
  const glm::vec3 shift =
      core.loopMode == LoopMode::Incremental ? (nodes_.back() - nodes_.front()) * static_cast<float>(loop) : glm::vec3(0.0f);
  const glm::vec3 position = loop == 0 || shift == glm::vec3(0.0f) ? pointAt(eased) : pointAt(eased) + shift;
  setter_(position);
  if (!orient_) return;
  glm::vec3 ahead = pointAt(eased + lookAhead_) + shift;
  if (eased + lookAhead_ >= 1.0f && nodes_.size() >= 2) {
    // Past the end: keep looking along the last segment.
    const glm::vec3 last = nodes_.back() - nodes_[nodes_.size() - 2];
    ahead = position + last;
  }
  // Coinciding points give no direction to face, so the last facing stays.
  if (glm::distance(ahead, position) > 1e-6f) orient_(position, ahead);
}

}  // namespace engine::detail
