/*
 * Runs a state machine whose states play clips. Setters only store parameter values; the next
 * advance() reads them, takes at most one transition, moves the clip time, poses the objects
 * through apply() and then fires the events passed on the way. play() skips the transitions and
 * poses at once, without firing events. Parameters of every kind live as floats in one map, with
 * their kinds beside it so that triggers can be told apart.
 */
#include "engine/anim/Animator.h"

#include "engine/core/Log.h"
#include "engine/math/Euler.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <cmath>

namespace engine {

// Drops all parameter values and the current state, even when the same controller is given again.
// The default state is only noted here; its pose appears with the next advance() or play().
void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  values_.clear();
  kinds_.clear();
  current_.clear();
  time_ = 0.0f;
  if (!controller_) return;
  for (const AnimatorParameter& p : controller_->parameters) {
    values_[p.name] = p.defaultValue;
    kinds_[p.name] = p.kind;
  }
  if (!controller_->defaultState.empty()) current_ = controller_->defaultState;
}

namespace {
void setValue(std::map<std::string, float, std::less<>>& values, std::string_view name, float value) {
  auto it = values.find(name);
  if (it == values.end()) {
    // Setting a parameter the controller lacks is harmless; a debug line helps authoring.
    log::debug("animator", "no parameter '{}'", name);
    // The name is not added, so conditions on an undeclared parameter keep failing.
    return;
  }
  it->second = value;
}
}  // namespace

// Stays raised until a transition that tests it is taken, or until resetTrigger().
void Animator::setTrigger(std::string_view name) { setValue(values_, name, 1.0f); }
void Animator::resetTrigger(std::string_view name) { setValue(values_, name, 0.0f); }
void Animator::setBool(std::string_view name, bool value) { setValue(values_, name, value ? 1.0f : 0.0f); }
void Animator::setInteger(std::string_view name, int value) { setValue(values_, name, static_cast<float>(value)); }
void Animator::setFloat(std::string_view name, float value) { setValue(values_, name, value); }

bool Animator::getBool(std::string_view name) const {
  auto it = values_.find(name);
  return it != values_.end() && it->second > 0.5f;
}
int Animator::getInteger(std::string_view name) const {
  auto it = values_.find(name);
  return it == values_.end() ? 0 : static_cast<int>(std::lround(it->second));
}
float Animator::getFloat(std::string_view name) const {
  auto it = values_.find(name);
  return it == values_.end() ? 0.0f : it->second;
}

void Animator::play(std::string_view state, float normalizedTime) {
  if (!controller_ || !controller_->state(std::string(state))) {
    log::warn("animator", "'{}' has no state '{}'", isCreated() ? object().name() : std::string("?"), state);
    return;
  }
  enter(std::string(state), normalizedTime);
  apply();
}

float Animator::normalizedTime() const {
  const AnimatorState* state = controller_ ? controller_->state(current_) : nullptr;
  // Without a clip the progress is 0, so an exit time above 0 is not reached in such a state.
  if (!state || !state->clip || state->clip->length <= 0.0f) return 0.0f;
  return time_ / state->clip->length;
}

std::string Animator::currentClipName() const {
  const AnimatorState* state = controller_ ? controller_->state(current_) : nullptr;
  return state && state->clip ? state->clip->name : std::string();
}

float Animator::clipLength(std::string_view clipName) const {
  if (!controller_) return 0.0f;
  for (const AnimatorState& s : controller_->states) {
    if (s.clip && s.clip->name == clipName) return s.clip->length;
  }
  return 0.0f;
}

void Animator::onCreate() {
  if (controller_ && !current_.empty()) enter(current_, 0.0f);
}

void Animator::onUpdate() {
  const Time& time = world().time();
  // Unscaled time keeps the animation moving while the game's time scale is 0.
  advance(unscaledTime ? time.unscaledDeltaTime() : time.deltaTime());
}

// All conditions must hold, and an empty list counts as holding. Such a transition without an exit
// time is therefore taken at the first advance() that reaches it.
bool Animator::conditionsHold(const AnimatorTransition& transition) const {
  for (const AnimatorCondition& c : transition.conditions) {
    auto it = values_.find(c.parameter);
    if (it == values_.end()) return false;
    const float v = it->second;
    switch (c.mode) {
      case AnimatorCondition::Mode::If: if (v <= 0.5f) return false; break;
      case AnimatorCondition::Mode::IfNot: if (v > 0.5f) return false; break;
      case AnimatorCondition::Mode::Greater: if (!(v > c.threshold)) return false; break;
      case AnimatorCondition::Mode::Less: if (!(v < c.threshold)) return false; break;
      // Whole numbers are compared after rounding, so 2.4 equals a threshold of 2.
      case AnimatorCondition::Mode::Equals: if (std::lround(v) != std::lround(c.threshold)) return false; break;
      case AnimatorCondition::Mode::NotEqual: if (std::lround(v) == std::lround(c.threshold)) return false; break;
    }
  }
  // advance() stops a non-looping clip at its length, so its progress can reach 1; a looping clip
  // is wrapped and stays below 1.
  if (transition.hasExitTime && normalizedTime() < transition.exitTime) return false;
  return true;
}

void Animator::enter(const std::string& state, float normalizedTime) {
  current_ = state;
  const AnimatorState* s = controller_->state(state);
  const float length = s && s->clip ? s->clip->length : 0.0f;
  // Half of a 2-second clip gives 1 second. A negative start becomes 0.
  time_ = std::max(0.0f, normalizedTime) * length;
}

