/*
 * Implements stateless helpers for numbers, geometry, scene objects and time. The numeric and
 * geometric ones take values or spans and return new results, while the object helpers write
 * through the references and pointers they are given. Angles go in and out in degrees, so acos and
 * atan2 results are multiplied by kRadToDeg. The array extremes share one template and the scaling
 * about a centre shares one average, which keeps the handling of empty input in one place.
 */
#include "core/util/StaticUtlis.h"

#include "engine/core/Log.h"
#include "engine/math/Euler.h"
#include "engine/scene/World.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Vantor {

namespace {

constexpr std::string_view kChannel = "utils";
constexpr float kRadToDeg = 57.29578f;

template <class T>
T extreme(std::span<const T> array, bool largest, const char* name) {
  // max_element and min_element return the end iterator for an empty range, which must not be
  // dereferenced.
  if (array.empty()) {
    engine::log::error(kChannel, "StaticUtlis.{}: the array is empty", name);
    return T{};
  }
  return largest ? *std::max_element(array.begin(), array.end()) : *std::min_element(array.begin(), array.end());
}

glm::vec3 average(std::span<const glm::vec3> points) {
  // Avoids a division by zero. The scaling callers then have no points to apply this centre to.
  if (points.empty()) return glm::vec3(0.0f);
  const glm::vec3 sum = std::accumulate(points.begin(), points.end(), glm::vec3(0.0f));
  return sum / static_cast<float>(points.size());
}

void setLayerRecursive(engine::SceneObject& target, int layer) {
  target.setLayer(layer);
  for (size_t i = 0; i < target.childCount(); ++i) setLayerRecursive(*target.child(i), layer);
}

}  // namespace

// --- numbers and angles ------------------------------------------------------------------------

bool StaticUtlis::FloatIsZero(float num, float percision) {
  // The tolerance is replaced, not capped: 0.005 counts as zero with percision 0.01, but not with
  // 20, where 0.001 applies.
  return std::fabs(num) < (percision < 10.0f ? percision : PRECISION);
}

glm::vec3 StaticUtlis::SetX(glm::vec3 vector, float x) {
  vector.x = x;
  return vector;
}

glm::vec2 StaticUtlis::SetX(glm::vec2 vector, float x) {
  vector.x = x;
  return vector;
}

float StaticUtlis::AngleTo180(float angle) {
  // fmod keeps the sign of `angle` and leaves less than one full turn, so a single correction is
  // enough: 270 gives -90 and -270 gives 90.
  const float r = std::fmod(angle, 360.0f);
  if (r > 180.0f) return r - 360.0f;
  if (r < -180.0f) return r + 360.0f;
  return r;
}

float StaticUtlis::AngleTo360(float angle) {
  const float r = std::fmod(angle, 360.0f);
  // A negative remainder is moved up one turn: -450 leaves -90, which becomes 270.
  return r < 0.0f ? r + 360.0f : r;
}

bool StaticUtlis::TryPow(float value, int pow, float& result) {
  // `result` is written even when the call returns false. 10^39 overflows a float and 0^-1 is
  // infinite, so both return false.
  result = std::pow(value, static_cast<float>(pow));
  return !std::isinf(result);
}

int StaticUtlis::Max(std::span<const int> array) { return extreme(array, true, "Max"); }
int StaticUtlis::MIn(std::span<const int> array) { return extreme(array, false, "MIn"); }
float StaticUtlis::Max(std::span<const float> array) { return extreme(array, true, "Max"); }
float StaticUtlis::Min(std::span<const float> array) { return extreme(array, false, "Min"); }

bool StaticUtlis::IsMatch(std::span<const int> tiers1, std::span<const int> tiers2) {
  // Passing both end iterators compares the lengths as well as the elements in order; two empty
  // spans match.
  return std::equal(tiers1.begin(), tiers1.end(), tiers2.begin(), tiers2.end());
}

std::string StaticUtlis::ToLogString(std::span<const int> array) {
  std::string out;
  for (const int each : array) out += fmt::format("{}\t", each);
  return out;
}

// --- geometry ----------------------------------------------------------------------------------

float StaticUtlis::Vector2Angle(glm::vec2 from, glm::vec2 to) {
  const double lengths = static_cast<double>(glm::length(from)) * static_cast<double>(glm::length(to));
  // A zero-length vector has no direction, and dividing by its length would fail, so the angle is
  // 0.
  if (lengths < 1e-15) return 0.0f;
  // Rounding can push the ratio for parallel vectors just past 1, where acos would give NaN.
  const double cosine = std::clamp(static_cast<double>(glm::dot(from, to)) / lengths, -1.0, 1.0);
  const float angle = static_cast<float>(std::acos(cosine)) * kRadToDeg;
  // The 2D cross product supplies the sign that acos lacks: from (1, 0) to (0, 1) it is 1, so the
  // angle is -90. Exactly opposite vectors give a cross product of 0 and so +180.
  return from.x * to.y - from.y * to.x > 0.0f ? -angle : angle;
}

