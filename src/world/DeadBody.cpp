#include "world/DeadBody.h"

#include "world/ApplyForce.h"

void DeadBody::Reflect(lb::ComponentTypeBuilder<DeadBody>& b) {
  b.Field("pos", &DeadBody::pos);
  b.Field("rot", &DeadBody::rot);
  b.Field("scale", &DeadBody::scale);
  b.Field("bodyForce", &DeadBody::bodyForce);
}

void DeadBody::PutInsideLocker(lb::Transform& locker) {
  transform().SetParent(&locker, false);
  transform().SetLocalPosition(pos);
  transform().SetLocalEulerAngles(rot);
  transform().SetLocalScale(scale);
  // The limbs stay put until the locker opens: a body left to physics behind a door leaf that
  // swings by animation would be shoved about by it.
  if (bodyForce) bodyForce->HoldBodyParts();
  gameObject().SetActive(true);
}
