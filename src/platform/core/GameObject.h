#pragma once
// A named object in the scene with a tag, a layer, an active flag, a transform and components.
// Game objects are made by the engine (Engine::CreateGameObject, Engine::Instantiate) and
// removed with Engine::Destroy; nothing is freed by hand.
#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/MessageDef.h"
#include "platform/core/Object.h"
#include "platform/core/Tags.h"
#include "platform/core/Transform.h"

namespace lb {

class Engine;

enum class SendMessageOptions { DontRequireReceiver, RequireReceiver };

class GameObject : public Object {
 public:
  GameObject(Engine& engine, std::string name);
  ~GameObject() override;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer);
  // Sets the layer on this object and all its descendants.
  void SetLayerRecursively(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool isTemplate() const { return isTemplate_; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Engine& engine() const { return *engine_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }
  // Adds a component by its registered type name; null (and an error) when the name is unknown.
  Component* AddComponent(std::string_view typeName);

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    GetComponents(out);
    return out;
  }
  // Searches this object then its descendants depth-first; inactive ones only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children()) {
      if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return;
    GetComponents(out);
    for (Transform* child : transform_.children()) child->gameObject().GetComponentsInChildren(out, includeInactive);
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    GetComponentsInChildren(out, includeInactive);
    return out;
  }
  // Searches this object then its parents.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
      if (T* c = t->gameObject().GetComponent<T>()) return c;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls the message on every component of this object that has a handler for it. Components
  // without the handler ignore it. Returns the number of handlers called. Gameplay code sends
  // declared messages (MessageDef); a name given as text must be declared somewhere, or the send
  // is logged as an error (and still delivered to handlers that exist).
  int SendMessage(const MessageDef<void>& message,
                  SendMessageOptions options = SendMessageOptions::DontRequireReceiver) {
    return Send(Reach::Self, message.name(), {}, options);
  }
  template <class A, class V>
  requires(!std::is_void_v<A> && std::is_convertible_v<V, A>) int SendMessage(
      const MessageDef<A>& message, V&& argument,
      SendMessageOptions options = SendMessageOptions::DontRequireReceiver) {
    return Send(Reach::Self, message.name(), std::any(A(std::forward<V>(argument))), options);
  }
  int SendMessage(std::string_view message, const std::any& argument = {},
                  SendMessageOptions options = SendMessageOptions::DontRequireReceiver);
  // The same on this object and then each of its parents.
  int SendMessageUpwards(const MessageDef<void>& message,
                         SendMessageOptions options = SendMessageOptions::DontRequireReceiver) {
    return Send(Reach::Upwards, message.name(), {}, options);
  }
  template <class A, class V>
  requires(!std::is_void_v<A> && std::is_convertible_v<V, A>) int SendMessageUpwards(
      const MessageDef<A>& message, V&& argument,
      SendMessageOptions options = SendMessageOptions::DontRequireReceiver) {
    return Send(Reach::Upwards, message.name(), std::any(A(std::forward<V>(argument))), options);
  }
  int SendMessageUpwards(std::string_view message, const std::any& argument = {},
                         SendMessageOptions options = SendMessageOptions::DontRequireReceiver);
  // The same on this object and all its descendants.
  int BroadcastMessage(const MessageDef<void>& message,
                       SendMessageOptions options = SendMessageOptions::DontRequireReceiver) {
    return Send(Reach::Descendants, message.name(), {}, options);
  }
  template <class A, class V>
  requires(!std::is_void_v<A> && std::is_convertible_v<V, A>) int BroadcastMessage(
      const MessageDef<A>& message, V&& argument,
      SendMessageOptions options = SendMessageOptions::DontRequireReceiver) {
    return Send(Reach::Descendants, message.name(), std::any(A(std::forward<V>(argument))), options);
  }
  int BroadcastMessage(std::string_view message, const std::any& argument = {},
                       SendMessageOptions options = SendMessageOptions::DontRequireReceiver);

  // Called by Transform after a re-parent (which may change whether this object is active).
  void OnHierarchyActiveMaybeChanged(bool wasActive);

 private:
  friend class Engine;
  void Attach(std::unique_ptr<Component> component);
  int DeliverMessage(std::string_view message, const std::any& argument);
  enum class Reach { Self, Upwards, Descendants };
  int Send(Reach reach, std::string_view message, const std::any& argument, SendMessageOptions options);
  int DeliverBroadcast(std::string_view message, const std::any& argument);
  void PropagateActive(bool nowActive);

  Engine* engine_;
  std::string name_;
  std::string tag_ = tags::Untagged;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;  // cached; kept in step by SetActive and SetParent
  bool isTemplate_ = false;
  std::size_t index_ = 0;  // position in the engine's object list
  bool destroyQueued_ = false;
  bool dontDestroyOnLoad_ = false;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace lb
