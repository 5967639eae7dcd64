/*
 * Eases a transform's local rotation back to identity in LateUpdate; Awake must run first, as it
 * fills in a pointer left null.
 */
#include "inventory/StabilizeKickback.h"

#include "platform/core/Time.h"

void StabilizeKickback::Reflect(lb::ComponentTypeBuilder<StabilizeKickback>& b) {
  b.Field("returnSpeed", &StabilizeKickback::returnSpeed);
}

void StabilizeKickback::Awake() {
  if (!myTransform) myTransform = &transform();
}

void StabilizeKickback::LateUpdate() {
  const lb::Quaternion rest = lb::Quaternion::identity();
  // At 60 frames per second and speed 2, each frame covers a thirtieth of the remaining turn.
  myTransform->SetLocalRotation(
      lb::Quaternion::Slerp(myTransform->localRotation(), rest, time().deltaTime() * returnSpeed));
}
