#pragma once
// Where the stalker is, for those who must not include her: the player's encounter steps, the
// tutorial and world objects find her object here and talk to it through VelmoraMessages.h.
// Her controller publishes its object in its creation step; the link reads empty once that
// object is destroyed (or before any stalker exists: a scene without her).
#include "platform/core/GameObject.h"

class VelmoraInterface;

class VelmoraLink {
 public:
  static void Publish(lb::GameObject& stalker);
  // Her root object, or null.
  static lb::GameObject* Object();
  // Her controller's face on that object, or null.
  static VelmoraInterface* Face();

 private:
  static lb::Ref<lb::GameObject> stalker_;
};
