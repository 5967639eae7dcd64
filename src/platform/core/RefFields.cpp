/*
 * Turns object references into scene path strings and back. Read resolves a path through the
 * owner's engine and passes the object to the assign callback, which reports whether it fits the
 * field. An unresolved path is deferred during a scene build and is an error otherwise.
 */
#include "platform/core/RefFields.h"

#include "platform/core/Engine.h"
#include "platform/core/ScenePath.h"

namespace lb {
namespace ref_fields {

Json Write(const Object* target) {
  if (!target) return nullptr;
  if (auto* component = dynamic_cast<const Component*>(target))
    return component->attached() ? Json(ScenePath::Of(*component)) : Json(nullptr);
  if (auto* object = dynamic_cast<const GameObject*>(target)) return ScenePath::Of(*object);
  return nullptr;
}

Json Write(const Transform* target) { return target ? Json(ScenePath::Of(target->gameObject())) : Json(nullptr); }

bool Read(Component& owner, const Json& j, const std::string& label, const Assign& assign, std::string& error) {
  if (j.is_null()) {
    assign(owner, nullptr);
    return true;
  }
  if (!j.is_string()) {
    error = std::string("expected a scene path or null, got ") + j.type_name();
    return false;
  }
  // Null was accepted before this check because emptying a field needs no engine.
  if (!owner.attached()) {
    error = "the component is on no object, so the path cannot be resolved";
    return false;
  }
  const std::string& path = j.get_ref<const std::string&>();
  Engine& engine = owner.engine();
  if (Object* target = engine.Resolve(path)) {
    if (assign(owner, target)) return true;
    error = "\"" + path + "\" is not of the kind this field holds";
    return false;
  }
  // The field is emptied before the path is deferred or reported, so it does not keep its earlier
  // target.
  assign(owner, nullptr);
  if (engine.building()) {
    // True here means only that the path was queued, so error stays untouched.
    engine.DeferReference(owner, path, label, assign);
    return true;
  }
  error = "nothing at \"" + path + "\"";
  return false;
}

GameObject* AsGameObject(Object* target) {
  if (auto* object = dynamic_cast<GameObject*>(target)) return object;
  if (auto* component = dynamic_cast<Component*>(target)) return &component->gameObject();
  return nullptr;
}

Transform* AsTransform(Object* target) {
  GameObject* object = AsGameObject(target);
  return object ? &object->transform() : nullptr;
}

// A component that does not match gives null at once; its siblings on the same object are not
// searched.
Component* AsComponent(Object* target, bool (*matches)(const Component&)) {
  if (auto* component = dynamic_cast<Component*>(target)) return matches(*component) ? component : nullptr;
  if (auto* object = dynamic_cast<GameObject*>(target)) {
    for (const auto& c : object->components()) {
      if (matches(*c)) return c.get();
    }
  }
  return nullptr;
}

}  // namespace ref_fields
}  // namespace lb