bool StaticUtlis::IsInTriangle2D(glm::vec2 p, glm::vec2 p0, glm::vec2 p1, glm::vec2 p2) {
  // `area` is signed by the winding, and `sign` cancels that, so the corners may come in either
  // order. s and t are barycentric weights times twice the area. For corners (0,0), (1,0), (0,1)
  // and the point (0.25, 0.25), s and t are both 0.25, and their sum 0.5 is below 1, so it is
  // inside. With an area of 0 the last test can't hold along with the first two.
  const float area = 0.5f * (-p1.y * p2.x + p0.y * (-p1.x + p2.x) + p0.x * (p1.y - p2.y) + p1.x * p2.y);
  const float sign = area < 0.0f ? -1.0f : 1.0f;
  const float s = (p0.y * p2.x - p0.x * p2.y + (p2.y - p0.y) * p.x + (p0.x - p2.x) * p.y) * sign;
  const float t = (p0.x * p1.y - p0.y * p1.x + (p0.y - p1.y) * p.x + (p1.x - p0.x) * p.y) * sign;
  return s > 0.0f && t > 0.0f && (s + t) < 2.0f * area * sign;
}

bool StaticUtlis::IsInTriangle3DPlaneXZ(glm::vec3 p, glm::vec3 p0, glm::vec3 p1, glm::vec3 p2) {
  return IsInTriangle2D({p.x, p.z}, {p0.x, p0.z}, {p1.x, p1.z}, {p2.x, p2.z});
}

float StaticUtlis::Vector3Angle(glm::vec3 from, glm::vec3 to, glm::vec3 n) {
  // Both atan2 arguments grow with the lengths of `from` and `to`, so those need not be
  // normalized. `n` must have unit length, or it skews the ratio. From x to y about z gives 90.
  return std::atan2(glm::dot(n, glm::cross(from, to)), glm::dot(from, to)) * kRadToDeg;
}

float StaticUtlis::DistanceInPlaneXZ(glm::vec3 p1, glm::vec3 p2) {
  const float dx = p1.x - p2.x;
  const float dz = p1.z - p2.z;
  return std::sqrt(dx * dx + dz * dz);
}

glm::mat4 StaticUtlis::CreateMatrix4X4(glm::vec3 pos, glm::quat rotation, glm::vec3 scale) {
  // Reads right to left: scale, then rotate, then translate. Another order would scale or rotate
  // the offset too.
  return glm::translate(glm::mat4(1.0f), pos) * glm::mat4_cast(rotation) * glm::scale(glm::mat4(1.0f), scale);
}

glm::vec3 StaticUtlis::LocalToWorldPoint(const glm::mat4& matrix4, glm::vec3 point) {
  return glm::vec3(matrix4 * glm::vec4(point, 1.0f));
}

glm::vec3 StaticUtlis::WorldToLocalPoint(const glm::mat4& matrix4, glm::vec3 point) {
  // The matrix must be invertible, so no scale axis may be 0. The inverse is worked out anew on
  // each call.
  return glm::vec3(glm::inverse(matrix4) * glm::vec4(point, 1.0f));
}

glm::vec3 StaticUtlis::LocalToWorldDirection(const glm::mat4& matrix4, glm::vec3 direction) {
  // w = 0 leaves the translation out, where w = 1 for points applies it. With a pure offset of (5,
  // 0, 0), the point (1, 0, 0) becomes (6, 0, 0) but the direction stays (1, 0, 0). Scale still
  // changes a direction's length.
  return glm::vec3(matrix4 * glm::vec4(direction, 0.0f));
}

glm::vec3 StaticUtlis::WorldToLocalDirection(const glm::mat4& matrix4, glm::vec3 direction) {
  return glm::vec3(glm::inverse(matrix4) * glm::vec4(direction, 0.0f));
}

std::vector<glm::vec3> StaticUtlis::ScalePosition(glm::vec3 center, float scale, std::span<const glm::vec3> points) {
  std::vector<glm::vec3> out;
  out.reserve(points.size());
  for (const glm::vec3& p : points) out.push_back((p - center) * scale);
  return out;
}

std::vector<glm::vec3> StaticUtlis::ScalePositionZ(glm::vec3 center, float scale, std::span<const glm::vec3> points) {
  std::vector<glm::vec3> out;
  out.reserve(points.size());
  // x and y pass through unchanged; only z turns into a scaled offset from the centre.
  for (const glm::vec3& p : points) out.emplace_back(p.x, p.y, (p.z - center.z) * scale);
  return out;
}

std::vector<glm::vec3> StaticUtlis::ScalePositionFromCenter(float scale, std::span<const glm::vec3> points) {
  return ScalePosition(average(points), scale, points);
}

