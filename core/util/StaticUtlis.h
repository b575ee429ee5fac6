#pragma once
// Small shared helpers: numbers, angles, geometry, time stamps, transforms, animator clips and
// files. Stateless; main thread only, except the file work, which runs on FileTasks' worker.
//
// Helpers that need the World (VessimDelayMashion, the file tasks) take the current one
// (core/GameContext.h); without one they log and hand back an inert tween or handle.
#include "core/FullTypeName.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/AnimationClip.h"
#include "engine/assets/AsyncHandle.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Animator;
class Component;
}  // namespace engine

namespace Vantor {

// A file operation on the worker: succeeds with true, or fails with the I/O error.
using FileTask = engine::AsyncHandle<bool>;

class StaticUtlis {
 public:
  using DateTime = std::chrono::system_clock::time_point;
  using AnimationClipPtr = std::shared_ptr<const engine::AnimationClip>;

  static constexpr float PRECISION = 0.001f;

  StaticUtlis() = delete;

  // --- numbers and angles ----------------------------------------------------------------------
  // |num| < percision when percision < 10, else |num| < PRECISION (callers pass 20).
  [[nodiscard]] static bool FloatIsZero(float num, float percision);
  [[nodiscard]] static glm::vec3 SetX(glm::vec3 vector, float x);
  [[nodiscard]] static glm::vec2 SetX(glm::vec2 vector, float x);
  // Into -180 ... 180, both ends included (540 gives 180, -540 gives -180).
  [[nodiscard]] static float AngleTo180(float angle);
  // Into 0 ... 360, 360 excluded.
  [[nodiscard]] static float AngleTo360(float angle);
  // value^pow; false when the result is infinite.
  [[nodiscard]] static bool TryPow(float value, int pow, float& result);
  // Largest / smallest element; an empty array is logged and gives 0.
  [[nodiscard]] static int Max(std::span<const int> array);
  [[nodiscard]] static int MIn(std::span<const int> array);
  [[nodiscard]] static float Max(std::span<const float> array);
  [[nodiscard]] static float Min(std::span<const float> array);
  [[nodiscard]] static bool IsMatch(std::span<const int> tiers1, std::span<const int> tiers2);
  // Each number followed by a tab.
  [[nodiscard]] static std::string ToLogString(std::span<const int> array);

  // --- geometry --------------------------------------------------------------------------------
  // Degrees between the vectors, clockwise positive (negative when from x to > 0).
  [[nodiscard]] static float Vector2Angle(glm::vec2 from, glm::vec2 to);
  // Strictly inside: a point on an edge is outside.
  [[nodiscard]] static bool IsInTriangle2D(glm::vec2 p, glm::vec2 p0, glm::vec2 p1, glm::vec2 p2);
  [[nodiscard]] static bool IsInTriangle3DPlaneXZ(glm::vec3 p, glm::vec3 p0, glm::vec3 p1, glm::vec3 p2);
  // Signed degrees from `from` to `to` about the normal `n`.
  [[nodiscard]] static float Vector3Angle(glm::vec3 from, glm::vec3 to, glm::vec3 n);
  [[nodiscard]] static float DistanceInPlaneXZ(glm::vec3 p1, glm::vec3 p2);
  [[nodiscard]] static glm::mat4 CreateMatrix4X4(glm::vec3 pos, glm::quat rotation, glm::vec3 scale);
  [[nodiscard]] static glm::vec3 LocalToWorldPoint(const glm::mat4& matrix4, glm::vec3 point);
  [[nodiscard]] static glm::vec3 WorldToLocalPoint(const glm::mat4& matrix4, glm::vec3 point);
  [[nodiscard]] static glm::vec3 LocalToWorldDirection(const glm::mat4& matrix4, glm::vec3 direction);
  [[nodiscard]] static glm::vec3 WorldToLocalDirection(const glm::mat4& matrix4, glm::vec3 direction);
  // Offsets from the centre, scaled (not moved back to the centre).
  [[nodiscard]] static std::vector<glm::vec3> ScalePosition(glm::vec3 center, float scale,
                                                            std::span<const glm::vec3> points);
  [[nodiscard]] static std::vector<glm::vec3> ScalePositionZ(glm::vec3 center, float scale,
                                                             std::span<const glm::vec3> points);
  // The same about the average of the points.
  [[nodiscard]] static std::vector<glm::vec3> ScalePositionFromCenter(float scale, std::span<const glm::vec3> points);
  [[nodiscard]] static std::vector<glm::vec3> ScalePositionZFromCenter(float scale, std::span<const glm::vec3> points);

