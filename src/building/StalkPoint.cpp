/*
 * Settles the spot's position, its derived middle point and its link to a room, once at creation.
 */
#include "building/StalkPoint.h"

#include "building/AIRoom.h"

void StalkPoint::Awake() {
  // Must come first: stalkMid is measured from the position after this move.
  if (prePosition) transform().SetPosition(prePosition->transform().position());
  stalkMid = transform().position() + lb::Vector3::up() * kStalkMidHeight;
  if (customStalkMid) stalkMid = customStalkMid->transform().position();
  if (roomStalkPoint) roomStalkPoint->stalkPoints.assign(1, lb::Ref<StalkPoint>(this));
}

void StalkPoint::Reflect(lb::ComponentTypeBuilder<StalkPoint>& b) {
  b.Field("stalkMid", &StalkPoint::stalkMid);
  b.Field("isStalkingRight", &StalkPoint::isStalkingRight);
  b.Field("isDoorStalkPoint", &StalkPoint::isDoorStalkPoint);
}
