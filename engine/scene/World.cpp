/*
 * Takes scene objects through creation, activation, the frame phases and destruction. New objects
 * and components are linked in at once, but while a BuildScope is open their callbacks wait in
 * built_ until the outermost scope closes. Destruction has two steps: destroy() marks and queues,
 * and flushDestroys() later carries it out. Registered behaviours sit in numbered slots beside a
 * parallel array of call-state bytes, and the update and GUI phases walk lists of slot numbers.
 * Slots emptied during a walk stay as holes and are closed up between walks.
 */
#include "engine/scene/World.h"

#include "engine/app/Settings.h"
#include "engine/core/Log.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/RefSnapshot.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>

namespace engine {

namespace {
constexpr const char* kPersistentSceneName = "Persistent";
constexpr int kMaxDestroyPasses = 64;  // onDestroy may destroy more; stop a runaway chain

// Visits the parent before its children. The children are listed after the visit, so any it adds
// are included, and they are held by Ref, so one that dies while a sibling's subtree is visited is
// skipped.
void forEachInSubtree(SceneObject& root, const std::function<void(SceneObject&)>& visit) {
  visit(root);
  std::vector<Ref<SceneObject>> children;
  for (size_t i = 0; i < root.childCount(); ++i) children.emplace_back(root.child(i));
  for (const auto& child : children) {
    if (SceneObject* c = child.get()) forEachInSubtree(*c, visit);
  }
}
}  // namespace

World::World()
    : tweens_(std::make_unique<TweenManager>(time_)),
      settings_(std::make_unique<Settings>()),
      active_(std::make_unique<Scene>("", false)),
      persistent_(std::make_unique<Scene>(kPersistentSceneName, true)) {}

World::~World() {
  quitting_ = true;
  // Callbacks run by the teardown may create new root objects, so each pass lists the roots afresh
  // until none are left or the cap is reached.
  for (int pass = 0; pass < kMaxDestroyPasses; ++pass) {
    std::vector<Ref<SceneObject>> roots;
    for (Scene* scene : {active_.get(), persistent_.get()}) {
      for (size_t i = 0; i < scene->rootCount(); ++i) roots.emplace_back(scene->root(i));
    }
    if (roots.empty()) break;
    for (const auto& root : roots) {
      if (SceneObject* object = root.get()) destroyNow(*object);
    }
    flushDestroys();
  }
}

// ---------------------------------------------------------------------------------------------
// Objects

SceneObject& World::createObject(std::string name, SceneObject* parent) {
  Scene& scene = parent ? parent->scene() : *active_;
  auto owned = std::make_unique<SceneObject>(*this, scene, std::move(name));
  SceneObject& object = *owned;
  if (parent) {
    object.parent_ = parent;
    parent->children_.push_back(std::move(owned));
  } else {
    scene.adopt(std::move(owned));
  }
  // The object must already be linked to its parent or scene here: objectJoined() reads the
  // parent's active state.
  index_.orderChanged(object);
  objectJoined(object);
  return object;
}

SceneObject* World::instantiate(std::string_view templatePath, SceneObject* parent) {
  const TemplateBuilder* builder = templates_.find(templatePath);
  if (!builder) {
    log::error("scene", "no template '{}'", templatePath);
    return nullptr;
  }
  // Holds back the callbacks until the builder has put the whole tree together. If this is the
  // outermost scope, they run as it closes, before the caller receives the pointer; inside another
  // build they wait for that one.
  BuildScope scope(*this);
  SceneObject& root = createObject(std::string(TemplateRegistry::nameOf(templatePath)) + "(Clone)", parent);
  (*builder)(root);
  return &root;
}

void World::objectJoined(SceneObject& object) {
  object.activeInHierarchy_ = object.activeSelf_ && (!object.parent_ || object.parent_->activeInHierarchy_);
  // Refs, because the object may be gone by the time the build finishes.
  if (buildDepth_ > 0) built_.emplace_back(object);
}

void World::componentAttached(SceneObject& object, Component& component) {
  component.serial_ = nextSerial_++;
  if (component.marksUiTree()) object.uiNode_ = true;
  // Indexed even during a build, so lookups through the index do not depend on the component's
  // callbacks having run.
  if (object.activeInHierarchy_ && !object.destroying_) index_.add(component);
  if (buildDepth_ > 0) {
    built_.emplace_back(object);
    return;
  }
  if (!object.activeInHierarchy_ || object.destroying_) return;
  Lifecycle::create(component);
  // Everything is tested again because the create step may have disabled or destroyed the
  // component, deactivated its object or already enabled it.
  if (component.enabled_ && !component.destroying_ && object.activeInHierarchy_ && !component.enableCalled_) {
    Lifecycle::enable(component);
  }
}

// Recomputes the active state from the parent down. An object is active only if its own flag and
// its parent's state both are, so each level must be settled before its children are looked at.
// Callbacks run only for objects whose state really changed.
void World::refreshActive(SceneObject& object) {
  const bool parentActive = !object.parent_ || object.parent_->activeInHierarchy_;
  const bool now = parentActive && object.activeSelf_;
  if (now != object.activeInHierarchy_) {
    object.activeInHierarchy_ = now;
    indexObject(object, now);
    if (buildDepth_ > 0) {
      built_.emplace_back(object);
    } else if (now) {
      Lifecycle::activate(object);
    } else {
      Lifecycle::deactivate(object);
    }
  }
  // Callbacks above may reshape the subtree; walk what is there now.
  const RefSnapshot<SceneObject> children(object.childCount(), [&](size_t i) { return object.child(i); });
  // A child that the callbacks destroyed or moved to another parent is left out.
  for (const auto& child : children) {
    if (SceneObject* c = child.get(); c && c->parent_ == &object) refreshActive(*c);
  }
}

World::BuildScope::BuildScope(World& world) : world_(world) { ++world_.buildDepth_; }

World::BuildScope::~BuildScope() {
  // Scopes nest; only the closing of the outermost one releases the waiting callbacks.
  if (--world_.buildDepth_ == 0) world_.finishBuild();
}

void World::finishBuild() {
  std::vector<Ref<SceneObject>> built;
  // Takes the list away first, so that a callback which opens a build of its own fills a fresh
  // built_ and does not disturb this loop.
  built.swap(built_);
  for (const auto& ref : built) {
    SceneObject* object = ref.get();
    // Judged by the state at the end of the build: an object that the builder switched off or
    // destroyed again gets no activation.
    if (object && object->activeInHierarchy_ && !object->destroying_) Lifecycle::activate(*object);
  }
  // Keep the storage for the next copy, unless the callbacks above started a list of their own.
  built.clear();
  if (built_.empty()) built_.swap(built);
}

void World::destroy(SceneObject& object) {
  if (object.destroying_) return;
  // Mark the whole subtree now, so nothing in it is called again this frame.
  forEachInSubtree(object, [this](SceneObject& node) {
    node.destroying_ = true;
    for (size_t i = 0; i < node.componentCount(); ++i) markDestroying(*node.component(i));
  });
  // Only the top object is queued; its subtree goes with it in destroyNow().
  destroyObjects_.emplace_back(object);
}

void World::destroy(Component& component) {
  if (component.destroying_) return;
  markDestroying(component);
  destroyComponents_.emplace_back(component);
}

// Takes the component out of the index and clears its callable bit, so that walks pass over it
// although its memory lives on until the flush. Repeating it is harmless to the state, and
// destroyNow() does so for whatever was queued earlier.
void World::markDestroying(Component& component) {
  component.destroying_ = true;
  index_.remove(component);
  if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) callStateChanged(*behaviour);
}

