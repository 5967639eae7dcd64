#pragma once
// The engine: owns the game objects, the clocks, the shared random generator, the scene manager
// and the systems, and runs the loop. One displayed frame (Step) is, in order:
//   1. systems' frame begin (input);  pending Start of new components
//   2. physics steps of fixedDeltaTime, as many as the scaled time of the frame needs; each runs
//      every FixedUpdate, then the physics world with its trigger and collision callbacks, then
//      the routines waiting for a physics step
//   3. every Update;  due timed invocations;  the routines
//   4. animation;  every LateUpdate;  systems' late frame
//   5. end-of-frame destruction (also of delayed destroys now due);  a requested scene change
//   6. systems' frame end
// Rendering happens after Step returns.
//
// Cloning (Instantiate) copies the tree's names, tags, layers, active flags, local poses and, per
// component, only what its type registers: the enabled flag, the fields and the Copied members
// (ComponentType.h). Runtime state of a component (anything not registered) starts fresh in the
// clone, as in a newly added component. Once every component of the clone exists, references in
// registered members that point at an object of the original tree (a game object, its transform
// or a component) are turned to the clone's counterpart; references to anything outside the tree
// stay as they are. The creation steps (Awake, OnEnable) of the clone run after that.
//
// References can be written as scene paths (ScenePath.h): PathOf gives the path of an object or
// component and Resolve finds it again, so saved reference fields can be restored (RefFields.h).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/storage/Json.h"

