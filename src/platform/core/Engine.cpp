/*
 * Runs one game world: it owns the game objects, advances the clocks each frame, and calls
 * component callbacks, engine systems, routines and timed invocations in a fixed order. Step
 * drives all of this, with physics steps catching up first, then updates, late updates, and last
 * the queued destroys. Creation is held back while buildDepth_ is above zero, so a scene or a
 * cloned tree is complete and its references are filled in before any Awake runs. Callbacks may
 * create or destroy almost anything, so the loops work on indices, weak Refs and swapped-out
 * lists, and entries are marked dead first and removed later. Destruction goes through
 * TearDownComponent, which detaches a component from routines, invocations and step lists before
 * its memory goes.
 */
#include "platform/core/Engine.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/ScenePath.h"

namespace lb {

// One started routine. The entry owns the coroutine frame through handle and must destroy it
// exactly once, clearing handle afterwards.
struct Engine::RoutineEntry {
  std::uint64_t id = 0;
  Ref<Component> owner;
  // Compared by address only, to match entries to a component; owner is the one that tells whether
  // the component still exists.
  const Component* ownerRaw = nullptr;
  Routine::Handle handle;
  // A stopped entry stays in the list until ResumeRoutines erases it at its outermost level, so
  // indices held by callers further up the stack stay valid.
  bool stopped = false;
  // Set while the coroutine is executing. A stop request arriving then may only set stopped,
  // because destroying a coroutine that is not suspended is undefined behaviour.
  bool running = false;
};

struct Engine::InvokeEntry {
  Ref<Component> owner;
  const Component* ownerRaw = nullptr;
  std::string method;
  // Due time on the time_.time clock, so it follows the time scale.
  double at = 0.0;
  // Seconds between calls; zero means the entry is cancelled as it makes its single call.
  float repeat = 0.0f;
  bool cancelled = false;
};

struct Engine::Reporter {
  std::string member;
  std::function<Json()> report;
  Ref<Object> owner;
  // Tells a reporter registered without an owner, which is always reported, from one whose owner
  // has since died, which is skipped. Both have an empty owner Ref.
  bool owned = false;
};

struct Engine::PendingReference {
  Ref<Component> owner;
  std::string path;
  std::string label;  // "Field \"x\" on Type", for the error
  // Stores the target in the owner's field and returns false when the target is of the wrong kind;
  // called with null to clear the field.
  std::function<bool(Component&, Object*)> assign;
};

namespace {

// Follows the chain of nested routines to the deepest one. That one holds the current wait and is
// the one to resume, while done() and destroy() are applied to the outermost handle.
Routine::Handle Innermost(Routine::Handle h) {
  while (h.promise().child) h = h.promise().child;
  return h;
}

template <class T>
void EraseDead(std::vector<Ref<T>>& list) {
  list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<T>& r) { return !r; }), list.end());
}

}  // namespace

Engine::Engine() : scenes_(std::make_unique<SceneManager>(*this)) {
  routines_.reserve(256);
  invokes_.reserve(64);
  pendingStart_.reserve(256);
}

Engine::~Engine() {
  // Objects go first so their components can still reach the systems while they tear down.
  scenes_.reset();
  // Destroying a root takes its whole tree along, so the list shrinks by at least one object each
  // pass. It is read afresh every time because teardown callbacks can change it.
  while (!objects_.empty()) {
    GameObject* root = &objects_.back()->transform().root().gameObject();
    DestroyObjectNow(root);
  }
  // Component teardown has stopped its own routines by now; this frees the frames that are still
  // held.
  for (auto& r : routines_) {
    if (r.handle) r.handle.destroy();
  }
  routines_.clear();
  sortedSystems_.clear();
  systemsByType_.clear();
  while (!systems_.empty()) systems_.pop_back();
}

// Calls every system in ascending Order(), those of equal order in the order they were added.
template <class F>
void Engine::ForEachSystem(F&& call) {
  const auto& systems = SortedSystems();
  // Index loop over a list only rebuilt here: a system created during a call joins next time.
  for (size_t i = 0, n = systems.size(); i < n; ++i) call(systems[i]);
}

// ---------------------------------------------------------------- objects

GameObject* Engine::NewObject(std::string name) {
  auto object = std::make_unique<GameObject>(*this, std::move(name));
  GameObject* raw = object.get();
  // An object knows its own slot in objects_, which lets DestroyObjectNow remove it without a
  // search.
  raw->index_ = objects_.size();
  objects_.push_back(std::move(object));
  ObjectsChanged();
  return raw;
}

