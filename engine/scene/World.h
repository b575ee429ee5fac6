#pragma once
// The engine context of one running game: time, scenes and their objects, templates, routines,
// invocations, tweens and the main-thread queue. main() owns one; tests make their own.
// Everything here is main-thread only, except MainThreadQueue::post.
//
// The frame is run by engine/app/FrameLoop.h, which calls the phase functions below in order.
#include "engine/core/MainThreadQueue.h"
#include "engine/routine/InvocationScheduler.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentIndex.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/time/Time.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

class Settings;
class TweenManager;

using SceneBuilder = std::function<void(World& world, Scene& scene)>;

enum class ContactPhase { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionStay, CollisionExit };

class World {
 public:
  World();
  ~World();  // quits: every object gets onDisable/onDestroy while isQuitting() is true
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  MainThreadQueue& mainThread() { return mainThread_; }
  RoutineScheduler& routines() { return routines_; }
  InvocationScheduler& invocations() { return invocations_; }
  TweenManager& tweens() { return *tweens_; }
  TemplateRegistry& templates() { return templates_; }
  const TemplateRegistry& templates() const { return templates_; }
  Settings& settings() { return *settings_; }
  const Settings& settings() const { return *settings_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }
  void setDataDir(std::filesystem::path dir) { dataDir_ = std::move(dir); }

  // Engine services owned by the World (physics, audio, input, renderer...), one per type,
  // found by components at run time. They outlive every scene object.
  template <class T, class... Args>
  T& addService(Args&&... args);
  template <class T>
  T* service() const;

  // Asks the application loop to stop after this frame.
  void requestQuit(int exitCode = 0) {
    quitRequested_ = true;
    exitCode_ = exitCode;
  }
  bool quitRequested() const { return quitRequested_; }
  int exitCode() const { return exitCode_; }

  // --- objects -------------------------------------------------------------------------------
  // A new empty object under `parent`, or a root of the active scene.
  SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
  // A copy of a registered template named "<template>(Clone)", or nullptr (logged) if unknown.
  // Its components get onCreate/onEnable after the whole copy is built.
  SceneObject* instantiate(std::string_view templatePath, SceneObject* parent = nullptr);
  void destroy(SceneObject& object);
  void destroy(Component& component);
  // Keeps a root object (and its subtree) across scene loads.
  void markPersistent(SceneObject& object);

  // While a BuildScope lives, new objects and components wait for the scope to end before
  // their onCreate/onEnable, so a builder can wire a whole hierarchy first.
  class BuildScope {
   public:
    explicit BuildScope(World& world);
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

   private:
    World& world_;
  };

  // --- lookups across the active scene and the persistent one (active objects only) ----------
  // In the order of a pre-order walk of the active scene, then the persistent one; disabled
  // components of active objects are included. Served by the component index, not a walk.
  template <class T>
  T* findFirst() const;
  template <class T>
  std::vector<T*> findAll() const;
  // findAll into a vector the caller keeps (cleared first), for the per-frame stages.
  template <class T>
  void collect(std::vector<T*>& out) const;
  // The same read in place, without a copy, for a per-frame loop that changes nothing in the
  // scene structure (see ComponentIndex::view).
  template <class T>
  ComponentIndex::View<T> view() const {
    return index_.view<T>();
  }
  // Unchanged while no object is made, moved, (de)activated or destroyed and no component is
  // added, removed, enabled or disabled anywhere (see ComponentIndex::revision).
  uint64_t structureRevision() const { return index_.revision(); }
  // Unchanged while no object is made, moved to another parent or scene, or reordered.
  uint64_t treeRevision() const { return index_.treeRevision(); }
  // Unchanged while no T comes into the lookups, leaves them or moves in their order.
  template <class T>
  uint64_t lookupVersion() const {
    return index_.version<T>();
  }
  // structureRevision() counting only changes to UI trees (ComponentIndex::uiRevision).
  uint64_t uiRevision() const { return index_.uiRevision(); }
  SceneObject* findObject(std::string_view name) const;
  // Pre-order walk over every object of both scenes.
  void forEachObject(const std::function<void(SceneObject&)>& visit, bool includeInactive = false) const;

  // --- scenes --------------------------------------------------------------------------------
  void registerScene(std::string name, SceneBuilder builder);
  bool hasScene(std::string_view name) const;
  // Single-mode load at the end of this frame. Unknown names are logged and ignored.
  bool loadScene(std::string_view name);
  const std::string& activeSceneName() const { return active_->name(); }
  Scene& activeScene() { return *active_; }
  Scene& persistentScene() { return *persistent_; }
  bool isLoadPending() const { return !pendingScene_.empty(); }

  // --- application events --------------------------------------------------------------------
  void sendApplicationFocus(bool focused);
  void sendApplicationPause(bool paused);
  // Calls the contact callback on every active behaviour of `target`.
  void sendContact(SceneObject& target, ContactPhase phase, const Contact& contact);
  void sendGui();
  bool isQuitting() const { return quitting_; }

