#pragma once
// Turns a zombie's head towards a look point after the clips have posed it: the look direction
// swings towards the target at 6.28 rad/s, the weight rises over `lookAtHeatTime` while `looking`
// and falls over `lookAtCoolTime` otherwise. Without a head it says so and switches itself off.
#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/core/Vector3.h"

namespace lb {
class Transform;
}

class NPCLookAt : public lb::Component {
  LB_COMPONENT(NPCLookAt)

 public:
  static void Reflect(lb::ComponentTypeBuilder<NPCLookAt>& b);

  lb::Ref<lb::Transform> head;
  lb::Vector3 lookAtTargetPosition;
  float lookAtCoolTime = 0.2f, lookAtHeatTime = 0.2f;
  bool looking = true;
  lb::Vector3 lookAtPosition;
  float lookAtWeight = 0.0f;
  float headWeight = 0.5f;  // the share of the turn the head takes (the body and eyes take none here)

  void Start() override;
  void LateUpdate() override;
};
