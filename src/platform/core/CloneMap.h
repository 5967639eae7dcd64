#pragma once
// While a tree is cloned: which object of the clone stands for which object of the original
// (game objects and components). References inside the clone that point into the original are
// turned to the counterpart; anything not in the map (outside the cloned tree) stays as it is.
#include <algorithm>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Object.h"

namespace lb {

class Transform;

// One vector of pairs, sorted on the first look-up after the last Add: a clone's tree is filled
// once and then only read, so this costs one allocation per clone instead of one per object.
class CloneMap {
 public:
  void Add(const Object& original, Object& clone) {
    counterparts_.emplace_back(&original, &clone);
    sorted_ = false;
  }
  // The clone of `original`, or null when it is not part of the cloned tree.
  Object* Find(const Object* original) const {
    if (!sorted_) {
      std::sort(counterparts_.begin(), counterparts_.end());
      sorted_ = true;
    }
    auto it = std::lower_bound(counterparts_.begin(), counterparts_.end(), original,
                               [](const Entry& e, const Object* key) { return e.first < key; });
    return it != counterparts_.end() && it->first == original ? it->second : nullptr;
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
  using Entry = std::pair<const Object*, Object*>;
  mutable std::vector<Entry> counterparts_;
  mutable bool sorted_ = true;
};

}  // namespace lb
