#pragma once
// Per component type: its name, the named message handlers (also used by timed invocation and
// animation events), the authored fields (loaded from JSON, saveable ones listed by name), a
// factory, how a clone is made, and which per-step hooks the type overrides so the loop skips
// the rest.
//
// Declare a component with LB_COMPONENT(Type) inside the class. To register messages and fields
// give the class `static void Reflect(lb::ComponentTypeBuilder<Type>& b)`:
//     b.Message(world_msg::UseObject, &Door::UseObject);  // declared in world/WorldMessages.h
//     b.Field("openSpeed", &Door::openSpeed);
//     b.Field("frame", &Door::frame);                    // Ref<T> or std::vector<Ref<T>>: scene paths
//     b.SaveField("isOpen", &Door::isOpen);              // also listed for attribute saving
//     b.Copied(&Door::mesh);                             // copied into clones, never loaded or saved
//     b.OnClone(&Door::CopyHingesFrom);                  // void CopyHingesFrom(const Door& source)
//
// A clone (Engine::Instantiate) is a default-constructed component of the same type that gets the
// source's enabled flag and a copy of every field and Copied member, in registration order, then
// the OnClone hooks. Nothing else is copied: runtime state starts fresh. Reference fields and
// Copied references that point into the cloned tree are then turned to the clone's counterparts.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/CloneMap.h"
#include "platform/core/EnumNames.h"
#include "platform/core/JsonValues.h"
#include "platform/core/Log.h"
#include "platform/core/MessageDef.h"
#include "platform/core/RefFields.h"
#include "platform/storage/Json.h"