GameObject* Engine::CreateGameObject(std::string name, Transform* parent) {
  GameObject* g = NewObject(std::move(name));
  if (parent) g->transform().SetParent(parent, false);
  return g;
}

GameObject* Engine::CreateTemplate(std::string name) {
  GameObject* g = NewObject(std::move(name));
  // The flag keeps AwakeAndEnable from waking its components and hides the object from the Find
  // methods. CloneTree does not copy it, so an instance made from a template is live.
  g->isTemplate_ = true;
  return g;
}

// Copies one object and, recursively, its children, recording each original and its copy in map
// for RemapTree. The caller must hold buildDepth_ above zero, otherwise components would wake as
// they are attached, with references still pointing into the original.
GameObject* Engine::CloneTree(const GameObject& original, Transform* parent, CloneMap& map) {
  GameObject* g = NewObject(original.name_);
  map.Add(original, *g);
  g->tag_ = original.tag_;
  g->layer_ = original.layer_;
  g->activeSelf_ = original.activeSelf_;
  Transform& t = g->transform();
  t.SetParent(parent, false);
  t.SetLocalPosition(original.transform().localPosition());
  t.SetLocalRotation(original.transform().localRotation());
  t.SetLocalScale(original.transform().localScale());
  // Must be settled before the components are attached, because ComponentAttached reads it to
  // decide whether to wake them.
  g->activeInHierarchy_ = g->activeSelf_ && (!parent || parent->gameObject().activeInHierarchy());
  ObjectsChanged();
  for (const auto& c : original.components_) {
    std::unique_ptr<Component> copy = c->type().Clone(*c);
    if (!copy) {
      // A component that cannot be copied is logged and left out; the rest of the tree is still
      // cloned.
      Log::Error(c->type().name() + " on " + original.name_ + " cannot be cloned");
      continue;
    }
    map.Add(*c, *copy);
    g->Attach(std::move(copy));
  }
  for (Transform* child : original.transform().children()) CloneTree(child->gameObject(), &t, map);
  return g;
}

namespace {

// Runs after the whole tree is cloned, since a component may refer to an object or component that
// is copied later than itself.
void RemapTree(GameObject& clone, const CloneMap& map) {
  for (const auto& c : clone.components()) {
    if (c->type().referenceCount() > 0) c->type().RemapReferences(*c, map);
  }
  for (Transform* child : clone.transform().children()) RemapTree(child->gameObject(), map);
}

}  // namespace

GameObject* Engine::Instantiate(const GameObject& original, Transform* parent) {
  // Components of the whole clone are created first; their references are remapped and their
  // creation steps run once it is complete.
  ++buildDepth_;
  CloneMap map;
  GameObject* clone = CloneTree(original, parent, map);
  RemapTree(*clone, map);
  clone->name_ += "(Clone)";
  // CloneTree copied local values, which without a parent would be read as world values. An
  // original at local x 2 under a parent at x 10, unrotated and unscaled, would land at 2; this
  // puts the clone at 12.
  if (!parent)
    clone->transform().SetPositionAndRotation(original.transform().position(), original.transform().rotation());
  // Inside an outer build the depth stays above zero, and the components wait for that build to
  // finish.
  if (--buildDepth_ == 0) FlushBuildQueue();
  return clone;
}

GameObject* Engine::Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                                Transform* parent) {
  // Holds the depth one higher than the inner call needs. The depth goes 1, 2, back to 1 without a
  // flush, then the pose is set, and only at 0 do the components wake, so Awake already sees the
  // final position.
  ++buildDepth_;
  GameObject* clone = Instantiate(original, parent);
  clone->transform().SetPositionAndRotation(position, rotation);
  if (--buildDepth_ == 0) FlushBuildQueue();
  return clone;
}

// Queues the object for ProcessDestroys at the end of the frame, so it stays usable until then.
// The flag makes repeated calls harmless. With a delay the flag stays clear until the time comes,
// and the object may still be destroyed earlier by another call.
void Engine::Destroy(GameObject* object, float delaySeconds) {
  if (!object) return;
  if (delaySeconds > 0.0f) {
    delayedObjectDestroys_.emplace_back(object, time_.time + delaySeconds);
    return;
  }
  if (object->destroyQueued_) return;
  object->destroyQueued_ = true;
  destroyQueue_.emplace_back(object);
}

