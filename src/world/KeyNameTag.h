#pragma once
// On a door-key pickup: the room it opens, the key's item id and the 3D label showing the room's
// name. The key director fills all three when it lays a key out; picking the key up puts it in the
// player's hand under that name.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace lb {
class TextMesh;
}

class KeyNameTag : public lb::Component {
  LB_COMPONENT(KeyNameTag)

 public:
  static void Reflect(lb::ComponentTypeBuilder<KeyNameTag>& b);

  std::string roomName;
  int keyId = -1;
  lb::Ref<lb::TextMesh> textMesh;
};
