#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {

Collider::~Collider() {
  if (system_ && id_ != physics::kNoCollider) system_->remove(*this);
}

physics::BoxCollider Collider::data() const {
  physics::BoxCollider box;
  box.center = center_;
  box.size = size_;
  const Transform& t = object().transform();
  box.pose.position = t.position();
  box.pose.rotation = t.rotation();
  box.pose.scale = t.lossyScale();
  box.trigger = trigger_;
  box.kinematic = underBody();
  box.layer = object().layer();
  return box;
}

bool Collider::underBody() const {
  if (!system_) return object().getComponentInParent<Rigidbody>() != nullptr;
  if (const std::uint64_t revision = system_->bodiesRevision(); revision != kinematicRevision_) {
    kinematic_ = system_->underBody(object());
    kinematicRevision_ = revision;
  }
  return kinematic_;
}

void Collider::push() {
  if (!system_ || id_ == physics::kNoCollider) return;
  pushed_ = data();
  system_->physics().set(id_, pushed_);
}

void Collider::sync() {
  if (!system_ || id_ == physics::kNoCollider) return;
  // Most boxes stand still while the car drives past them: the pose is read again only after
  // the transform or one above it moved, the layer changed, or a body came or went.
  const std::uint32_t poseVersion = object().transform().worldVersion();
  if (poseVersion == pushedPoseVersion_ && object().layer() == pushed_.layer &&
      system_->bodiesRevision() == kinematicRevision_) {
    return;
  }
  // A box that stood still keeps its pushed pose: only the bodies or the layer changed.
  const bool moved = poseVersion != pushedPoseVersion_;
  pushedPoseVersion_ = poseVersion;
  physics::BoxCollider now = pushed_;
  if (moved) {
    now = data();
  } else {
    now.kinematic = underBody();
    now.layer = object().layer();
  }
  const bool same = now.pose.position == pushed_.pose.position && now.pose.rotation == pushed_.pose.rotation &&
                    now.pose.scale == pushed_.pose.scale && now.kinematic == pushed_.kinematic &&
                    now.layer == pushed_.layer;
  if (same) return;
  pushed_ = now;
  system_->physics().set(id_, pushed_);
}

void Collider::setCenter(const glm::vec3& center) {
  center_ = center;
  push();
}

void Collider::setSize(const glm::vec3& size) {
  size_ = size;
  push();
}

void Collider::setTrigger(bool trigger) {
  trigger_ = trigger;
  push();
}

void Collider::onEnable() {
  system_ = &PhysicsSystem::of(world());
  pushed_ = data();
  id_ = system_->add(*this);
}

void Collider::onDisable() {
  if (system_ && id_ != physics::kNoCollider) system_->remove(*this);
  id_ = physics::kNoCollider;
}

}  // namespace engine