void World::markPersistent(SceneObject& object) {
  if (object.parent_) {
    log::warn("scene", "'{}' is not a root object and cannot be kept across scene loads", object.name());
    return;
  }
  if (object.scene_ == persistent_.get()) return;
  // Ownership passes from the old scene's roots to the persistent ones. The object itself stays at
  // its address, so the reference remains usable throughout.
  std::unique_ptr<SceneObject> owned = object.scene_->release(object);
  if (!owned) return;
  persistent_->adopt(std::move(owned));
  object.setSceneRecursive(*persistent_);
  // Persistent objects sort after those of the active scene, so the move changes the object's
  // place in the index.
  index_.orderChanged(object);
}

void World::flushDestroys() {
  // Each pass swaps the queues out before working on them, so anything a callback destroys lands
  // in the emptied queues and is handled by the next pass. What remains after the last pass stays
  // queued for the next flush.
  for (int pass = 0; pass < kMaxDestroyPasses && (!destroyObjects_.empty() || !destroyComponents_.empty()); ++pass) {
    std::vector<Ref<Component>> components;
    components.swap(destroyComponents_);
    for (const auto& ref : components) {
      if (Component* component = ref.get()) destroyNow(*component);
    }
    std::vector<Ref<SceneObject>> objects;
    objects.swap(destroyObjects_);
    for (const auto& ref : objects) {
      if (SceneObject* object = ref.get()) destroyNow(*object);
    }
  }
  // A walk under way reads the slots as they are.
  if (behavioursHoles_ && walks_ == 0) compactBehaviours();
}

