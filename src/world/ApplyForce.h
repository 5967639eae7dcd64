#pragma once
// The push that throws the hidden body out of its locker: once `locker` stands open for longer
// than kDelay seconds the limbs are let go (non-kinematic, with gravity), the shared jump-scare
// sound plays and the torso is pushed along the body's forward direction. It happens once; the
// locker reference is cleared with it.
#include <vector>

#include "building/DynamicObjectInterface.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

class ApplyForce : public lb::Component {
  LB_COMPONENT(ApplyForce)

 public:
  static constexpr float kDelay = 0.45f;    // seconds the locker stands open before the body falls
  static constexpr float kForce = 5000.0f;  // newtons on the torso, for one physics step

  lb::Ref<DynamicObjectInterface> locker;         // whose opening releases the body
  std::vector<lb::Ref<lb::Rigidbody>> bodyParts;  // every limb (the torso included)
  lb::Ref<lb::Rigidbody> body;                    // the torso; at start, the one on this object
  float timer = 0.0f;                             // seconds the locker has stood open
  bool released = false;

  void Start() override;
  void FixedUpdate() override;

  // Every limb kinematic without gravity: the body keeps its pose inside the closed locker.
  void HoldBodyParts();
  // Every limb non-kinematic with gravity.
  void ActivateBodyParts();

  static void Reflect(lb::ComponentTypeBuilder<ApplyForce>& b);
};