void Engine::Destroy(Component* component, float delaySeconds) {
  if (!component) return;
  if (delaySeconds > 0.0f) {
    delayedComponentDestroys_.emplace_back(component, time_.time + delaySeconds);
    return;
  }
  if (component->destroyQueued_) return;
  component->destroyQueued_ = true;
  componentDestroyQueue_.emplace_back(component);
}

// Tears the object down inside this call, even in the middle of a step loop; the loops cope
// because its list entries turn into null holes.
void Engine::DestroyImmediate(GameObject* object) {
  if (object) DestroyObjectNow(object);
}

void Engine::DontDestroyOnLoad(GameObject* object) {
  // The flag goes on the root because UnloadSceneObjects looks at roots only; a child thus keeps
  // its whole tree alive.
  if (object) object->transform().root().gameObject().dontDestroyOnLoad_ = true;
}

// Includes inactive objects and templates, unlike the Find methods.
std::vector<GameObject*> Engine::RootObjects() const {
  std::vector<GameObject*> roots;
  for (const auto& o : objects_) {
    if (!o->transform().parent()) roots.push_back(o.get());
  }
  return roots;
}

// A plain name matches any active object. For "A/B/C", every active root named "A" is asked for
// "B/C" until one yields an active object, so a root that lacks the child does not end the search.
GameObject* Engine::Find(std::string_view nameOrPath) const {
  const size_t slash = nameOrPath.find('/');
  if (slash != std::string_view::npos) {
    const std::string_view rootName = nameOrPath.substr(0, slash);
    for (const auto& o : objects_) {
      if (o->isTemplate_ || o->transform().parent() || o->name() != rootName || !o->activeInHierarchy()) continue;
      if (Transform* t = o->transform().Find(nameOrPath.substr(slash + 1))) {
        if (t->gameObject().activeInHierarchy()) return &t->gameObject();
      }
    }
    return nullptr;
  }
  for (const auto& o : objects_) {
    if (!o->isTemplate_ && o->activeInHierarchy() && o->name() == nameOrPath) return o.get();
  }
  return nullptr;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
  for (const auto& o : objects_) {
    if (!o->isTemplate_ && o->activeInHierarchy() && o->tag() == tag) return o.get();
  }
  return nullptr;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> found;
  for (const auto& o : objects_) {
    if (!o->isTemplate_ && o->activeInHierarchy() && o->tag() == tag) found.push_back(o.get());
  }
  return found;
}

// ---------------------------------------------------------------- lifecycle

void Engine::ComponentAttached(Component& c) {
  // Enters the component in the list of each callback its type has, whether or not it is enabled;
  // the loops check that on every call. The order update, fixed, late must match
  // RemoveFromStepLists and CompactStepLists, as stepSlots_ is indexed by it.
  const unsigned flags = c.type().callbacks();
  const unsigned listed[3] = {kHasUpdate, kHasFixedUpdate, kHasLateUpdate};
  std::vector<Component*>* lists[3] = {&updateList_, &fixedList_, &lateList_};
  for (int k = 0; k < 3; ++k) {
    if ((flags & listed[k]) == 0) continue;
    c.stepSlots_[k] = static_cast<int>(lists[k]->size());
    lists[k]->push_back(&c);
  }
  if (c.gameObject().activeInHierarchy()) AwakeAndEnable(c);
}

// Gives a component its one Awake and then enables it, or queues it while a build is open.
void Engine::AwakeAndEnable(Component& c) {
  if (c.gameObject().isTemplate()) return;
  if (buildDepth_ > 0) {
    buildQueue_.emplace_back(&c);
    return;
  }
  // Awake may destroy the component, disable it or deactivate its object, so all three are checked
  // again before enabling.
  Ref<Component> alive(&c);
  if (!c.awoken_) {
    c.awoken_ = true;
    c.Awake();
  }
  if (alive && c.enabled_ && c.gameObject().activeInHierarchy()) EnableComponent(c);
}