namespace lb {

class Component;

enum CallbackFlags : unsigned {
  kHasUpdate = 1u << 0,
  kHasFixedUpdate = 1u << 1,
  kHasLateUpdate = 1u << 2,
  kHasTriggerStay = 1u << 3,
};

// JSON encoding of one field type. Specialise for new types. Enumerations are written as their
// integer and read from an integer or, when the enumeration has an LB_ENUM_NAMES table, a name.
// Reference fields are handled by RefFields.h.
template <class M, class Enable = void>
struct FieldCodec {
  static constexpr const char* TypeName() { return "unknown"; }
  static Json Encode(const M&) { return nullptr; }
  static bool Decode(const Json&, M&, std::string& error) {
    error = "field type cannot be loaded from JSON";
    return false;
  }
};

template <class M>
struct FieldCodec<
    M, std::enable_if_t<std::is_same_v<M, bool> || std::is_same_v<M, int> || std::is_same_v<M, float> ||
                        std::is_same_v<M, double> || std::is_same_v<M, std::string> || std::is_same_v<M, Vector2> ||
                        std::is_same_v<M, Vector3> || std::is_same_v<M, Vector4> || std::is_same_v<M, Quaternion> ||
                        std::is_same_v<M, Color>>> {
  static constexpr const char* TypeName() {
    if constexpr (std::is_same_v<M, bool>)
      return "bool";
    else if constexpr (std::is_same_v<M, int>)
      return "int";
    else if constexpr (std::is_same_v<M, float>)
      return "float";
    else if constexpr (std::is_same_v<M, double>)
      return "double";
    else if constexpr (std::is_same_v<M, std::string>)
      return "string";
    else if constexpr (std::is_same_v<M, Vector2>)
      return "Vector2";
    else if constexpr (std::is_same_v<M, Vector3>)
      return "Vector3";
    else if constexpr (std::is_same_v<M, Vector4>)
      return "Vector4";
    else if constexpr (std::is_same_v<M, Quaternion>)
      return "Quaternion";
    else
      return "Color";
  }
  static Json Encode(const M& v) {
    if constexpr (std::is_arithmetic_v<M> || std::is_same_v<M, std::string>)
      return Json(v);
    else
      return ToJson(v);
  }
  static bool Decode(const Json& j, M& out, std::string& error) { return FromJson(j, out, error); }
};

template <class M>
struct FieldCodec<M, std::enable_if_t<std::is_enum_v<M>>> {
  static constexpr const char* TypeName() { return "enum"; }
  static Json Encode(const M& v) { return Json(static_cast<int>(v)); }
  static bool Decode(const Json& j, M& out, std::string& error) {
    if constexpr (NamedEnum<M>) {
      if (j.is_string()) {
        const std::string& name = j.get_ref<const std::string&>();
        if (EnumFromName(name, out)) return true;
        error = "unknown value \"" + name + "\" (expected one of " + EnumNameList<M>() + ")";
        return false;
      }
    }
    int raw = 0;
    if (!FromJson(j, raw, error)) return false;
    out = static_cast<M>(raw);
    return true;
  }
};

template <class E>
struct FieldCodec<std::vector<E>, std::enable_if_t<!std::is_same_v<E, bool>>> {
  static constexpr const char* TypeName() { return "list"; }
  static Json Encode(const std::vector<E>& v) {
    Json a = Json::array();
    for (const E& e : v) a.push_back(FieldCodec<E>::Encode(e));
    return a;
  }
  static bool Decode(const Json& j, std::vector<E>& out, std::string& error) {
    if (!j.is_array()) {
      error = std::string("expected an array, got ") + JsonTypeName(j);
      return false;
    }
    std::vector<E> items(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      if (!FieldCodec<E>::Decode(j[i], items[i], error)) {
        error = "item " + std::to_string(i) + ": " + error;
        return false;
      }
    }
    out = std::move(items);
    return true;
  }
};

// True when FieldCodec<M> can load and save M (the fallback names its type "unknown").
template <class M>
struct HasFieldCodec : std::bool_constant<std::string_view(FieldCodec<M>::TypeName()) != "unknown"> {};
template <class E>
struct HasFieldCodec<std::vector<E>> : std::bool_constant<!std::is_same_v<E, bool> && HasFieldCodec<E>::value> {};

// Converts a message argument to the handler's parameter type; numbers convert between each other.
template <class A>
bool MessageArgTo(const std::any& arg, A& out) {
  if (const A* exact = std::any_cast<A>(&arg)) {
    out = *exact;
    return true;
  }
  if constexpr (std::is_arithmetic_v<A>) {
    if (auto p = std::any_cast<int>(&arg)) return out = static_cast<A>(*p), true;
    if (auto p = std::any_cast<float>(&arg)) return out = static_cast<A>(*p), true;
    if (auto p = std::any_cast<double>(&arg)) return out = static_cast<A>(*p), true;
    if (auto p = std::any_cast<bool>(&arg)) return out = static_cast<A>(*p), true;
  }
  if constexpr (std::is_same_v<A, std::string>) {
    if (auto p = std::any_cast<const char*>(&arg)) return out = *p, true;
  }
  return false;
}

class ComponentType {
 public:
  using Handler = std::function<void(Component&, const std::any&)>;
  struct Message {
    std::string name;
    Handler call;
    bool takesArgument = false;
  };
  struct Field {
    std::string name;
    std::string typeName;
    bool saveable = false;
    std::function<Json(const Component&)> get;
    std::function<bool(Component&, const Json&, std::string&)> set;
    Json defaultValue;
  };

  const std::string& name() const { return name_; }
  unsigned callbacks() const { return callbacks_; }
  const Message* FindMessage(std::string_view name) const;
  const Field* FindField(std::string_view name) const;
  const std::vector<Field>& fields() const { return fields_; }
  const std::vector<Message>& messages() const { return messages_; }
  std::vector<std::string> SaveableFieldNames() const;
  // The number of reference fields and Copied references (pointers the clone remaps).
  std::size_t referenceCount() const { return remaps_.size(); }

  // Applies every member of `object` to the matching field. Unknown names and wrong types are
  // logged as errors naming the type and field, and leave that field at its value. Returns
  // false when anything was rejected.
  bool LoadFields(Component& component, const Json& object) const;
  // All fields (or only the saveable ones) as one JSON object in registration order.
  Json SaveFields(const Component& component, bool saveableOnly) const;

