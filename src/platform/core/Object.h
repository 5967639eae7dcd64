#pragma once
// Base of everything the engine owns (game objects, components). A `Ref<T>` to an object reads as
// empty once the object has been destroyed, so no one keeps a dangling pointer across frames.
// A `Ref<Transform>` follows the life of the transform's game object (a transform is part of it).
// A Ref converts implicitly to a Ref of a base class only; a Ref of a derived class is made
// explicitly and checked at run time (see the converting constructors).
#include <cstdint>
#include <type_traits>

namespace lb {

struct LifeToken {
  bool alive = true;
  int refs = 1;  // the object itself plus every Ref pointing at it
};

class Transform;

class Object {
 public:
  Object();
  // A copy is a new object with its own identity.
  Object(const Object&) : Object() {}
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  std::uint64_t instanceId() const { return instanceId_; }

 private:
  template <class T>
  friend class Ref;
  friend class Transform;
  LifeToken* token_;
  std::uint64_t instanceId_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) { Reset(object); }
  Ref(const Ref& o) : ptr_(o.ptr_), token_(o.token_) { Retain(); }
  // A reference converts by itself only upwards, to a base of what it holds. The other way is
  // asked for by name, `lb::Ref<Derived>(base)`, and checked: it holds nothing unless the object
  // is a Derived (dynamic_cast).
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}
  template <class U>
  requires(!std::is_convertible_v<U*, T*> && std::is_polymorphic_v<U>) explicit Ref(const Ref<U>& o)
      : Ref(dynamic_cast<T*>(o.get())) {}
  Ref& operator=(const Ref& o) {
    if (this != &o) {
      Release();
      ptr_ = o.ptr_;
      token_ = o.token_;
      Retain();
    }
    return *this;
  }
  Ref& operator=(T* object) {
    Reset(object);
    return *this;
  }
  ~Ref() { Release(); }

  T* get() const { return token_ && token_->alive ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }

  void Reset(T* object = nullptr) {
    Release();
    ptr_ = object;
    token_ = object ? TokenOf(object) : nullptr;
    Retain();
  }

 private:
  static LifeToken* TokenOf(const T* object) {
    if constexpr (std::is_same_v<T, Transform>)
      return object->lifeToken();
    else
      return static_cast<const Object*>(object)->token_;
  }
  void Retain() {
    if (token_) token_->refs++;
  }
  void Release() {
    if (token_ && --token_->refs == 0) delete token_;
    token_ = nullptr;
    ptr_ = nullptr;
  }
  T* ptr_ = nullptr;
  LifeToken* token_ = nullptr;
};

}  // namespace lb