// Makes sure OnEnable and OnDisable alternate: enabledCalled_ records which came last, and a
// repeated request does nothing. A component not yet awake goes through AwakeAndEnable, which
// comes back here once awoken_ is set.
void Engine::EnableComponent(Component& c) {
  if (!c.awoken_) {
    AwakeAndEnable(c);
    return;
  }
  if (c.enabledCalled_ || c.destroyQueued_) return;
  c.enabledCalled_ = true;
  // A component disabled and enabled again before its Start is listed twice; RunPendingStarts
  // skips the second entry through started_.
  if (!c.started_) pendingStart_.emplace_back(&c);
  c.OnEnable();
}

void Engine::DisableComponent(Component& c) {
  if (!c.enabledCalled_) return;
  c.enabledCalled_ = false;
  c.OnDisable();
}

void Engine::BeginSceneBuild() { ++buildDepth_; }

// Closes one BeginSceneBuild; only the outermost close does the work, and a call without an open
// build is ignored. Systems hear OnSceneBuilt with references filled in but before the queued
// components wake.
void Engine::EndSceneBuild() {
  if (buildDepth_ == 0) return;
  if (--buildDepth_ > 0) return;
  ResolvePendingReferences();
  ForEachSystem([&](EngineSystem* s) { s->OnSceneBuilt(); });
  // Every creation step of the scene, in build order; start-up steps follow before the first step.
  FlushBuildQueue();
}

void Engine::FlushBuildQueue() {
  // Fills in references deferred since the last pass, before any Awake can read them.
  ResolvePendingReferences();
  std::vector<Ref<Component>> queue;
  // Taken out of the member first, because an Awake that instantiates more objects fills and
  // flushes buildQueue_ itself.
  queue.swap(buildQueue_);
  for (auto& c : queue) {
    if (c && c->gameObject().activeInHierarchy()) AwakeAndEnable(*c);
  }
}

void Engine::UnloadSceneObjects() {
  ForEachSystem([&](EngineSystem* s) { s->OnSceneUnloading(); });
  // Collected up front, as each destroy reorders objects_. The Refs matter because one object's
  // OnDestroy may destroy another on the list.
  std::vector<Ref<GameObject>> doomed;
  for (const auto& o : objects_) {
    if (!o->transform().parent() && !o->dontDestroyOnLoad_) doomed.emplace_back(o.get());
  }
  for (auto& o : doomed) {
    if (o) DestroyObjectNow(o.get());
  }
  CompactStepLists();
}

void Engine::RunPendingStarts() {
  // Start may create components; they start in the same pass.
  while (!pendingStart_.empty()) {
    std::vector<Ref<Component>> batch;
    batch.swap(pendingStart_);
    for (auto& ref : batch) {
      Component* c = ref.get();
      // A component that is disabled now is dropped from the list without starting;
      // EnableComponent lists it again when it is next enabled.
      if (!c || c->started_ || c->destroyQueued_ || !c->isActiveAndEnabled()) continue;
      c->started_ = true;
      c->Start();
    }
    if (pendingStart_.empty()) {
      batch.clear();
      pendingStart_.swap(batch);  // keep the capacity
      break;
    }
  }
}

// ---------------------------------------------------------------- the loop

void Engine::Step(float frameSeconds, std::optional<float> realSeconds) {
  // Advances the world by one frame. The order is part of the contract: starts come before the
  // first update of a component, invocations and routines run between Update and LateUpdate, and
  // destroys follow everything that might still use the object.
  time_.frameCount++;
  time_.unscaledDeltaTime = realSeconds.value_or(frameSeconds);
  time_.unscaledTime += time_.unscaledDeltaTime;
  // The frame is clamped first, then scaled; a negative scale counts as zero. With a frame of 0.5
  // s, a maximum of 0.1 and a scale of 0.5, the game advances 0.05 s while unscaled time still
  // advances 0.5 s.
  const float scaled = std::min(frameSeconds, time_.maximumDeltaTime) * std::max(0.0f, time_.timeScale);
  time_.frameDeltaTime = scaled;
  time_.frameTime += scaled;
  // Until the frame's own time is set below, code sees the physics clock.
  time_.time = time_.fixedTime;

  ForEachSystem([&](EngineSystem* s) { s->OnFrameBegin(); });
  RunPendingStarts();

  // Physics steps catch up with scaled time; a small tolerance absorbs float drift.
  while (time_.fixedTime + time_.fixedDeltaTime <= time_.frameTime + 1e-7) RunPhysicsStep();

  time_.time = time_.frameTime;
  RunPendingStarts();
  // The count is fixed up front, so a component added during an update is first updated next
  // frame. Indexing survives the list growing, and a null is a component destroyed meanwhile.
  for (size_t i = 0, n = updateList_.size(); i < n; ++i) {
    Component* c = updateList_[i];
    if (c && c->started_ && c->enabled_ && c->gameObject_->activeInHierarchy_) c->Update();
  }
  RunInvokes();
  ResumeRoutines(false);
  ForEachSystem([&](EngineSystem* s) { s->OnAnimate(); });
  for (size_t i = 0, n = lateList_.size(); i < n; ++i) {
    Component* c = lateList_[i];
    if (c && c->started_ && c->enabled_ && c->gameObject_->activeInHierarchy_) c->LateUpdate();
  }
  ForEachSystem([&](EngineSystem* s) { s->OnLateFrame(); });
  ProcessDestroys();
  scenes_->ProcessFrameEnd();
  ForEachSystem([&](EngineSystem* s) { s->OnFrameEnd(); });
}