std::vector<glm::vec3> StaticUtlis::ScalePositionZFromCenter(float scale, std::span<const glm::vec3> points) {
  return ScalePositionZ(average(points), scale, points);
}

// --- objects and transforms --------------------------------------------------------------------

void StaticUtlis::TidyGameObjects(int column, float gap, std::span<engine::SceneObject* const> objects) {
  if (column <= 0) {
    engine::log::error(kChannel, "StaticUtlis.TidyGameObjects: column must be above 0, not {}", column);
    return;
  }
  for (size_t i = 0; i < objects.size(); ++i) {
    // A null entry still uses up its cell, because the cell comes from the index. With column 3
    // and gap 2, object 5 goes to (2, 0, 4).
    if (!objects[i]) continue;
    const auto index = static_cast<int>(i);
    objects[i]->transform().setPosition(
        {static_cast<float>(index / column) * gap, 0.0f, static_cast<float>(index % column) * gap});
  }
}

void StaticUtlis::TidyGameObjects(int column, float gap, std::span<engine::Component* const> objects) {
  std::vector<engine::SceneObject*> owners;
  owners.reserve(objects.size());
  // Nulls are passed on rather than dropped, so later objects keep their cells.
  for (engine::Component* each : objects) owners.push_back(each ? &each->object() : nullptr);
  TidyGameObjects(column, gap, owners);
}

void StaticUtlis::ResetTransform(engine::Transform& target) {
  target.setLocalPosition(glm::vec3(0.0f));
  target.setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  target.setLocalScale(glm::vec3(1.0f));
}

void StaticUtlis::SetTag(engine::SceneObject& target, std::string tag) { target.setTag(std::move(tag)); }

void StaticUtlis::SetLayer(engine::SceneObject& target, int layer, std::span<engine::SceneObject* const> ignoreObj) {
  target.setLayer(layer);
  for (size_t i = 0; i < target.childCount(); ++i) {
    engine::SceneObject* child = target.child(i);
    // The ignore list is checked only at this level; setLayerRecursive doesn't know it, so a
    // listed grandchild still gets the layer.
    if (std::find(ignoreObj.begin(), ignoreObj.end(), child) != ignoreObj.end()) continue;
    setLayerRecursive(*child, layer);
  }
}

// The object's own name is not added, so callers pass it in `curStr`. For Root/Canvas/Panel/Button
// with "Button", the loop adds Panel and stops there, giving "Panel/Button". An object with fewer
// than three ancestors returns `curStr` unchanged.
std::string StaticUtlis::GetUICompentPath(const engine::Transform& tran, std::string curStr) {
  // Root and canvas are the top two levels; a path names what lies below them.
  for (const engine::Transform* at = &tran; at->parent() && at->parent()->parent() && at->parent()->parent()->parent();
       at = at->parent()) {
    curStr = at->parent()->object().name() + "/" + curStr;
  }
  return curStr;
}

std::string StaticUtlis::GetGameObjectHierarchyPath(const engine::Transform& tran) {
  std::string path;
  // Stops at the object without a parent, so the root's name is left out and the root itself gives
  // an empty path.
  for (const engine::Transform* at = &tran; at->parent(); at = at->parent()) {
    path = path.empty() ? at->object().name() : at->object().name() + "/" + path;
  }
  return path;
}

// --- time --------------------------------------------------------------------------------------

std::int64_t StaticUtlis::DateTimeToTimeStamp(DateTime dateTime) {
  return std::chrono::duration_cast<std::chrono::seconds>(dateTime.time_since_epoch()).count();
}

std::int64_t StaticUtlis::TimeStampNow() { return DateTimeToTimeStamp(std::chrono::system_clock::now()); }

StaticUtlis::DateTime StaticUtlis::TimeStampToDateTime(std::int64_t timeStamp) {
  return DateTime{} + std::chrono::seconds(timeStamp);
}

double StaticUtlis::CalculateTimeSpanDoubleValue(DateTime from, DateTime to) {
  // Signed: negative when `to` is earlier than `from`. The int and float forms convert this value.
  return std::chrono::duration<double>(to - from).count();
}

int StaticUtlis::CalculateTimeSpanIntValue(DateTime from, DateTime to) {
  // The cast drops the fraction towards zero (1.9 gives 1, -1.9 gives -1), and the span in seconds
  // must fit in an int.
  return static_cast<int>(CalculateTimeSpanDoubleValue(from, to));
}

float StaticUtlis::CalculateTimeSpanFloatValue(DateTime from, DateTime to) {
  return static_cast<float>(CalculateTimeSpanDoubleValue(from, to));
}

bool StaticUtlis::IsSameDay(DateTime dateTime1, DateTime dateTime2) {
  // floor rounds towards the past, so an hour before and an hour after the 1970 epoch are
  // different days. A truncating cast would put both on day 0.
  return std::chrono::floor<std::chrono::days>(dateTime1) == std::chrono::floor<std::chrono::days>(dateTime2);
}

}  // namespace Vantor
