/*
 * Finds a transform's counterpart by way of its game object, which is what the map records.
 */
#include "platform/core/CloneMap.h"

#include "platform/core/GameObject.h"

namespace lb {

Transform* CloneMap::Find(const Transform* original) const {
  Object* clone = Find(static_cast<const Object*>(&original->gameObject()));
  return clone ? &static_cast<GameObject*>(clone)->transform() : nullptr;
}

}  // namespace lb
