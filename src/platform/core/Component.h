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
  // Components are cloned through their type record (ComponentType::Clone), never copied.
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  ~Component() override = default;

  virtual const ComponentType& type() const = 0;

  GameObject& gameObject() const { return *gameObject_; }
  // False until the engine has attached the component to an object.
  bool attached() const { return gameObject_ != nullptr; }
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

  // Timed invocation of a registered no-argument message of this component.
  void Invoke(const MessageDef<void>& method, float delaySeconds) { Invoke(method.name(), delaySeconds); }
  void InvokeRepeating(const MessageDef<void>& method, float delaySeconds, float repeatSeconds) {
    InvokeRepeating(method.name(), delaySeconds, repeatSeconds);
  }
  void CancelInvoke(const MessageDef<void>& method) { CancelInvoke(method.name()); }
  bool IsInvoking(const MessageDef<void>& method) const { return IsInvoking(method.name()); }
  // The same by name, for names that come from data.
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
  friend class ComponentType;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable has run without a matching OnDisable
  bool destroyQueued_ = false;
  bool tornDown_ = false;
};

}  // namespace lb
