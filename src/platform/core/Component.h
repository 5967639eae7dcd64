#pragma once
// A behaviour attached to a game object. The engine calls its hooks in this order:
//   Awake      once, when the component is created in an active object (or the object first
//              becomes active); in a loading scene, after every object has been built
//   OnEnable   each time it becomes enabled and its object active
//   Start      once, before its first frame or physics step, after every Awake of its scene
//   FixedUpdate / Update / LateUpdate   per physics step / frame / after the routines
//   OnDisable  each time it stops being enabled and active
//   OnDestroy  once, at the end of the frame it was destroyed in
// Trigger, collision and character-capsule contact hooks are called by the physics world.
#include <any>
#include <string>
#include <string_view>

#include "platform/core/ComponentType.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace lb {

class Engine;
class GameObject;
class Transform;
class Time;
class Collider;
struct Collision;
struct ControllerColliderHit;

class Component : public Object {
 public:
  Component() = default;
  // Copies authored state only; the copy belongs to no object until the engine attaches it.
  Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
  ~Component() override = default;

  virtual const ComponentType& type() const = 0;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  Engine& engine() const;
  const Time& time() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // Routines owned by this component. Starting one on an inactive object logs an error.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();

  // Timed invocation of a registered no-argument message of this component, by name.
  void Invoke(std::string_view method, float delaySeconds);
  void InvokeRepeating(std::string_view method, float delaySeconds, float repeatSeconds);
  void CancelInvoke();
  void CancelInvoke(std::string_view method);
  bool IsInvoking(std::string_view method) const;

  // Lifecycle hooks (public so the engine's type record can see which ones a type overrides).
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnControllerColliderHit(const ControllerColliderHit&) {}

 private:
  friend class Engine;
  friend class GameObject;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable has run without a matching OnDisable
  bool destroyQueued_ = false;
  bool tornDown_ = false;
  // Where the engine's frame, physics and late step lists hold this component (-1: not listed),
  // so a destroyed component leaves them without a search.
  int stepSlots_[3] = {-1, -1, -1};
};

}  // namespace lb