  // --- objects and transforms ------------------------------------------------------------------
  // Object i goes to ((i / column) * gap, 0, (i % column) * gap) in world space.
  static void TidyGameObjects(int column, float gap, std::span<engine::SceneObject* const> objects);
  static void TidyGameObjects(int column, float gap, std::span<engine::Component* const> objects);
  // Local position 0, rotation 0, scale 1.
  static void ResetTransform(engine::Transform& target);
  static void Reset(engine::Transform& target) { ResetTransform(target); }
  static void SetTag(engine::SceneObject& target, std::string tag);
  // The object and its subtree, except direct children in `ignoreObj` and their subtrees.
  static void SetLayer(engine::SceneObject& target, int layer, std::span<engine::SceneObject* const> ignoreObj = {});
  // curStr with the names of the ancestors below the canvas in front ("Panel/Button").
  [[nodiscard]] static std::string GetUICompentPath(const engine::Transform& tran, std::string curStr);
  // The names from just below the root down to `tran`, joined by "/".
  [[nodiscard]] static std::string GetGameObjectHierarchyPath(const engine::Transform& tran);
  // A child of `t` named after T's full type name ("Vantor.SoundManager"), with a T on it.
  template <class T>
  static T& CreatManager(engine::SceneObject& t);

  // --- time ------------------------------------------------------------------------------------
  // Whole seconds since 1970-01-01 00:00 UTC, truncated towards zero.
  [[nodiscard]] static std::int64_t DateTimeToTimeStamp(DateTime dateTime);
  [[nodiscard]] static std::int64_t TimeStampNow();
  [[nodiscard]] static DateTime TimeStampToDateTime(std::int64_t timeStamp);
  [[nodiscard]] static DateTime ZeroTimeStampDateTime() { return TimeStampToDateTime(0); }
  [[nodiscard]] static double CalculateTimeSpanDoubleValue(DateTime from, DateTime to);
  [[nodiscard]] static int CalculateTimeSpanIntValue(DateTime from, DateTime to);
  [[nodiscard]] static float CalculateTimeSpanFloatValue(DateTime from, DateTime to);
  // The same calendar day (UTC).
  [[nodiscard]] static bool IsSameDay(DateTime dateTime1, DateTime dateTime2);

  // --- tweens and animation --------------------------------------------------------------------
  // Calls `action` after `delayTime` seconds of game time; kill the tween to cancel, or switch
  // it to unscaled time.
  static engine::Tween VessimDelayMashion(float delayTime, std::function<void()> action);
  // Makes the curve piecewise linear.
  static void BothLiner(engine::AnimationCurve& curve);
  // 0 when the animator, the name, the controller or the clip is missing.
  [[nodiscard]] static float GetClipLength(const engine::Animator* animator, std::string_view clipName);
  // Every clip of the controller once, in state order (the engine's animator has one layer).
  [[nodiscard]] static std::vector<AnimationClipPtr> GetAnimatorClips(const engine::Animator& animator,
                                                                      int layerIndex = 0);
  [[nodiscard]] static std::map<std::string, AnimationClipPtr> GetAnimatorClipsToDic(const engine::Animator& animator);
  // Gives the animator a controller of its own whose clips are copies (all, or only clipName).
  static void RebuildInstantiateAnimatorClips(engine::Animator& animator, bool allClips, std::string_view clipName = {});
  [[nodiscard]] static bool IsPlayingAnimClip(const engine::Animator& animator, std::string_view clipName, int layer = 0);

  // --- files -----------------------------------------------------------------------------------
  // Appends `bytes` to the file (creating it and its folders); never truncates.
  static FileTask WriteByteToFile(const std::filesystem::path& fileName, std::vector<std::uint8_t> bytes);
  // Copies `from` to `to`; an existing `to` is kept when !overWrite (still a success).
  static FileTask CopyFileToAsync(const std::filesystem::path& from, const std::filesystem::path& to, bool overWrite);
};

template <class T>
T& StaticUtlis::CreatManager(engine::SceneObject& t) {
  engine::SceneObject& holder = t.world().createObject(core::fullTypeName<T>(), &t);
  return holder.addComponent<T>();
}

}  // namespace Vantor