void Animator::advance(float seconds) {
  if (!controller_ || current_.empty()) return;
  // Transitions first, so a trigger set this frame shows this frame.
  for (const AnimatorTransition& t : controller_->transitions) {
    // An empty `from` means any state. Such a transition is skipped when its target is already
    // playing, since it would otherwise restart that state every frame; one that names its own
    // state in `from` may restart it.
    if ((!t.from.empty() && t.from != current_) || (t.from.empty() && t.to == current_)) continue;
    if (!conditionsHold(t)) continue;
    // Only the transition taken uses up its triggers; bools and numbers keep their values.
    for (const AnimatorCondition& c : t.conditions) {
      auto kind = kinds_.find(c.parameter);
      if (kind != kinds_.end() && kind->second == ParameterKind::Trigger) values_[c.parameter] = 0.0f;
    }
    enter(t.to, 0.0f);
    // The first match in the controller's order wins, and a chain of transitions takes one
    // advance() per link.
    break;
  }
  const AnimatorState* state = controller_->state(current_);
  if (!state || !state->clip) return;
  const AnimationClip& clip = *state->clip;
  const float before = time_;
  float after = time_ + seconds * speed * state->speed;
  bool wrapped = false;
  if (clip.length > 0.0f) {
    if (clip.loop) {
      if (after >= clip.length) {
        // For a 1-second loop, 0.9 plus 0.3 gives 1.2, which wraps to 0.2 and keeps the overshoot.
        after = std::fmod(after, clip.length);
        wrapped = true;
      }
    } else {
      after = std::min(after, clip.length);
    }
  }
  time_ = after;
  // Apply before the events, so an event sees the pose of its moment.
  const Ref<Animator> self(*this);
  apply();
  if (self) fireEvents(before, after, wrapped);
}

namespace {
SceneObject* target(SceneObject& root, const std::string& path) { return path.empty() ? &root : root.find(path); }
}  // namespace

void Animator::apply() {
  const AnimatorState* state = controller_ ? controller_->state(current_) : nullptr;
  if (!state || !state->clip) return;
  for (const PropertyCurve& pc : state->clip->curves) {
    SceneObject* node = target(object(), pc.path);
    // A curve whose path finds no object is skipped and the others still play.
    if (!node) continue;
    const float v = pc.curve.evaluate(time_);
    Transform& t = node->transform();
    switch (pc.property) {
      case AnimatedProperty::PositionX: t.setLocalPosition({v, t.localPosition().y, t.localPosition().z}); break;
      case AnimatedProperty::PositionY: t.setLocalPosition({t.localPosition().x, v, t.localPosition().z}); break;
      case AnimatedProperty::PositionZ: t.setLocalPosition({t.localPosition().x, t.localPosition().y, v}); break;
      case AnimatedProperty::RotationX:
      case AnimatedProperty::RotationY:
      case AnimatedProperty::RotationZ: {
        glm::vec3 e = t.localEulerAngles();
        // Turns the property into an axis index, RotationY giving 1. This needs the three rotation
        // entries to stay adjacent and in X, Y, Z order in the enum.
        e[static_cast<int>(pc.property) - static_cast<int>(AnimatedProperty::RotationX)] = v;
        t.setLocalEulerAngles(e);
        break;
      }
      case AnimatedProperty::ScaleX: t.setLocalScale({v, t.localScale().y, t.localScale().z}); break;
      case AnimatedProperty::ScaleY: t.setLocalScale({t.localScale().x, v, t.localScale().z}); break;
      case AnimatedProperty::ScaleZ: t.setLocalScale({t.localScale().x, t.localScale().y, v}); break;
      case AnimatedProperty::Active: node->setActive(v > 0.5f); break;
      // Colour and custom curves go to every Animatable on the node, as the animator itself does
      // not know what they drive.
      default:
        for (size_t i = 0; i < node->componentCount(); ++i) {
          if (auto* animatable = dynamic_cast<Animatable*>(node->component(i))) {
            animatable->setAnimatedValue(pc.property, pc.customName, v);
          }
        }
        break;
    }
  }
}

void Animator::fireEvents(float from, float to, bool wrapped) {
  const std::shared_ptr<const AnimatorController> keep = controller_;  // an event may swap it
  const AnimatorState* state = controller_ ? controller_->state(current_) : nullptr;
  if (!state || !state->clip || state->clip->events.empty()) return;
  // The due events are gathered before any is sent, because a receiver may change the state or
  // controller. The pointers lead into the clip, which `keep` holds on to.
  std::vector<const AnimationEvent*> due;
  for (const AnimationEvent& e : state->clip->events) {
    // The span excludes `from` and includes `to`, so an event on a frame boundary is not sent
    // twice. After a wrap from 0.9 to 0.2, events at 0.95 and 0.1 are due and one at 0.5 is not.
    const bool passed = wrapped ? (e.time > from || e.time <= to) : (e.time > from && e.time <= to);
    // An event at 0 would miss the open start of the first step, so it is let in here once time
    // really moves.
    if (passed || (from == 0.0f && e.time == 0.0f && to > 0.0f)) due.push_back(&e);
  }
  const Ref<Animator> self(*this);
  for (const AnimationEvent* e : due) {
    // A receiver may have destroyed this animator, so this is tested before each event.
    if (!self) return;
    for (size_t i = 0; i < object().componentCount(); ++i) {
      if (auto* receiver = dynamic_cast<AnimationEventReceiver*>(object().component(i))) {
        receiver->onAnimationEvent(e->function, e->argument);
      }
    }
  }
}

}  // namespace engine