namespace lb {

class SceneManager;

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }
  SceneManager& scenes() { return *scenes_; }

  // --- objects ---
  GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
  // A template is never stepped, found or shown; clones of it are ordinary live objects.
  GameObject* CreateTemplate(std::string name);
  // Clones an object with its children and components (registered state only, references into
  // the tree remapped: see the header block); their creation steps run on the clone as for any
  // new object.
  GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
  GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                          Transform* parent = nullptr);
  // Destruction takes effect at the end of the frame (or of the frame in which the delay ends).
  void Destroy(GameObject* object, float delaySeconds = 0.0f);
  void Destroy(Component* component, float delaySeconds = 0.0f);
  // Destroys at once; for tools and tear-down, never from inside a step of the same object.
  void DestroyImmediate(GameObject* object);
  void DontDestroyOnLoad(GameObject* object);

  // Active objects only. A name may be a path "Parent/Child".
  GameObject* Find(std::string_view nameOrPath) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  // Both answer from a scan kept until the objects change (objectsVersion), so asking every frame costs a lookup, not a
  // walk over every component; the answer is the walk's, in creation order.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    const std::vector<T*>& found = ScanOfType<T>(includeInactive);
    return found.empty() ? nullptr : found.front();
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    return ScanOfType<T>(includeInactive);
  }
  // Changes whenever a type scan's answer or a lookup through parents may change: an object is
  // created, destroyed, re-parented, switched on or off, or gains or loses a component. A cache of
  // such a lookup (a collider's body, a lamp's shade) stays good while this stays the same.
  std::uint64_t objectsVersion() const { return objectsVersion_; }
  // Every object the engine holds, templates included, in creation order (with holes filled by
  // later objects after destruction).
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  std::vector<GameObject*> RootObjects() const;

  // --- stable references ---
  // The scene path of an object, a transform (its object's path) or a component (ScenePath.h).
  std::string PathOf(const GameObject& object) const;
  std::string PathOf(const Transform& transform) const;
  std::string PathOf(const Component& component) const;
  // The game object or component at `path` (inactive ones and templates included); null when
  // nothing is there. Does not log.
  Object* Resolve(std::string_view path) const;
  // Keeps a reference field's path that named nothing while a scene was being built; it is
  // resolved when the build ends (before the build's Awake calls). Used by RefFields.
  void DeferReference(Component& owner, std::string path, std::string label,
                      std::function<bool(Component&, Object*)> assign);

  // --- systems ---
  template <class T>
  T& Get() {
    if (T* existing = TryGet<T>()) return *existing;
    auto system = std::make_unique<T>(*this);
    T& ref = *system;
    AddSystem(std::type_index(typeid(T)), std::move(system));
    return ref;
  }
  template <class T>
  T* TryGet() const {
    auto it = systemsByType_.find(std::type_index(typeid(T)));
    return it == systemsByType_.end() ? nullptr : static_cast<T*>(it->second);
  }
  // Installs a system under its own type and under the interface type I it serves.
  template <class I, class T>
  T& Install(std::unique_ptr<T> system) {
    T& ref = *system;
    AddSystem(std::type_index(typeid(I)), std::move(system));
    if (!std::is_same_v<I, T>) systemsByType_[std::type_index(typeid(T))] = &ref;
    return ref;
  }

  // --- the loop ---
  // One displayed frame of `frameSeconds` of unscaled time; real time advances by `realSeconds`
  // (defaults to the same, as in a headless run).
  void Step(float frameSeconds, std::optional<float> realSeconds = std::nullopt);
  long long frameCount() const { return time_.frameCount; }
  // Asks the application to end after the current frame (the quit button); the runner checks it.
  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // --- building a scene ---
  // Between these calls new components wait; EndSceneBuild runs every creation step after the
  // systems have seen the finished scene.
  void BeginSceneBuild();
  void EndSceneBuild();
  bool building() const { return buildDepth_ > 0; }
  // Destroys every object not marked to survive scene changes (used by the scene manager).
  void UnloadSceneObjects();

  // --- run state for --dump: each member is filled by the reporter registered under its name ---
  void SetStateReporter(std::string member, std::function<Json()> reporter, const Object* owner = nullptr);
  void RemoveStateReporter(std::string_view member);
  Json DumpState() const;

  // --- routines and invocation (used by Component) ---
  RoutineHandle StartRoutine(Component& owner, Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopRoutines(const Component& owner);
  int RoutineCount() const;
  void AddInvoke(Component& owner, std::string_view method, float delay, float repeat);
  void CancelInvokes(const Component& owner, std::optional<std::string_view> method);
  bool IsInvoking(const Component& owner, std::string_view method) const;

 private:
  friend class GameObject;
  friend class Component;
  struct RoutineEntry;
  struct InvokeEntry;
  struct Reporter;
  struct PendingReference;

  struct TypeScan {
    virtual ~TypeScan() = default;
    std::uint64_t version = ~std::uint64_t{0};
  };
  template <class T>
  struct TypeScanOf final : TypeScan {
    std::vector<T*> found;
  };
  template <class T>
  const std::vector<T*>& ScanOfType(bool includeInactive) const {
    std::unique_ptr<TypeScan>& slot = typeScans_[includeInactive ? 1 : 0][std::type_index(typeid(T))];
    if (!slot) slot = std::make_unique<TypeScanOf<T>>();
    auto& scan = static_cast<TypeScanOf<T>&>(*slot);
    if (scan.version != objectsVersion_) {
      scan.found.clear();
      for (const auto& o : objects_) {
        if (o->isTemplate_ || (!includeInactive && !o->activeInHierarchy())) continue;
        o->GetComponents(scan.found);
      }
      scan.version = objectsVersion_;
    }
    return scan.found;
  }
  // Called on every change a type scan can see.
  void ObjectsChanged() { ++objectsVersion_; }

  void AddSystem(std::type_index key, std::unique_ptr<EngineSystem> system);
  const std::vector<EngineSystem*>& SortedSystems();
  template <class F>
  void ForEachSystem(F&& call);
  GameObject* NewObject(std::string name);
  GameObject* CloneTree(const GameObject& original, Transform* parent, CloneMap& map);
  void ResolvePendingReferences();
  void ComponentAttached(Component& component);
  void AwakeAndEnable(Component& component);
  void EnableComponent(Component& component);
  void DisableComponent(Component& component);
  void FlushBuildQueue();
  void RunPendingStarts();
  void RunPhysicsStep();
  void RunInvokes();
  void ResumeRoutines(bool physicsWaits);
  bool RoutineReady(const RoutineEntry& entry, bool physicsWaits) const;
  void ProcessDestroys();
  void DestroyObjectNow(GameObject* object);
  void DestroyComponentNow(Component* component);
  void TearDownComponent(Component& component);
  void RemoveFromStepLists(Component* component);
  void CompactStepLists();

  Time time_;
  Random random_;
  std::unique_ptr<SceneManager> scenes_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::uint64_t objectsVersion_ = 0;
  mutable std::unordered_map<std::type_index, std::unique_ptr<TypeScan>> typeScans_[2];  // active, all

  std::vector<Component*> updateList_;
  std::vector<Component*> fixedList_;
  std::vector<Component*> lateList_;
  bool listsHaveHoles_ = false;
  std::vector<Ref<Component>> pendingStart_;
  std::vector<Ref<Component>> buildQueue_;
  int buildDepth_ = 0;

  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  std::vector<std::pair<Ref<GameObject>, double>> delayedObjectDestroys_;
  std::vector<std::pair<Ref<Component>, double>> delayedComponentDestroys_;

  std::vector<RoutineEntry> routines_;
  std::uint64_t nextRoutineId_ = 1;
  std::vector<InvokeEntry> invokes_;
  int routineDepth_ = 0;
  bool quitRequested_ = false;

  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::unordered_map<std::type_index, EngineSystem*> systemsByType_;
  std::vector<EngineSystem*> sortedSystems_;
  bool systemsDirty_ = false;

  std::vector<Reporter> reporters_;
  std::vector<PendingReference> pendingReferences_;
};

}  // namespace lb
