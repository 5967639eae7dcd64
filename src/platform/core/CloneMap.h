#pragma once
// While a tree is cloned: which object of the clone stands for which object of the original
// (game objects and components). References inside the clone that point into the original are
// turned to the counterpart; anything not in the map (outside the cloned tree) stays as it is.
#include <type_traits>
#include <unordered_map>

#include "platform/core/Object.h"

namespace lb {

class Transform;

class CloneMap {
 public:
  void Reserve(std::size_t count) { counterparts_.reserve(count); }
  void Add(const Object& original, Object& clone) { counterparts_[&original] = &clone; }
  // The clone of `original`, or null when it is not part of the cloned tree.
  Object* Find(const Object* original) const {
    auto it = counterparts_.find(original);
    return it == counterparts_.end() ? nullptr : it->second;
  }
  Transform* Find(const Transform* original) const;

  // Points `ref` at the counterpart of its target when the target was cloned.
  template <class T>
  void Remap(Ref<T>& ref) const {
    T* target = ref.get();
    if (!target) return;
    if constexpr (std::is_same_v<T, Transform>) {
      if (Transform* counterpart = Find(target)) ref = counterpart;
    } else {
      // The counterpart is a clone of the same type, so the downcast holds.
      if (Object* counterpart = Find(static_cast<const Object*>(target))) ref = static_cast<T*>(counterpart);
    }
  }

 private:
  std::unordered_map<const Object*, Object*> counterparts_;
};

}  // namespace lb
