/*
 * Registers the tag's plain values by name; the room and locker links are not registered.
 */
#include "building/CustomTag.h"

void CustomTag::Reflect(lb::ComponentTypeBuilder<CustomTag>& b) {
  b.Field("Tag", &CustomTag::Tag);
  b.Field("aiFloorType", &CustomTag::aiFloorType);
  b.Field("cameraRecordTag", &CustomTag::cameraRecordTag);
}