  std::unique_ptr<Component> Create() const;
  // A new component of this type with the source's enabled flag, fields and Copied members (see
  // the header block); null for a type that cannot be default-constructed.
  std::unique_ptr<Component> Clone(const Component& source) const;
  // Turns the references of `clone` that point into the cloned tree to their counterparts.
  void RemapReferences(Component& clone, const CloneMap& map) const;

  template <class T>
  static ComponentType Make(const char* name);
  // Types seen so far, by name (a type registers itself the first time it is used).
  static const ComponentType* FindByName(std::string_view name);
  // Keeps `type` for the life of the process and lists it by name.
  static const ComponentType& Intern(ComponentType&& type);

 private:
  template <class T>
  friend class ComponentTypeBuilder;

  std::string name_;
  unsigned callbacks_ = 0;
  std::vector<Message> messages_;
  std::vector<Field> fields_;
  std::function<std::unique_ptr<Component>()> create_;
  // Copies of one member each (fields, Copied members) and the OnClone hooks, in order.
  std::vector<std::function<void(const Component& source, Component& clone)>> copies_;
  std::vector<std::function<void(Component& clone, const CloneMap& map)>> remaps_;
};

template <class T>
class ComponentTypeBuilder {
 public:
  explicit ComponentTypeBuilder(ComponentType& type) : type_(type) {}

  // Binds a declared message to a handler; the handler's parameter must be the declared type. A
  // handler without a parameter answers a message of any argument type and ignores the argument.
  template <class D>
  ComponentTypeBuilder& Message(const MessageDef<D>& message, void (T::*method)()) {
    type_.messages_.push_back({std::string(message.name()),
                               [method](Component& c, const std::any&) { (static_cast<T&>(c).*method)(); }, false});
    return *this;
  }
  template <class D, class A>
  ComponentTypeBuilder& Message(const MessageDef<D>& message, void (T::*method)(A)) {
    using Arg = std::remove_cvref_t<A>;
    static_assert(std::is_same_v<Arg, D>, "the handler's parameter differs from the message's declared argument");
    std::string label(message.name());
    type_.messages_.push_back({label,
                               [method, label, typeName = type_.name_](Component& c, const std::any& arg) {
                                 Arg value{};
                                 if (!MessageArgTo(arg, value)) {
                                   Log::Error("Message " + label + " on " + typeName + " has a wrong argument type");
                                   return;
                                 }
                                 (static_cast<T&>(c).*method)(value);
                               },
                               true});
    return *this;
  }
  // `member` may be declared by a base class of T (a face the component implements).
  template <class M, class B>
  requires std::is_base_of_v<B, T> ComponentTypeBuilder& Field(std::string name, M B::*member) {
    return AddField(std::move(name), static_cast<M T::*>(member), false);
  }
  template <class M, class B>
  requires std::is_base_of_v<B, T> ComponentTypeBuilder& SaveField(std::string name, M B::*member) {
    return AddField(std::move(name), static_cast<M T::*>(member), true);
  }
  // State a clone must share that is not authored data (a mesh, a clip, a shape): copied into
  // clones (and remapped when it is a reference), never loaded or saved.
  template <class M, class B>
  requires std::is_base_of_v<B, T> ComponentTypeBuilder& Copied(M B::*member) {
    AddCopy(static_cast<M T::*>(member));
    return *this;
  }
  // Custom clone logic that plain member copies cannot express (deep copies of owned parts, state
  // derived from a copied member); runs on the clone after the member copies. It must not restate
  // members that are registered.
  ComponentTypeBuilder& OnClone(void (T::*hook)(const T& source)) {
    type_.copies_.push_back(
        [hook](const Component& src, Component& dst) { (static_cast<T&>(dst).*hook)(static_cast<const T&>(src)); });
    return *this;
  }