void Engine::RunPhysicsStep() {
  // The clocks advance before the callbacks, so FixedUpdate sees the time at the end of its step,
  // and the raised step count lets waiting routines resume after the systems have simulated.
  time_.fixedTime += time_.fixedDeltaTime;
  time_.time = time_.fixedTime;
  time_.fixedStepCount++;
  time_.inFixedTimeStep = true;
  RunPendingStarts();
  for (size_t i = 0, n = fixedList_.size(); i < n; ++i) {
    Component* c = fixedList_[i];
    if (c && c->started_ && c->enabled_ && c->gameObject_->activeInHierarchy_) c->FixedUpdate();
  }
  ForEachSystem([&](EngineSystem* s) { s->OnPhysicsStep(time_.fixedDeltaTime); });
  ResumeRoutines(true);
  time_.inFixedTimeStep = false;
}

// ---------------------------------------------------------------- destruction

void Engine::ProcessDestroys() {
  auto due = [this](auto& delayed, auto& queue) {
    for (auto& [ref, at] : delayed) {
      if (ref && time_.time + 1e-7 >= at && !ref->destroyQueued_) {
        ref->destroyQueued_ = true;
        queue.emplace_back(ref.get());
      }
    }
    // Drops entries just queued, entries queued by another call, and entries whose target is gone.
    delayed.erase(
        std::remove_if(delayed.begin(), delayed.end(), [](auto& d) { return !d.first || d.first->destroyQueued_; }),
        delayed.end());
  };
  due(delayedObjectDestroys_, destroyQueue_);
  due(delayedComponentDestroys_, componentDestroyQueue_);

  // OnDestroy may destroy more; keep going until nothing is queued.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    std::vector<Ref<Component>> components;
    components.swap(componentDestroyQueue_);
    for (auto& c : components) {
      if (c) DestroyComponentNow(c.get());
    }
    std::vector<Ref<GameObject>> objects;
    objects.swap(destroyQueue_);
    for (auto& o : objects) {
      if (o) DestroyObjectNow(o.get());
    }
  }
  CompactStepLists();
}

// Detaches a component without freeing it. It can be reached twice, for instance when OnDestroy
// destroys its own object, and tornDown_ lets it act once.
void Engine::TearDownComponent(Component& c) {
  if (c.tornDown_) return;
  c.tornDown_ = true;
  // Set before the callbacks so that EnableComponent refuses to enable the component again.
  c.destroyQueued_ = true;
  DisableComponent(c);
  // A component that never woke gets no OnDestroy. Routines and invocations are stopped afterwards
  // so that those begun inside OnDestroy go too.
  if (c.awoken_) c.OnDestroy();
  StopRoutines(c);
  CancelInvokes(c, std::nullopt);
  RemoveFromStepLists(&c);
}

void Engine::DestroyComponentNow(Component* component) {
  GameObject& owner = component->gameObject();
  TearDownComponent(*component);
  auto& list = owner.components_;
  ObjectsChanged();  // before its destructor runs: nothing may answer with the leaving component
  list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == component; }), list.end());
  ObjectsChanged();
}

