/*
 * Registers the room name and key id by name, but not textMesh.
 */
#include "world/KeyNameTag.h"

void KeyNameTag::Reflect(lb::ComponentTypeBuilder<KeyNameTag>& b) {
  b.Field("roomName", &KeyNameTag::roomName);
  b.Field("keyId", &KeyNameTag::keyId);
}
