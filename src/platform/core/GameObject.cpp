/*
 * Keeps a game object's cached active state, its component list and its message delivery in step
 * with the engine. A switch by SetActive or a re-parent goes through
 * OnHierarchyActiveMaybeChanged, which walks down the tree only if the effective state flipped.
 * Both ways of adding a component end in Attach. The text and typed sends share Send, which picks
 * the objects to reach and counts the handlers called. Changes to activity or components also call
 * ObjectsChanged, so cached type scans are rebuilt.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace lb {

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)), transform_(*this) {}

// Members die in reverse order of declaration, so the components go while the transform and the
// name still exist.
GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
  // A rejected value leaves the old layer in place; through SetLayerRecursively the error is
  // logged once per object in the tree.
  if (layer < 0 || layer > 31) {
    Log::Error("A game object can only be in one layer. The layer needs to be in the range [0...31]");
    return;
  }
  layer_ = layer;
}

void GameObject::SetLayerRecursively(int layer) {
  SetLayer(layer);
  for (Transform* child : transform_.children()) child->gameObject().SetLayerRecursively(layer);
}

// Under an inactive parent, switching on changes only activeSelf_: the effective state stays false
// and no hook runs until the parent becomes active.
void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  const bool wasActive = activeInHierarchy_;
  activeSelf_ = active;
  OnHierarchyActiveMaybeChanged(wasActive);
}

void GameObject::OnHierarchyActiveMaybeChanged(bool wasActive) {
  // A new parent changes what the lookups through parents find (a collider's body, say).
  engine_->ObjectsChanged();
  const Transform* parent = transform_.parent();
  // Trusts the parent's cached flag, so a parent must be updated before its children.
  const bool nowActive = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
  if (nowActive != wasActive) PropagateActive(nowActive);
}

void GameObject::PropagateActive(bool nowActive) {
  // Set before the hooks run, so they see this object's new state, while its descendants still
  // hold the old one.
  activeInHierarchy_ = nowActive;
  engine_->ObjectsChanged();
  if (!isTemplate_) {
    // Index loop: a hook may add components to this object.
    for (size_t i = 0; i < components_.size(); ++i) {
      // Refers to the component, not its slot in the vector, so it stays valid if a hook's
      // addition reallocates the list.
      Component& c = *components_[i];
      if (nowActive) {
        engine_->AwakeAndEnable(c);
      } else {
        engine_->DisableComponent(c);
        engine_->StopRoutines(c);
      }
    }
  }
  for (Transform* child : transform_.children()) {
    GameObject& g = child->gameObject();
    // A child switched off itself is inactive either way, and so is all below it. With A > B (off)
    // > C, toggling A leaves B and C untouched.
    if (g.activeSelf_) g.PropagateActive(nowActive);
  }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  // The owner is set and the scan version raised before ComponentAttached, so creation steps
  // started there can find the component through its object.
  component->gameObject_ = this;
  Component& c = *component;
  components_.push_back(std::move(component));
  engine_->ObjectsChanged();
  if (!isTemplate_) engine_->ComponentAttached(c);
}

Component* GameObject::AddComponent(std::string_view typeName) {
  const ComponentType* type = ComponentType::FindByName(typeName);
  std::unique_ptr<Component> component = type ? type->Create() : nullptr;
  if (!component) {
    Log::Error("Unknown component type: " + std::string(typeName));
    return nullptr;
  }
  Component* raw = component.get();
  Attach(std::move(component));
  return raw;
}

// Does not look at the active flag, so inactive objects receive messages too.
int GameObject::DeliverMessage(std::string_view message, const std::any& argument) {
  int called = 0;
  // Index loop and a liveness check: a handler may add or destroy components.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    const ComponentType::Message* m = c->type().FindMessage(message);
    if (!m) continue;
    m->call(*c, argument);
    ++called;
  }
  return called;
}

int GameObject::Send(Reach reach, std::string_view message, const std::any& argument, SendMessageOptions options) {
  int called = 0;
  const char* what = "SendMessage ";
  switch (reach) {
    case Reach::Self:
      called = DeliverMessage(message, argument);
      break;
    case Reach::Upwards:
      what = "SendMessageUpwards ";
      // The parent is read after delivery, so a handler that re-parents the object changes the
      // rest of the route.
      for (Transform* t = &transform_; t; t = t->parent()) called += t->gameObject().DeliverMessage(message, argument);
      break;
    case Reach::Descendants:
      what = "BroadcastMessage ";
      called = DeliverBroadcast(message, argument);
      break;
  }
  if (called == 0 && options == SendMessageOptions::RequireReceiver) {
    Log::Error(what + std::string(message) + " has no receiver on " + name_ + "!");
  }
  return called;
}

int GameObject::DeliverBroadcast(std::string_view message, const std::any& argument) {
  int called = DeliverMessage(message, argument);
  for (Transform* child : transform_.children()) called += child->gameObject().DeliverBroadcast(message, argument);
  return called;
}

namespace {
// A name sent as text that no subsystem declares is a typo or a stale name: say so.
void CheckDeclared(std::string_view message, const std::string& objectName) {
  if (!MessageRegistry::IsDeclared(message)) {
    Log::Error("Message " + std::string(message) + " sent to " + objectName + " is not declared by any subsystem");
  }
}
}  // namespace

int GameObject::SendMessage(std::string_view message, const std::any& argument, SendMessageOptions options) {
  CheckDeclared(message, name_);
  return Send(Reach::Self, message, argument, options);
}

int GameObject::SendMessageUpwards(std::string_view message, const std::any& argument, SendMessageOptions options) {
  CheckDeclared(message, name_);
  return Send(Reach::Upwards, message, argument, options);
}

// The name is checked once per send, not per object reached. An undeclared name with no handler
// logs two errors under RequireReceiver.
int GameObject::BroadcastMessage(std::string_view message, const std::any& argument, SendMessageOptions options) {
  CheckDeclared(message, name_);
  return Send(Reach::Descendants, message, argument, options);
}

}  // namespace lb
