#pragma once
// JSON form of reference fields (`Ref<T>` and `std::vector<Ref<T>>` members registered with
// ComponentTypeBuilder::Field): a scene path string (Engine::PathOf) or null for an empty
// reference. T is GameObject, Transform or a component type.
//
// Loading resolves the path against the engine of the component being loaded. A path that names
// nothing yet while a scene is being built (between BeginSceneBuild and EndSceneBuild, or inside
// Instantiate) is kept pending and resolved once the build ends, before any Awake of that build;
// whatever still names nothing then leaves the reference empty with one logged error naming the
// field. Outside a build a path that names nothing empties the reference and is reported at once.
// A path to an object of the wrong kind (a component of another type, say) is an error too.
// A path to a game object also serves a component reference: the object's first component of the
// wanted type is taken.
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Object.h"
#include "platform/storage/Json.h"

namespace lb {

class Component;
class GameObject;

template <class M>
struct RefFieldTraits : std::false_type {};
template <class T>
struct RefFieldTraits<Ref<T>> : std::true_type {
  using Target = T;
};
template <class T>
struct RefFieldTraits<std::vector<Ref<T>>> : std::true_type {
  using Target = T;
};
template <class M>
inline constexpr bool kIsRefField = RefFieldTraits<M>::value;
template <class M>
inline constexpr bool kIsRefList = false;
template <class T>
inline constexpr bool kIsRefList<std::vector<Ref<T>>> = true;

namespace ref_fields {

// Stores `target` (null to empty it) into the field of `owner`; false when `target` is of the
// wrong kind for the field (the field is then left empty).
using Assign = std::function<bool(Component& owner, Object* target)>;

// The path of `target`, or null for an empty reference.
Json Write(const Object* target);
Json Write(const Transform* target);

// Loads one reference from `j` for the field named by `label` (as "Field \"x\" on Type").
bool Read(Component& owner, const Json& j, const std::string& label, const Assign& assign, std::string& error);

GameObject* AsGameObject(Object* target);
Transform* AsTransform(Object* target);
// `target` itself when it is a component that `matches`, else the first matching component of
// the game object `target`; null otherwise.
Component* AsComponent(Object* target, bool (*matches)(const Component&));

template <class T>
T* TargetAs(Object* target) {
  if constexpr (std::is_same_v<T, GameObject>) {
    return AsGameObject(target);
  } else if constexpr (std::is_same_v<T, Transform>) {
    return AsTransform(target);
  } else {
    Component* c =
        AsComponent(target, [](const Component& candidate) { return dynamic_cast<const T*>(&candidate) != nullptr; });
    return c ? dynamic_cast<T*>(c) : nullptr;
  }
}

template <class T>
Json Write(const Ref<T>& ref) {
  return Write(ref.get());
}

template <class T>
Json Write(const std::vector<Ref<T>>& refs) {
  Json list = Json::array();
  for (const Ref<T>& ref : refs) list.push_back(Write(ref.get()));
  return list;
}

template <class Owner, class T>
bool Read(Component& owner, const Json& j, Ref<T> Owner::*member, const std::string& label, std::string& error) {
  return Read(
      owner, j, label,
      [member](Component& o, Object* target) {
        T* typed = target ? TargetAs<T>(target) : nullptr;
        static_cast<Owner&>(o).*member = typed;
        return typed != nullptr || target == nullptr;
      },
      error);
}

// Every item is read; the first failure is reported and failed items are left empty.
template <class Owner, class T>
bool Read(Component& owner, const Json& j, std::vector<Ref<T>> Owner::*member, const std::string& label,
          std::string& error) {
  if (!j.is_array()) {
    error = std::string("expected an array of scene paths, got ") + j.type_name();
    return false;
  }
  (static_cast<Owner&>(owner).*member).assign(j.size(), Ref<T>());
  bool ok = true;
  for (std::size_t i = 0; i < j.size(); ++i) {
    const std::string itemLabel = label + " item " + std::to_string(i);
    std::string itemError;
    const bool read = Read(
        owner, j[i], itemLabel,
        [member, i](Component& o, Object* target) {
          std::vector<Ref<T>>& list = static_cast<Owner&>(o).*member;
          T* typed = target ? TargetAs<T>(target) : nullptr;
          if (i < list.size()) list[i] = typed;
          return typed != nullptr || target == nullptr;
        },
        itemError);
    if (!read && ok) {
      error = "item " + std::to_string(i) + ": " + itemError;
      ok = false;
    }
  }
  return ok;
}

}  // namespace ref_fields
}  // namespace lb