// Removes an object and its tree at once. The guard is needed because a callback may destroy this
// same object from within.
void Engine::DestroyObjectNow(GameObject* object) {
  Ref<GameObject> guard(object);
  object->destroyQueued_ = true;
  // The size is read on each pass, so a component added by a teardown callback is torn down as
  // well.
  for (size_t i = 0; i < object->components_.size(); ++i) TearDownComponent(*object->components_[i]);
  // Children first; they remove themselves from this object's child list.
  while (guard && object->transform().childCount() > 0) {
    DestroyObjectNow(&object->transform().GetChild(object->transform().childCount() - 1)->gameObject());
  }
  if (!guard) return;
  const size_t index = object->index_;
  if (index < objects_.size() && objects_[index].get() == object) {
    // Taken out of the list before it is freed, so destructors find objects_ consistent. The last
    // object fills the gap: removing slot 1 of A, B, C, D gives A, D, C, so the list does not keep
    // creation order.
    std::unique_ptr<GameObject> doomed = std::move(objects_[index]);
    if (index + 1 != objects_.size()) {
      objects_[index] = std::move(objects_.back());
      objects_[index]->index_ = index;
    }
    objects_.pop_back();
    ObjectsChanged();
    doomed.reset();
    ObjectsChanged();
  }
}

// The component's entries become holes (the loops skip them) at the slots it keeps, so the lists
// keep their order and a teardown of n components costs n, not n times the list length.
void Engine::RemoveFromStepLists(Component* component) {
  std::vector<Component*>* lists[3] = {&updateList_, &fixedList_, &lateList_};
  for (int k = 0; k < 3; ++k) {
    int& slot = component->stepSlots_[k];
    if (slot < 0) continue;
    std::vector<Component*>& list = *lists[k];
    if (static_cast<size_t>(slot) < list.size() && list[static_cast<size_t>(slot)] == component) {
      list[static_cast<size_t>(slot)] = nullptr;
      listsHaveHoles_ = true;
    }
    // Minus one means not listed, which makes a second removal do nothing.
    slot = -1;
  }
}

// Closes the holes in order, once per frame, and tells each moved component its new slot.
void Engine::CompactStepLists() {
  if (!listsHaveHoles_) return;
  std::vector<Component*>* lists[3] = {&updateList_, &fixedList_, &lateList_};
  for (int k = 0; k < 3; ++k) {
    std::vector<Component*>& list = *lists[k];
    // Live entries slide down in place: A, null, C, D becomes A, C, D, with C now in slot 1 and D
    // in slot 2. Writing never overtakes reading, since kept is at most the read position.
    size_t kept = 0;
    for (Component* c : list) {
      if (!c) continue;
      c->stepSlots_[k] = static_cast<int>(kept);
      list[kept++] = c;
    }
    list.resize(kept);
  }
  listsHaveHoles_ = false;
  EraseDead(pendingStart_);
}

// ---------------------------------------------------------------- routines

RoutineHandle Engine::StartRoutine(Component& owner, Routine routine) {
  if (!owner.gameObject().activeInHierarchy()) {
    Log::Error("Coroutine couldn't be started because the the game object '" + owner.gameObject().name() +
               "' is inactive!");
    return {};
  }
  Routine::Handle h = routine.Release();
  if (!h) return {};
  // Set before the first resume, which may already reach a wait that reads the clock.
  h.promise().clock = &time_;
  RoutineEntry entry;
  entry.id = nextRoutineId_++;
  entry.owner = &owner;
  entry.ownerRaw = &owner;
  entry.handle = h;
  routines_.push_back(std::move(entry));
  const RoutineHandle id{routines_.back().id};
  // Run up to the first wait now. Index stays valid: entries are only removed when no routine runs.
  const size_t index = routines_.size() - 1;
  routines_[index].running = true;
  Innermost(h).resume();
  // Looked up again by index, because the routine may have started others and made the vector
  // reallocate.
  RoutineEntry& e = routines_[index];
  e.running = false;
  if (h.done() || e.stopped) {
    h.destroy();
    e.handle = {};
    e.stopped = true;
  }
  return id;
}

void Engine::StopRoutine(RoutineHandle handle) {
  if (!handle) return;
  for (RoutineEntry& e : routines_) {
    if (e.id != handle.id || e.stopped) continue;
    e.stopped = true;
    if (!e.running && e.handle) {
      e.handle.destroy();
      e.handle = {};
    }
    return;
  }
}

void Engine::StopRoutines(const Component& owner) {
  for (RoutineEntry& e : routines_) {
    if (e.ownerRaw != &owner || e.stopped) continue;
    e.stopped = true;
    if (!e.running && e.handle) {
      e.handle.destroy();
      e.handle = {};
    }
  }
}

