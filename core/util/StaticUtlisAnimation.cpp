// StaticUtlis: delayed calls, curves and animator clips.
#include "core/GameContext.h"
#include "core/util/StaticUtlis.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <set>

namespace Vantor {

namespace {
constexpr std::string_view kChannel = "utils";
}

engine::Tween StaticUtlis::VessimDelayMashion(float delayTime, std::function<void()> action) {
  engine::World* world = core::GameContext::world();
  if (!world) {
    engine::log::error(kChannel, "StaticUtlis.VessimDelayMashion: no current World; the call is dropped");
    return {};
  }
  // A value tween rather than a bare delayed call, so it eases and times like every other tween.
  auto value = std::make_shared<float>(0.0f);
  // The getter and setter outlive this call, so they share ownership of the float. Its value from
  // 0 to 1 has no other reader; what matters is that completion comes after `delayTime`. An empty
  // `action` is accepted and does nothing.
  return world->tweens()
      .to<float>({}, [value] { return *value; }, [value](const float& v) { *value = v; }, 1.0f, delayTime)
      .whenCompleted([action = std::move(action)] {
        if (action) action();
      });
}

// Gives both ends of each segment the slope of the straight line between its keys. For keys (0,
// 0), (2, 4) and (3, 4), the first leaves with slope 2, and the middle one arrives with 2 and
// leaves with 0. The outer tangents of the first and last key are 0. The work is done on a copy of
// the keys, which then replaces the curve.
void StaticUtlis::BothLiner(engine::AnimationCurve& curve) {
  std::vector<engine::Keyframe> keys = curve.keys();
  auto slope = [&keys](size_t from, size_t to) {
    const float dt = keys[to].time - keys[from].time;
    // Two keys at the same time would divide by zero, so their slope counts as 0.
    return dt == 0.0f ? 0.0f : (keys[to].value - keys[from].value) / dt;
  };
  for (size_t i = 0; i < keys.size(); ++i) {
    keys[i].inTangent = i == 0 ? 0.0f : slope(i - 1, i);
    keys[i].outTangent = i + 1 == keys.size() ? 0.0f : slope(i, i + 1);
  }
  curve = engine::AnimationCurve(std::move(keys));
}

float StaticUtlis::GetClipLength(const engine::Animator* animator, std::string_view clipName) {
  if (!animator || clipName.empty() || !animator->controller()) return 0.0f;
  return animator->clipLength(clipName);
}

std::vector<StaticUtlis::AnimationClipPtr> StaticUtlis::GetAnimatorClips(const engine::Animator& animator,
                                                                         int /*layerIndex*/) {
  std::vector<AnimationClipPtr> clips;
  const engine::AnimatorController* controller = animator.controller();
  if (!controller) return clips;
  for (const engine::AnimatorState& state : controller->states) {
    // Compares clip pointers, not names: a clip shared by several states is listed once, while two
    // different clips with the same name both stay.
    if (state.clip && std::find(clips.begin(), clips.end(), state.clip) == clips.end()) clips.push_back(state.clip);
  }
  return clips;
}

std::map<std::string, StaticUtlis::AnimationClipPtr> StaticUtlis::GetAnimatorClipsToDic(
    const engine::Animator& animator) {
  std::map<std::string, AnimationClipPtr> byName;
  for (const AnimationClipPtr& clip : GetAnimatorClips(animator)) {
    // emplace leaves an existing entry alone, so the first clip in state order wins.
    if (!byName.emplace(clip->name, clip).second) {
      engine::log::error(kChannel, "animator of {} has two clips named {}; the first is kept", animator.object().name(),
                         clip->name);
    }
  }
  return byName;
}

// Copies the chosen clips, then the controller, then points the copied states at the copied clips.
// When no clip matches, the animator still gets its own controller, with the shared clips in it.
void StaticUtlis::RebuildInstantiateAnimatorClips(engine::Animator& animator, bool allClips, std::string_view clipName) {
  const engine::AnimatorController* original = animator.controller();
  if (!original) return;
  // Copies replace the shared clips, so changing one object's clip leaves the others alone.
  std::map<const engine::AnimationClip*, AnimationClipPtr> copies;
  std::set<std::string, std::less<>> names;
  for (const AnimationClipPtr& clip : GetAnimatorClips(animator)) {
    if (!allClips && clip->name != clipName) continue;
    // Only the first clip of a name is copied; states that use a later one with the same name keep
    // the shared clip.
    if (!names.insert(clip->name).second) {
      engine::log::error(kChannel, "存在同名的动画片段：{}", clip->name);
      continue;
    }
    copies[clip.get()] = std::make_shared<const engine::AnimationClip>(*clip);
  }
  auto overridden = std::make_shared<engine::AnimatorController>(*original);
  for (engine::AnimatorState& state : overridden->states) {
    // Looked up by the old clip's address, so states that shared a clip share its copy too. States
    // without a copied clip are left as they are.
    if (const auto found = copies.find(state.clip.get()); found != copies.end()) state.clip = found->second;
  }
  // `original` points at the controller being replaced, so it must be copied before this call and
  // not read after it.
  animator.setController(nullptr);
  animator.setController(std::move(overridden));
}

bool StaticUtlis::IsPlayingAnimClip(const engine::Animator& animator, std::string_view clipName, int /*layer*/) {
  return animator.isPlayingClip(clipName);
}

}  // namespace Vantor
