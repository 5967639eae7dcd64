#pragma once
// The body hidden in a locker at the start of a game. The key director chooses the locker; the
// body is laid inside it at the local pose below, its limbs held still until the locker opens
// and its ApplyForce throws it out.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Vector3.h"

class ApplyForce;

class DeadBody : public lb::Component {
  LB_COMPONENT(DeadBody)

 public:
  lb::Vector3 pos;                // local position inside the locker cabinet, metres
  lb::Vector3 rot;                // local Euler angles, degrees (0: facing out of the locker)
  lb::Vector3 scale{1, 1, 1};     // local scale
  lb::Ref<ApplyForce> bodyForce;  // on the torso

  // Lays the body into `locker` (the cabinet's transform) at pos, rot and scale and shows it.
  void PutInsideLocker(lb::Transform& locker);

  static void Reflect(lb::ComponentTypeBuilder<DeadBody>& b);
};