int Engine::RoutineCount() const {
  return static_cast<int>(
      std::count_if(routines_.begin(), routines_.end(), [](const RoutineEntry& e) { return !e.stopped; }));
}

// Physics waits are answered only in the pass after a physics step, all others only in the pass
// after Update. A wait with waitPhysicsStep 7 is ready once fixedStepCount reaches 8.
bool Engine::RoutineReady(const RoutineEntry& entry, bool physicsWaits) const {
  const auto& p = Innermost(entry.handle).promise();
  using K = Routine::WaitKind;
  if (physicsWaits) return p.wait == K::PhysicsStep && time_.fixedStepCount > p.waitPhysicsStep;
  // Keeps frame, time and condition waits from ending in the frame they began, so even a wait of
  // zero seconds lasts until the next frame.
  const bool laterFrame = time_.frameCount > p.waitFrame;
  switch (p.wait) {
    case K::None:
      return true;
    case K::Frame:
      return laterFrame;
    case K::ScaledTime:
      return laterFrame && time_.time + 1e-6 >= p.until;
    case K::RealTime:
      return laterFrame && time_.unscaledTime + 1e-6 >= p.until;
    case K::PhysicsStep:
      return false;
    case K::Condition:
      // A missing condition counts as met. untilTrue selects between waiting until the condition
      // holds and waiting while it holds.
      return laterFrame && (!p.condition || p.condition() == p.untilTrue);
    case K::Child:
      return false;
  }
  return false;
}

// Resumes each ready routine once. Routines started during the pass lie beyond n and have already
// run to their first wait.
void Engine::ResumeRoutines(bool physicsWaits) {
  ++routineDepth_;
  for (size_t i = 0, n = routines_.size(); i < n; ++i) {
    if (routines_[i].stopped || !routines_[i].handle || routines_[i].running) continue;
    if (!routines_[i].owner) {
      routines_[i].handle.destroy();
      routines_[i].handle = {};
      routines_[i].stopped = true;
      continue;
    }
    if (!RoutineReady(routines_[i], physicsWaits)) continue;
    Routine::Handle h = routines_[i].handle;
    routines_[i].running = true;
    Innermost(h).resume();
    // Fetched anew, since resuming may have grown the vector. A routine that stopped itself, or
    // whose owner was torn down while it ran, is destroyed here, now that it is suspended.
    RoutineEntry& e = routines_[i];
    e.running = false;
    if (h.done() || e.stopped) {
      h.destroy();
      e.handle = {};
      e.stopped = true;
    }
  }
  // Only the outermost pass erases, so the indices of an enclosing pass stay correct.
  if (--routineDepth_ == 0) {
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const RoutineEntry& e) { return e.stopped; }),
                    routines_.end());
  }
}

// ---------------------------------------------------------------- timed invocation

void Engine::AddInvoke(Component& owner, std::string_view method, float delay, float repeat) {
  const ComponentType::Message* m = owner.type().FindMessage(method);
  if (!m || m->takesArgument) {
    Log::Error("Trying to Invoke method: " + owner.type().name() + "." + std::string(method) + " couldn't be called.");
    return;
  }
  InvokeEntry e;
  e.owner = &owner;
  e.ownerRaw = &owner;
  e.method = std::string(method);
  e.at = time_.time + std::max(0.0f, delay);
  e.repeat = std::max(0.0f, repeat);
  invokes_.push_back(std::move(e));
}

// Without a method, cancels everything the owner has scheduled. Entries are only marked, as this
// may be called from a method RunInvokes is calling.
void Engine::CancelInvokes(const Component& owner, std::optional<std::string_view> method) {
  for (InvokeEntry& e : invokes_) {
    if (e.ownerRaw == &owner && (!method || e.method == *method)) e.cancelled = true;
  }
}

bool Engine::IsInvoking(const Component& owner, std::string_view method) const {
  return std::any_of(invokes_.begin(), invokes_.end(),
                     [&](const InvokeEntry& e) { return !e.cancelled && e.ownerRaw == &owner && e.method == method; });
}