// Closes the holes while keeping the behaviours in order. With slots A, empty, C, A stays at 0 and
// C moves to 1; a call list of 0, 2 becomes 0, 1. The slot stored in each behaviour, the call
// states and the lists must all change together, since each refers to the others by number.
void World::compactBehaviours() {
  constexpr uint32_t kGone = UINT32_MAX;
  std::vector<uint32_t> newSlot(behaviours_.size(), kGone);
  size_t kept = 0;
  for (size_t i = 0; i < behaviours_.size(); ++i) {
    Behaviour* b = behaviours_[i];
    if (!b) continue;
    newSlot[i] = static_cast<uint32_t>(kept);
    b->slot_ = kept;
    // Writing in place is fine because kept never runs ahead of i.
    behaviours_[kept] = b;
    callStates_[kept] = callStates_[i];
    ++kept;
  }
  behaviours_.resize(kept);
  callStates_.resize(kept);
  // A list still to be rebuilt may yet be read by a walk inside a walk: keep it, renamed.
  for (CallList* list : {&updaters_, &lateUpdaters_, &guiUsers_}) {
    // Slots that are gone must be dropped before the renaming, or kGone itself would end up in the
    // list as a slot number.
    std::erase_if(list->members, [&](uint32_t slot) { return newSlot[slot] == kGone; });
    for (uint32_t& slot : list->members) slot = newSlot[slot];
  }
  behavioursHoles_ = false;
}

void World::destroyNow(SceneObject& object) {
  Ref<SceneObject> alive(object);
  // Marks again even after destroy(), since the subtree may have gained objects in the meantime
  // and some callers come here directly.
  forEachInSubtree(object, [this](SceneObject& node) {
    node.destroying_ = true;
    for (size_t i = 0; i < node.componentCount(); ++i) markDestroying(*node.component(i));
  });
  // Every onDisable of the subtree runs before any onDestroy.
  forEachInSubtree(object, [](SceneObject& node) {
    for (size_t i = 0; i < node.componentCount(); ++i) {
      Component* c = node.component(i);
      // Only components that were enabled get a disable, so the two calls stay paired.
      if (c->enableCalled_) Lifecycle::disable(*c);
    }
    node.activeInHierarchy_ = false;
  });
  forEachInSubtree(object, [](SceneObject& node) {
    for (size_t i = 0; i < node.componentCount(); ++i) Lifecycle::destroy(*node.component(i));
  });
  // The callbacks may have led to the object's death already; its parent and scene must not be
  // read then.
  if (!alive) return;
  // Dies here with its whole subtree; every ref to any piece of it reads null from now on.
  std::unique_ptr<SceneObject> owned =
      object.parent_ ? object.parent_->detach(object) : object.scene_->release(object);
}

void World::destroyNow(Component& component) {
  markDestroying(component);
  if (component.enableCalled_) Lifecycle::disable(component);
  Lifecycle::destroy(component);
  SceneObject& owner = component.object();
  // Refs are cut before the erase below frees the component, so none can reach it while its
  // destructor runs.
  component.expireRefs();
  std::erase_if(owner.components_, [&](const auto& c) { return c.get() == &component; });
}

void World::registerBehaviour(Behaviour& behaviour) {
  behaviour.slot_ = behaviours_.size();
  behaviours_.push_back(&behaviour);
  // Pushed together with the slot above: both arrays share one numbering and must stay the same
  // length.
  callStates_.push_back(0);
  callStateChanged(behaviour);
  // A walk under way keeps its list: like before, a behaviour made during it waits for the next frame.
  for (CallList* list : {&updaters_, &lateUpdaters_, &guiUsers_}) list->stale = true;
}

void World::unregisterBehaviour(Behaviour& behaviour) {
  // Does nothing to the slots if the behaviour was never registered or its slot now belongs to
  // another.
  if (behaviour.slot_ < behaviours_.size() && behaviours_[behaviour.slot_] == &behaviour) {
    // A walk under way finds the slot empty.
    behaviours_[behaviour.slot_] = nullptr;
    callStates_[behaviour.slot_] = 0;
    behavioursHoles_ = true;
  }
  for (CallList* list : {&updaters_, &lateUpdaters_, &guiUsers_}) {
    // Outside a walk the numbers can go at once; during one the list must keep its contents,
    // because the walk is still reading it.
    if (walks_ == 0) list->members.clear();
    list->stale = true;
  }
}

