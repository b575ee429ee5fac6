#pragma once
// A curve through control points, sampled into a polyline that every query uses: evaluation
// by percent interpolates between samples, and distances are measured along the samples, so
// "percent at distance" and "distance at percent" are exact inverses.
//
// Percent runs 0..1 uniformly in curve parameter (each segment between two points gets the
// same share), not in distance; use the distance queries to move at a steady speed.
// Orientation: forward is the curve's direction, up comes from the points' normals made
// perpendicular to forward, right = cross(up, forward) (x right, y up, z forward).
#include "engine/render/Color.h"
#include "engine/spline/ClipRange.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <vector>

namespace engine {

enum class SplineType {
  BSpline,     // smooth, passes near the points (through the end points of an open spline)
  CatmullRom,  // passes through every point
  Bezier,      // through every point; handles at position - tangent and position + tangent
  Linear,      // straight segments
};

struct SplinePoint {
  glm::vec3 position{0.0f};
  glm::vec3 tangent{0.0f};  // Bezier handle offset; ignored by the other types
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  float size = 1.0f;
  Color color;
};

struct SplineSample {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 forward{0.0f, 0.0f, 1.0f};
  glm::vec3 up{0.0f, 1.0f, 0.0f};
  glm::vec3 right{1.0f, 0.0f, 0.0f};
  float size = 1.0f;
  Color color;
  double percent = 0.0;
};

class Spline {
 public:
  static constexpr int kMaxSampleRate = 1000;

  Spline() = default;
  Spline(std::vector<SplinePoint> points, SplineType type, bool closed = false, int sampleRate = 10);

  // Every setter rebuilds the samples; set all points at once when there are many.
  void setPoints(std::vector<SplinePoint> points);
  void setPoint(size_t index, const SplinePoint& point);  // out of range: logged, ignored
  void setType(SplineType type);
  void setClosed(bool closed);
  void setSampleRate(int samplesPerSegment);  // clamped to 1..kMaxSampleRate

  [[nodiscard]] const std::vector<SplinePoint>& points() const { return points_; }
  [[nodiscard]] SplineType type() const { return type_; }
  [[nodiscard]] bool closed() const { return closed_; }
  [[nodiscard]] int sampleRate() const { return sampleRate_; }
  [[nodiscard]] int segmentCount() const;
  [[nodiscard]] const std::vector<SplineSample>& samples() const { return samples_; }

  // Percents outside 0..1 are clamped (also on a closed spline).
  [[nodiscard]] SplineSample evaluate(double percent) const;

  [[nodiscard]] double length() const { return distances_.empty() ? 0.0 : distances_.back(); }
  [[nodiscard]] double length(const ClipRange& clip) const;
  // Distance from the spline's start to `percent`, and the inverse (clamped to 0..length).
  [[nodiscard]] double distanceAt(double percent) const;
  [[nodiscard]] double percentAtDistance(double distance) const;

  // The percent `distance` along the spline from `fromPercent` (negative goes back),
  // stopping at the ends of `clip`. A distance of 0 gives `fromPercent` clamped into the clip.
  [[nodiscard]] double travel(double fromPercent, double distance, const ClipRange& clip = {}) const;
  // The sample `distance` from the start of `clip`; beyond its end, the end.
  [[nodiscard]] SplineSample evaluateByDistance(double distance, const ClipRange& clip = {}) const;

  // The percent of the point of the spline (within `clip`) closest to `point`.
  [[nodiscard]] double project(const glm::vec3& point, const ClipRange& clip = {}) const;

 private:
  void rebuild();

  std::vector<SplinePoint> points_;
  SplineType type_ = SplineType::CatmullRom;
  bool closed_ = false;
  int sampleRate_ = 10;
  std::vector<SplineSample> samples_;
  std::vector<double> distances_;  // cumulative, one per sample
};

}  // namespace engine