// Makes the calls that are due, at most one per entry per frame, even if the owner is disabled.
void Engine::RunInvokes() {
  for (size_t i = 0, n = invokes_.size(); i < n; ++i) {
    if (invokes_[i].cancelled) continue;
    Component* owner = invokes_[i].owner.get();
    if (!owner) {
      invokes_[i].cancelled = true;
      continue;
    }
    if (time_.time + 1e-6 < invokes_[i].at) continue;
    if (invokes_[i].repeat > 0.0f) {
      // Counted from the planned time, not the actual one, so the rhythm does not drift. An entry
      // due at 1.0 and repeating every 0.1, first reached at 1.35, runs once and is due at 1.1, so
      // it runs again next frame.
      invokes_[i].at += invokes_[i].repeat;
    } else {
      invokes_[i].cancelled = true;
    }
    // The entry is settled before the call and not touched after it, because the method may add
    // invocations and move the vector. It may also cancel its own repeat.
    if (const ComponentType::Message* m = owner->type().FindMessage(invokes_[i].method)) m->call(*owner, {});
  }
  invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](const InvokeEntry& e) { return e.cancelled; }),
                 invokes_.end());
}

// ---------------------------------------------------------------- systems

void Engine::AddSystem(std::type_index key, std::unique_ptr<EngineSystem> system) {
  systemsByType_[key] = system.get();
  systems_.push_back(std::move(system));
  systemsDirty_ = true;
}

// Rebuilt only after a system was added; the stable sort keeps equal orders in the sequence they
// were added.
const std::vector<EngineSystem*>& Engine::SortedSystems() {
  if (systemsDirty_) {
    sortedSystems_.clear();
    for (auto& s : systems_) sortedSystems_.push_back(s.get());
    std::stable_sort(sortedSystems_.begin(), sortedSystems_.end(),
                     [](EngineSystem* a, EngineSystem* b) { return a->Order() < b->Order(); });
    systemsDirty_ = false;
  }
  return sortedSystems_;
}

// ---------------------------------------------------------------- stable references

std::string Engine::PathOf(const GameObject& object) const { return ScenePath::Of(object); }
std::string Engine::PathOf(const Transform& transform) const { return ScenePath::Of(transform.gameObject()); }
std::string Engine::PathOf(const Component& component) const { return ScenePath::Of(component); }
Object* Engine::Resolve(std::string_view path) const { return ScenePath::Resolve(*this, path); }

void Engine::DeferReference(Component& owner, std::string path, std::string label,
                            std::function<bool(Component&, Object*)> assign) {
  pendingReferences_.push_back({&owner, std::move(path), std::move(label), std::move(assign)});
}

// Looks up each deferred path and hands the target to its field. A path that leads nowhere or to
// the wrong kind leaves the field null and logs one error; an owner that died meanwhile is
// skipped.
void Engine::ResolvePendingReferences() {
  if (pendingReferences_.empty()) return;
  std::vector<PendingReference> pending;
  pending.swap(pendingReferences_);
  for (PendingReference& p : pending) {
    if (!p.owner) continue;
    Object* target = Resolve(p.path);
    if (target && p.assign(*p.owner, target)) continue;
    p.assign(*p.owner, nullptr);
    Log::Error(p.label + ": " +
               (target ? "\"" + p.path + "\" is not of the kind this field holds" : "nothing at \"" + p.path + "\""));
  }
}

// ---------------------------------------------------------------- run state

void Engine::SetStateReporter(std::string member, std::function<Json()> reporter, const Object* owner) {
  // Must come before member is moved from below.
  RemoveStateReporter(member);
  Reporter r;
  r.member = std::move(member);
  r.report = std::move(reporter);
  r.owner = const_cast<Object*>(owner);
  r.owned = owner != nullptr;
  reporters_.push_back(std::move(r));
}

void Engine::RemoveStateReporter(std::string_view member) {
  reporters_.erase(
      std::remove_if(reporters_.begin(), reporters_.end(), [&](const Reporter& r) { return r.member == member; }),
      reporters_.end());
}

// Reporters run after the built-in entries, so one registered under a name such as "time" replaces
// that value.
Json Engine::DumpState() const {
  Json out = Json::object();
  out["time"] = static_cast<float>(time_.frameTime);
  out["frames"] = time_.frameCount;
  out["scene"] = scenes_->activeSceneName();
  out["log"] = Json{{"errors", Log::ErrorCount()}, {"warnings", Log::WarningCount()}};
  for (const Reporter& r : reporters_) {
    if (r.owned && !r.owner) continue;
    out[r.member] = r.report();
  }
  return out;
}

}  // namespace lb