// Packs the state that walks test into one byte, so a behaviour that cannot be called is skipped
// without touching its memory. It has to be called after each change to enableCalled_, destroying_
// or started_, or walks act on the old state.
void World::callStateChanged(Behaviour& behaviour) {
  const size_t slot = behaviour.slot_;
  if (slot >= behaviours_.size() || behaviours_[slot] != &behaviour) return;  // not created yet
  const bool callable = behaviour.enableCalled_ && !behaviour.destroying_;
  callStates_[slot] = static_cast<uint8_t>((callable ? kCallable : 0) | (behaviour.started_ ? kStarted : 0));
}

const std::vector<uint32_t>& World::callList(CallList& list, bool Behaviour::*skips) {
  // A walk inside a walk keeps the list as it stands: the outer one still reads it.
  if (list.stale && walks_ == 0) {
    list.members.clear();
    for (size_t slot = 0; slot < behaviours_.size(); ++slot) {
      // Slots are taken in ascending order, so behaviours are called in the order they were
      // registered.
      if (Behaviour* b = behaviours_[slot]; b && !(b->*skips)) list.members.push_back(static_cast<uint32_t>(slot));
    }
    list.stale = false;
  }
  return list.members;
}

// Calls each listed behaviour that has all the bits in needs and does not have its skips flag set.
// States and slots are read afresh at every step, because an earlier call may have disabled,
// destroyed or unregistered a later member.
template <class Call>
void World::walk(CallList& list, bool Behaviour::*skips, uint8_t needs, Call&& call) {
  const std::vector<uint32_t>& members = callList(list, skips);
  const WalkScope scope(walks_);
  for (size_t i = 0, n = members.size(); i < n; ++i) {
    const uint32_t slot = members[i];
    if ((callStates_[slot] & needs) != needs) continue;
    Behaviour* b = behaviours_[slot];
    if (!b || b->*skips) continue;
    call(*b);
    // The flag was clear before the call, so the call itself set it; the list is rebuilt without
    // this behaviour once no walk is running.
    if (b->*skips) list.stale = true;
  }
}

size_t World::behaviourCount() const {
  // Emptied slots remain until compaction, so the array's size would count too many.
  return static_cast<size_t>(std::count_if(behaviours_.begin(), behaviours_.end(), [](Behaviour* b) { return b; }));
}

void World::queueStart(Behaviour& behaviour) {
  // The flag keeps a behaviour from standing in the queue twice.
  if (behaviour.queuedForStart_) return;
  behaviour.queuedForStart_ = true;
  startQueue_.emplace_back(behaviour);
}

// ---------------------------------------------------------------------------------------------
// Lookups

void World::indexObject(SceneObject& object, bool add) {
  // As the object's own active state flips; refreshActive brings its children along.
  if (object.destroying_) return;
  for (size_t i = 0; i < object.componentCount(); ++i) {
    Component& c = *object.component(i);
    if (add && !c.destroying_) {
      index_.add(c);
    } else {
      index_.remove(c);
    }
  }
}

void World::forEachObject(const std::function<void(SceneObject&)>& visit, bool includeInactive) const {
  std::function<void(SceneObject&)> walk = [&](SceneObject& node) {
    // Returning here prunes the whole subtree, not just this node.
    if (node.destroying_ || (!includeInactive && !node.activeInHierarchy_)) return;
    visit(node);
    for (size_t i = 0; i < node.childCount(); ++i) walk(*node.child(i));
  };
  for (const Scene* scene : {active_.get(), persistent_.get()}) {
    for (size_t i = 0; i < scene->rootCount(); ++i) walk(*scene->root(i));
  }
}

SceneObject* World::findObject(std::string_view name) const {
  SceneObject* found = nullptr;
  forEachObject([&](SceneObject& object) {
    // The walk cannot be cut short, so later matches are ignored: the first in tree order wins,
    // with the active scene before the persistent one.
    if (!found && object.name() == name) found = &object;
  });
  return found;
}

// ---------------------------------------------------------------------------------------------
// Scenes

void World::registerScene(std::string name, SceneBuilder builder) {
  sceneBuilders_.insert_or_assign(std::move(name), std::move(builder));
}

bool World::hasScene(std::string_view name) const { return sceneBuilders_.find(name) != sceneBuilders_.end(); }