 private:
  template <class M>
  ComponentTypeBuilder& AddField(std::string name, M T::*member, bool saveable) {
    ComponentType::Field f;
    f.name = std::move(name);
    f.saveable = saveable;
    if constexpr (kIsRefField<M>) {
      f.typeName = kIsRefList<M> ? "reference list" : "reference";
      f.get = [member](const Component& c) { return ref_fields::Write(static_cast<const T&>(c).*member); };
      f.set = [member, label = "Field \"" + f.name + "\" on " + type_.name_](Component& c, const Json& j,
                                                                             std::string& error) {
        return ref_fields::Read(c, j, member, label, error);
      };
      f.defaultValue = kIsRefList<M> ? Json::array() : Json();
    } else {
      static_assert(HasFieldCodec<M>::value, "no JSON form for this field type: register it with Copied instead");
      f.typeName = FieldCodec<M>::TypeName();
      f.get = [member](const Component& c) { return FieldCodec<M>::Encode(static_cast<const T&>(c).*member); };
      f.set = [member](Component& c, const Json& j, std::string& error) {
        return FieldCodec<M>::Decode(j, static_cast<T&>(c).*member, error);
      };
      if constexpr (std::is_default_constructible_v<T>) f.defaultValue = FieldCodec<M>::Encode(T{}.*member);
    }
    type_.fields_.push_back(std::move(f));
    AddCopy(member);
    return *this;
  }
  template <class M>
  void AddCopy(M T::*member) {
    static_assert(std::is_copy_assignable_v<M>, "a cloned member must be copy-assignable");
    type_.copies_.push_back([member](const Component& src, Component& dst) {
      static_cast<T&>(dst).*member = static_cast<const T&>(src).*member;
    });
    if constexpr (kIsRefField<M>) {
      type_.remaps_.push_back([member](Component& dst, const CloneMap& map) {
        if constexpr (kIsRefList<M>) {
          for (auto& ref : static_cast<T&>(dst).*member) map.Remap(ref);
        } else {
          map.Remap(static_cast<T&>(dst).*member);
        }
      });
    }
  }
  ComponentType& type_;
};

template <class T>
ComponentType ComponentType::Make(const char* name) {
  ComponentType t;
  t.name_ = name;
  t.callbacks_ = T::LbOverriddenCallbacks();
  if constexpr (std::is_default_constructible_v<T>) {
    t.create_ = [] { return std::unique_ptr<Component>(new T()); };
  }
  ComponentTypeBuilder<T> builder(t);
  T::LbReflect(builder);
  return t;
}

}  // namespace lb

// Inside a component class: gives it its type record and finds which step hooks it overrides.
#define LB_COMPONENT(T)                                                                                          \
 public:                                                                                                         \
  static const ::lb::ComponentType& StaticType() {                                                               \
    static const ::lb::ComponentType& type = ::lb::ComponentType::Intern(::lb::ComponentType::Make<T>(#T));      \
    return type;                                                                                                 \
  }                                                                                                              \
  const ::lb::ComponentType& type() const override { return StaticType(); }                                      \
  static unsigned LbOverriddenCallbacks() {                                                                      \
    unsigned flags = 0;                                                                                          \
    if (!std::is_same_v<decltype(&T::Update), void (::lb::Component::*)()>) flags |= ::lb::kHasUpdate;           \
    if (!std::is_same_v<decltype(&T::FixedUpdate), void (::lb::Component::*)()>) flags |= ::lb::kHasFixedUpdate; \
    if (!std::is_same_v<decltype(&T::LateUpdate), void (::lb::Component::*)()>) flags |= ::lb::kHasLateUpdate;   \
    if (!std::is_same_v<decltype(&T::OnTriggerStay), void (::lb::Component::*)(::lb::Collider&)>)                \
      flags |= ::lb::kHasTriggerStay;                                                                            \
    return flags;                                                                                                \
  }                                                                                                              \
  template <class Self = T>                                                                                      \
  static void LbReflect(::lb::ComponentTypeBuilder<Self>& builder) {                                             \
    if constexpr (requires { Self::Reflect(builder); }) Self::Reflect(builder);                                  \
  }                                                                                                              \
                                                                                                                 \
 private:
