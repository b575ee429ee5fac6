/*
 * Samples a curve through control points into tables and answers percent, distance and
 * nearest-point queries from them. The constructor and the setters finish a change with rebuild,
 * which computes positions first, then orientation frames, then running distances. Queries read
 * only these tables, never the control points, so a change to the points, type, closure or rate
 * has no effect until rebuild has run. samples_ and distances_ have equal length, and both are
 * empty when there are no points.
 */
#include "engine/spline/Spline.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Vectors shorter than this count as having no direction, because normalizing them would divide by
// almost zero.
constexpr float kTiny = 1e-6f;

Color lerp(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// `derivative` is taken over t within one segment and is not unit length; rebuild uses only its
// direction.
struct CurvePoint {
  glm::vec3 position;
  glm::vec3 derivative;
};

// The four control positions around segment i: p0 before, p1 at the start, p2 at the end,
// p3 after. Open ends get a reflected phantom point, which makes Catmull-Rom and B-spline
// segments start and end exactly at the first and last points.
struct Window {
  glm::vec3 p0, p1, p2, p3;
};

// The derivative is constant along a segment, so direction jumps at a corner. The sample on an
// inner control point takes the direction of the segment that starts there.
CurvePoint linear(const Window& w, float t) { return {glm::mix(w.p1, w.p2, t), w.p2 - w.p1}; }

// At t = 0 this gives p1 and at t = 1 the terms add up to 2 * p2, halved to p2. The derivative at
// p1 is half of p2 - p0, the same from both sides, so direction is continuous across points.
CurvePoint catmullRom(const Window& w, float t) {
  const float t2 = t * t;
  const float t3 = t2 * t;
  const glm::vec3 a = 2.0f * w.p1;
  const glm::vec3 b = w.p2 - w.p0;
  const glm::vec3 c = 2.0f * w.p0 - 5.0f * w.p1 + 4.0f * w.p2 - w.p3;
  const glm::vec3 d = -w.p0 + 3.0f * w.p1 - 3.0f * w.p2 + w.p3;
  return {0.5f * (a + b * t + c * t2 + d * t3), 0.5f * (b + 2.0f * c * t + 3.0f * d * t2)};
}

// The four weights add up to 6, hence the division. At t = 0 the result is (p0 + 4 * p1 + p2) / 6;
// with the phantom p0 = 2 * p1 - p2 of an open end that is exactly p1.
CurvePoint bSpline(const Window& w, float t) {
  const float t2 = t * t;
  const float t3 = t2 * t;
  const float u = 1.0f - t;
  const glm::vec3 position =
      (u * u * u * w.p0 + (3 * t3 - 6 * t2 + 4) * w.p1 + (-3 * t3 + 3 * t2 + 3 * t + 1) * w.p2 + t3 * w.p3) / 6.0f;
  const glm::vec3 derivative =
      (-3 * u * u * w.p0 + (9 * t2 - 12 * t) * w.p1 + (-9 * t2 + 6 * t + 3) * w.p2 + 3 * t2 * w.p3) / 6.0f;
  return {position, derivative};
}

// The derivative at t = 0 is 3 * (c1 - a), so a handle of no length makes it zero there; rebuild
// then takes the direction from neighbouring samples.
CurvePoint bezier(const glm::vec3& a, const glm::vec3& c1, const glm::vec3& c2, const glm::vec3& b, float t) {
  const float u = 1.0f - t;
  const glm::vec3 position = u * u * u * a + 3 * u * u * t * c1 + 3 * u * t * t * c2 + t * t * t * b;
  const glm::vec3 derivative = 3 * u * u * (c1 - a) + 6 * u * t * (c2 - c1) + 3 * t * t * (b - c2);
  return {position, derivative};
}

// `v` must be unit length. The axis switches to z when v is close to vertical, so it is never
// nearly parallel to v and the remainder can be normalized.
glm::vec3 perpendicularTo(const glm::vec3& v) {
  const glm::vec3 axis = std::fabs(v.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
  return glm::normalize(axis - v * glm::dot(axis, v));
}

}  // namespace

Spline::Spline(std::vector<SplinePoint> points, SplineType type, bool closed, int sampleRate)
    : points_(std::move(points)), type_(type), closed_(closed), sampleRate_(std::clamp(sampleRate, 1, kMaxSampleRate)) {
  rebuild();
}

void Spline::setPoints(std::vector<SplinePoint> points) {
  points_ = std::move(points);
  rebuild();
}

void Spline::setPoint(size_t index, const SplinePoint& point) {
  if (index >= points_.size()) {
    log::warn("spline", "setPoint: index {} out of range ({} points)", index, points_.size());
    return;
  }
  points_[index] = point;
  rebuild();
}

void Spline::setType(SplineType type) {
  type_ = type;
  rebuild();
}

void Spline::setClosed(bool closed) {
  closed_ = closed;
  rebuild();
}

void Spline::setSampleRate(int samplesPerSegment) {
  const int rate = std::clamp(samplesPerSegment, 1, kMaxSampleRate);
  if (rate != samplesPerSegment) log::warn("spline", "sample rate {} clamped to {}", samplesPerSegment, rate);
  sampleRate_ = rate;
  rebuild();
}

// Four points make 3 segments when open and 4 when closed, the extra one running from the last
// point back to the first.
int Spline::segmentCount() const {
  const int n = static_cast<int>(points_.size());
  if (n < 2) return 0;
  return closed_ ? n : n - 1;
}

// Recomputes everything from the control points. Neighbouring segments share their boundary
// sample, hence the + 1: four open points at rate 10 give 3 * 10 + 1 = 31 samples, and a single
// point gives one.
void Spline::rebuild() {
  samples_.clear();
  distances_.clear();
  const int n = static_cast<int>(points_.size());
  if (n == 0) return;
  const int segments = segmentCount();
  const int count = segments * sampleRate_ + 1;

  // Position of a control point that may lie beyond the ends. Closed splines wrap, so with 4
  // points index -1 becomes 3. Open ones reflect, which needs two points; this is called only when
  // there is a segment, so they exist.
  const auto at = [&](int i) -> glm::vec3 {
    if (closed_) return points_[static_cast<size_t>(((i % n) + n) % n)].position;
    if (i < 0) return 2.0f * points_[0].position - points_[1].position;
    if (i >= n) return 2.0f * points_[n - 1].position - points_[n - 2].position;
    return points_[static_cast<size_t>(i)].position;
  };
  const auto point = [&](int i) -> const SplinePoint& { return points_[static_cast<size_t>(i % n)]; };

  samples_.resize(static_cast<size_t>(count));
  std::vector<glm::vec3> derivatives(samples_.size(), glm::vec3(0.0f));
  for (int k = 0; k < count; ++k) {
    SplineSample& s = samples_[static_cast<size_t>(k)];
    s.percent = count > 1 ? static_cast<double>(k) / (count - 1) : 0.0;
    if (segments == 0) {
      s.position = points_[0].position;
      s.size = points_[0].size;
      s.color = points_[0].color;
      continue;
    }
    // The last sample would fall into a segment past the end. With 3 segments at rate 10, k = 30
    // is capped to segment 2, and t becomes (30 - 20) / 10 = 1.
    const int segment = std::min(k / sampleRate_, segments - 1);
    const float t = static_cast<float>(k - segment * sampleRate_) / static_cast<float>(sampleRate_);
    const Window w{at(segment - 1), at(segment), at(segment + 1), at(segment + 2)};
    const SplinePoint& a = point(segment);
    const SplinePoint& b = point(segment + 1);
    CurvePoint c{};
    switch (type_) {
      case SplineType::Linear: c = linear(w, t); break;
      case SplineType::CatmullRom: c = catmullRom(w, t); break;
      case SplineType::BSpline: c = bSpline(w, t); break;
      // One tangent serves both sides of a point, added when leaving and subtracted when arriving,
      // so the curve keeps its direction through it.
      case SplineType::Bezier: c = bezier(a.position, a.position + a.tangent, b.position - b.tangent, b.position, t); break;
    }
    s.position = c.position;
    derivatives[static_cast<size_t>(k)] = c.derivative;
    s.size = a.size + (b.size - a.size) * t;
    s.color = lerp(a.color, b.color, t);
    // Only a raw blend for now; the frame pass below makes it unit length and perpendicular to
    // forward. Opposed normals can cancel to zero halfway, which that pass also handles.
    s.up = glm::mix(a.normal, b.normal, t);
  }

  // Frames. Where the curve stands still (zero Bezier handles, repeated points) the
  // neighbouring samples give the direction, else the previous frame carries on.
  glm::vec3 lastForward(0, 0, 1);
  glm::vec3 lastUp(0, 1, 0);
  for (int k = 0; k < count; ++k) {
    SplineSample& s = samples_[static_cast<size_t>(k)];
    glm::vec3 forward = derivatives[static_cast<size_t>(k)];
    // The chord between the neighbours stands in for the direction. At the first and last sample
    // it is one-sided, since the indices are clamped.
    if (glm::length(forward) < kTiny && count > 1) {
      const int lo = std::max(k - 1, 0);
      const int hi = std::min(k + 1, count - 1);
      forward = samples_[static_cast<size_t>(hi)].position - samples_[static_cast<size_t>(lo)].position;
    }
    forward = glm::length(forward) < kTiny ? lastForward : glm::normalize(forward);
    glm::vec3 up = glm::length(s.up) < kTiny ? lastUp : glm::normalize(s.up);
    // Removes the part of up that lies along forward. If almost nothing is left, the normal was
    // parallel to the curve, so the previous up is tried and then any perpendicular.
    up -= forward * glm::dot(up, forward);
    if (glm::length(up) < kTiny) {
      up = lastUp - forward * glm::dot(lastUp, forward);
      if (glm::length(up) < kTiny) up = perpendicularTo(forward);
    }
    up = glm::normalize(up);
    s.forward = forward;
    s.up = up;
    // Cross product of two perpendicular unit vectors, so it is already unit length. The three
    // axes as columns form a pure rotation, which quat_cast requires.
    s.right = glm::cross(up, forward);
    s.rotation = glm::quat_cast(glm::mat3(s.right, s.up, s.forward));
    lastForward = forward;
    lastUp = up;
  }

  // Distances follow the straight lines between samples, so a higher sample rate brings them
  // closer to the true curve length.
  distances_.resize(samples_.size());
  double total = 0.0;
  for (size_t k = 0; k < samples_.size(); ++k) {
    if (k > 0) total += glm::length(samples_[k].position - samples_[k - 1].position);
    distances_[k] = total;
  }
}

SplineSample Spline::evaluate(double percent) const {
  if (samples_.empty()) return {};
  if (samples_.size() == 1) return samples_[0];
  const double f = std::clamp(percent, 0.0, 1.0) * static_cast<double>(samples_.size() - 1);
  // Capped so that i + 1 exists. With 31 samples, percent 1 gives f = 30, i = 29 and t = 1, which
  // is the last sample.
  const size_t i = std::min(static_cast<size_t>(f), samples_.size() - 2);
  const float t = static_cast<float>(f - static_cast<double>(i));
  const SplineSample& a = samples_[i];
  const SplineSample& b = samples_[i + 1];
  SplineSample s;
  s.position = glm::mix(a.position, b.position, t);
  s.rotation = glm::slerp(a.rotation, b.rotation, t);
  // The axes are derived from the blended rotation rather than mixed one by one, so they stay
  // perpendicular and agree with it.
  s.forward = s.rotation * glm::vec3(0, 0, 1);
  s.up = s.rotation * glm::vec3(0, 1, 0);
  s.right = s.rotation * glm::vec3(1, 0, 0);
  s.size = a.size + (b.size - a.size) * t;
  s.color = lerp(a.color, b.color, t);
  s.percent = std::clamp(percent, 0.0, 1.0);
  return s;
}

double Spline::length(const ClipRange& clip) const {
  const ClipRange r = clip.normalized();
  return distanceAt(r.to) - distanceAt(r.from);
}

// Uses the same percent-to-index mapping as evaluate, so both refer to the same spot on the
// polyline.
double Spline::distanceAt(double percent) const {
  if (distances_.size() < 2) return 0.0;
  const double f = std::clamp(percent, 0.0, 1.0) * static_cast<double>(distances_.size() - 1);
  const size_t i = std::min(static_cast<size_t>(f), distances_.size() - 2);
  const double t = f - static_cast<double>(i);
  return distances_[i] + (distances_[i + 1] - distances_[i]) * t;
}

double Spline::percentAtDistance(double distance) const {
  if (distances_.size() < 2 || length() <= 0.0) return 0.0;
  const double d = std::clamp(distance, 0.0, length());
  // First sample beyond d; the interval before it contains d.
  const auto it = std::upper_bound(distances_.begin(), distances_.end(), d);
  // For distances 0, 2, 2, 5 and d = 2 the search stops at index 3, so i is 2 and the result is
  // 2/3: the later of two coincident samples. At d = 5 the search reaches the end, and the cap
  // below gives i = 2, t = 1.
  size_t i = it == distances_.begin() ? 0 : static_cast<size_t>(it - distances_.begin()) - 1;
  i = std::min(i, distances_.size() - 2);
  const double span = distances_[i + 1] - distances_[i];
  const double t = span > 0.0 ? std::clamp((d - distances_[i]) / span, 0.0, 1.0) : 0.0;
  return (static_cast<double>(i) + t) / static_cast<double>(distances_.size() - 1);
}

double Spline::travel(double fromPercent, double distance, const ClipRange& clip) const {
  const ClipRange r = clip.normalized();
  const double start = std::clamp(fromPercent, r.from, r.to);
  // Returning early keeps the percent exact; going through distance and back could move it where
  // samples coincide.
  if (distance == 0.0 || samples_.size() < 2) return start;
  // Clamped in distance, so movement stops at the clip's ends and does not wrap around on a closed
  // spline.
  const double target = std::clamp(distanceAt(start) + distance, distanceAt(r.from), distanceAt(r.to));
  return std::clamp(percentAtDistance(target), r.from, r.to);
}

SplineSample Spline::evaluateByDistance(double distance, const ClipRange& clip) const {
  return evaluate(travel(clip.normalized().from, distance, clip));
}

double Spline::project(const glm::vec3& point, const ClipRange& clip) const {
  const ClipRange r = clip.normalized();
  if (samples_.size() < 2) return r.from;
  const double last = static_cast<double>(samples_.size() - 1);
  // Rounded outwards to include segments only partly in the clip. With 11 samples and a clip of
  // 0.25 to 0.5, first is 2 and end is 5, so segments 2 to 4 are searched, the first of them from
  // its middle on.
  const auto first = static_cast<size_t>(std::floor(r.from * last));
  const size_t end = std::min(static_cast<size_t>(std::ceil(r.to * last)), samples_.size() - 1);
  double best = r.from;
  float bestDistance = INFINITY;
  // An empty clip lying exactly on a sample has first equal to end; the max still gives it one
  // segment. At the very end of the spline no segment is left, and `best` stays at the clip's
  // start.
  for (size_t i = first; i < std::max(end, first + 1) && i + 1 < samples_.size(); ++i) {
    const glm::vec3 a = samples_[i].position;
    const glm::vec3 ab = samples_[i + 1].position - a;
    const float lengthSquared = glm::dot(ab, ab);
    // Limit the segment to the part inside the clip range.
    const double lo = std::clamp(r.from * last - static_cast<double>(i), 0.0, 1.0);
    const double hi = std::clamp(r.to * last - static_cast<double>(i), 0.0, 1.0);
    // Foot of the perpendicular from the point onto the segment's line. A segment of no length
    // uses its start instead of dividing by zero.
    double t = lengthSquared > 0.0f ? glm::dot(point - a, ab) / lengthSquared : 0.0;
    t = std::clamp(t, lo, hi);
    const float d = glm::length(point - (a + ab * static_cast<float>(t)));
    // The strict comparison keeps the earliest of several equally close places.
    if (d < bestDistance) {
      bestDistance = d;
      best = (static_cast<double>(i) + t) / last;
    }
  }
  return std::clamp(best, r.from, r.to);
}

}  // namespace engine
