/*
 * Finds components by the registered name of their type and reads or writes their fields as JSON,
 * so a caller needs no header of the component's class. Both wider searches build on the one for a
 * single object, and the pointers they return stay owned by the object.
 */
#include "game/ComponentLookup.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace gameflow {

lb::Component* FindComponentByTypeName(const lb::GameObject& object, std::string_view typeName) {
  for (const auto& c : object.components()) {
    if (c->type().name() == typeName) return c.get();
  }
  return nullptr;
}

lb::Component* FindComponentInChildrenByTypeName(const lb::GameObject& object, std::string_view typeName) {
  if (lb::Component* c = FindComponentByTypeName(object, typeName)) return c;
  // Goes depth first: a child's whole subtree is searched before its next sibling.
  for (lb::Transform* child : object.transform().children()) {
    if (lb::Component* c = FindComponentInChildrenByTypeName(child->gameObject(), typeName)) return c;
  }
  return nullptr;
}

lb::Component* FindSceneComponentByTypeName(const lb::Engine& engine, std::string_view typeName) {
  for (const auto& o : engine.objects()) {
    // Templates are only patterns for copies, so they don't count as part of the scene.
    if (!o || o->isTemplate()) continue;
    if (lb::Component* c = FindComponentByTypeName(*o, typeName)) return c;
  }
  return nullptr;
}

bool SetField(lb::Component& component, std::string_view field, const lb::Json& value) {
  const lb::ComponentType::Field* f = component.type().FindField(field);
  // This text is logged when the lookup fails; a setter that rejects the value can replace it with
  // its own reason.
  std::string error = "no such field";
  if (f && f->set(component, value, error)) return true;
  lb::Log::Error("Cannot set " + component.type().name() + "." + std::string(field) + ": " + error);
  return false;
}

lb::Json GetField(const lb::Component& component, std::string_view field) {
  const lb::ComponentType::Field* f = component.type().FindField(field);
  return f ? f->get(component) : lb::Json();
}

}  // namespace gameflow