bool World::loadScene(std::string_view name) {
  if (!hasScene(name)) {
    log::error("scene", "cannot load unknown scene '{}'", name);
    return false;
  }
  // Only notes the request; the switch waits for the end of the frame. A second call before then
  // replaces the first, and true means the name is known, not that the scene is loaded.
  pendingScene_ = std::string(name);
  return true;
}

void World::switchScene() {
  const std::string name = std::move(pendingScene_);
  // A moved-from string need not be empty, and runEndOfFrame() takes a non-empty name as a
  // request. Clearing it before the teardown also lets a callback ask for a further scene, which
  // is served at the next end of frame.
  pendingScene_.clear();
  auto builder = sceneBuilders_.find(name);
  if (builder == sceneBuilders_.end()) return;

  std::vector<Ref<SceneObject>> roots;
  for (size_t i = 0; i < active_->rootCount(); ++i) roots.emplace_back(active_->root(i));
  for (const auto& root : roots) {
    if (SceneObject* object = root.get()) destroyNow(*object);
  }
  // Finishes destroys that were queued by the teardown's callbacks while the old scene still
  // exists.
  flushDestroys();

  active_ = std::make_unique<Scene>(name, false);
  log::info("scene", "scene {}", name);
  // The new scene's callbacks wait until the builder has returned, so they find all of its objects
  // in place.
  BuildScope scope(*this);
  builder->second(*this, *active_);
}

// ---------------------------------------------------------------------------------------------
// Application events

void World::sendApplicationFocus(bool focused) {
  // The count is fixed up front, so behaviours registered by a handler are not told; the slot is
  // read by index because such a registration can reallocate the array.
  for (size_t i = 0, n = behaviours_.size(); i < n; ++i) {
    if (Behaviour* b = behaviours_[i]; b && b->isActiveAndEnabled() && !b->isDestroying()) Lifecycle::focus(*b, focused);
  }
}

void World::sendApplicationPause(bool paused) {
  for (size_t i = 0, n = behaviours_.size(); i < n; ++i) {
    if (Behaviour* b = behaviours_[i]; b && b->isActiveAndEnabled() && !b->isDestroying()) Lifecycle::pause(*b, paused);
  }
}

void World::sendContact(SceneObject& target, ContactPhase phase, const Contact& contact) {
  if (target.destroying_) return;
  // Handlers may add or remove components; those on the object when the contact came are told.
  const RefSnapshot<Component> components(target.componentCount(), [&](size_t i) { return target.component(i); });
  for (const auto& ref : components) {
    // Checked at each step, since an earlier handler may have disabled or destroyed this one.
    if (auto* b = dynamic_cast<Behaviour*>(ref.get()); b && b->isActiveAndEnabled() && !b->isDestroying()) {
      Lifecycle::contact(*b, phase, contact);
    }
  }
}

void World::sendGui() {
  // Asks only for kCallable, so unlike the update phases it also reaches behaviours that have not
  // started yet.
  walk(guiUsers_, &Behaviour::noGui_, kCallable, [](Behaviour& b) { Lifecycle::gui(b); });
}

// ---------------------------------------------------------------------------------------------
// Frame phases

void World::runStarts() {
  // A behaviour created by another's onStart starts in this same pass.
  for (size_t i = 0; i < startQueue_.size(); ++i) {
    // The loop goes by index and copies the pointer out because onStart may append to the queue
    // and move its storage.
    Behaviour* b = startQueue_[i].get();
    if (!b) continue;
    // Cleared even if the behaviour is inactive and does not start now, so that queueStart() will
    // accept it again later.
    b->queuedForStart_ = false;
    if (!b->started_ && b->isActiveAndEnabled() && !b->isDestroying()) Lifecycle::start(*b);
  }
  startQueue_.clear();
}

void World::runUpdates() {
  walk(updaters_, &Behaviour::noUpdate_, kCallable | kStarted, [](Behaviour& b) { Lifecycle::update(b); });
}

void World::runLateUpdates() {
  walk(lateUpdaters_, &Behaviour::noLateUpdate_, kCallable | kStarted, [](Behaviour& b) { Lifecycle::lateUpdate(b); });
}

void World::runTweens() { tweens_->update(); }

// The order matters: objects destroyed by the end-of-frame routines go in this same flush, and a
// scene requested by a routine or an onDestroy is switched to in this same frame.
void World::runEndOfFrame() {
  routines_.endOfFrame();
  flushDestroys();
  if (!pendingScene_.empty()) switchScene();
}

}  // namespace engine