  // --- frame phases, in the order engine/app/FrameLoop.h runs them ---------------------------
  void runStarts();
  void runUpdates();
  void runRoutines() { routines_.update(); }
  void runInvocations() { invocations_.update(); }
  void runLateUpdates();
  void runTweens();
  // End of frame: end-of-frame routines, then destroys, then a pending scene load.
  void runEndOfFrame();

  size_t behaviourCount() const;

 private:
  friend class SceneObject;
  friend class Component;
  friend class Lifecycle;
  friend class ComponentIndex;

  void indexObject(SceneObject& object, bool add);
  void objectJoined(SceneObject& object);
  void componentAttached(SceneObject& object, Component& component);
  void refreshActive(SceneObject& object);
  void queueStart(Behaviour& behaviour);
  void registerBehaviour(Behaviour& behaviour);
  void unregisterBehaviour(Behaviour& behaviour);
  // After `component` was enabled, disabled, started or marked for destruction.
  void callStateChanged(Behaviour& behaviour);
  void markDestroying(Component& component);
  void compactBehaviours();
  void flushDestroys();
  void destroyNow(SceneObject& object);
  void destroyNow(Component& component);
  void switchScene();
  void finishBuild();

  Time time_;
  MainThreadQueue mainThread_;
  RoutineScheduler routines_{time_};
  InvocationScheduler invocations_{time_};
  std::unique_ptr<TweenManager> tweens_;
  TemplateRegistry templates_;
  std::vector<std::pair<const std::type_info*, std::shared_ptr<void>>> services_;
  std::unique_ptr<Settings> settings_;
  std::filesystem::path dataDir_;
  bool quitRequested_ = false;
  int exitCode_ = 0;

  uint64_t nextSerial_ = 0;
  mutable ComponentIndex index_{*this};  // declared before the scenes: it outlives their objects
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::map<std::string, SceneBuilder, std::less<>> sceneBuilders_;
  std::string pendingScene_;

  std::vector<Behaviour*> behaviours_;  // created behaviours, in creation order; null = removed
  bool behavioursHoles_ = false;
  // Beside each of behaviours_, what the per-frame walks ask of it before they call it. Pooled
  // objects keep their behaviours in the walks while they wait switched off, so a walk reads
  // these packed bytes and touches only the behaviours it calls.
  enum CallState : uint8_t { kCallable = 1, kStarted = 2 };  // kCallable: active and enabled, not dying
  std::vector<uint8_t> callStates_;
  // What one per-frame walk (update, late update, GUI) calls: slots of behaviours_ in order, less
  // those whose hook turned out to be the empty default. Most behaviours have none of the three,
  // so the walks skip them without touching them. Rebuilt before a walk after a behaviour came or
  // went or a hook was found empty, which after the first frames is rare.
  struct CallList {
    std::vector<uint32_t> members;
    bool stale = true;
  };
  const std::vector<uint32_t>& callList(CallList& list, bool Behaviour::*skips);
  // Calls `call` on each behaviour of the list whose call state has all of `needs`.
  template <class Call>
  void walk(CallList& list, bool Behaviour::*skips, uint8_t needs, Call&& call);
  CallList updaters_;
  CallList lateUpdaters_;
  CallList guiUsers_;
  // Walks under way hold their call lists: a removal then nulls its entry instead of clearing them.
  int walks_ = 0;
  struct WalkScope {
    explicit WalkScope(int& walks) : walks_(walks) { ++walks_; }
    ~WalkScope() { --walks_; }
    WalkScope(const WalkScope&) = delete;
    WalkScope& operator=(const WalkScope&) = delete;
    int& walks_;
  };
  std::vector<Ref<Behaviour>> startQueue_;
  std::vector<Ref<SceneObject>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;
  std::vector<Ref<SceneObject>> built_;  // objects touched inside a BuildScope
  int buildDepth_ = 0;
  bool quitting_ = false;
};

// ---------------------------------------------------------------------------------------------

template <class T, class... Args>
T& World::addService(Args&&... args) {
  for (auto& [type, service] : services_) {
    if (*type == typeid(T)) {
      service = std::make_shared<T>(std::forward<Args>(args)...);
      return *static_cast<T*>(service.get());
    }
  }
  auto made = std::make_shared<T>(std::forward<Args>(args)...);
  T& result = *made;
  services_.emplace_back(&typeid(T), std::move(made));
  return result;
}

template <class T>
T* World::service() const {
  for (const auto& [type, service] : services_) {
    if (*type == typeid(T)) return static_cast<T*>(service.get());
  }
  return nullptr;
}

template <class T>
T* World::findFirst() const {
  return index_.first<T>();
}

template <class T>
std::vector<T*> World::findAll() const {
  std::vector<T*> found;
  index_.collect(found);
  return found;
}

template <class T>
void World::collect(std::vector<T*>& out) const {
  out.clear();
  index_.collect(out);
}

}  // namespace engine
