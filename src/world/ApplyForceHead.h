#pragma once
// A loose head that drops when one of two doors opens: after the same delay as the body's push,
// the head turns non-kinematic with gravity and is pushed (along its -right by `interaction`, along
// its forward by `interaction2`). Either door clears both references: it happens once.
#include "building/DynamicObjectInterface.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

class ApplyForceHead : public lb::Component {
  LB_COMPONENT(ApplyForceHead)

 public:
  static constexpr float kDelay = 0.45f;        // seconds
  static constexpr float kSideForce = 400.0f;   // newtons, for `interaction`
  static constexpr float kFrontForce = 200.0f;  // newtons, for `interaction2`

  lb::Ref<DynamicObjectInterface> interaction;
  lb::Ref<DynamicObjectInterface> interaction2;
  lb::Ref<lb::Rigidbody> body;  // at start, the one on this object
  float timer = 0.0f;

  void Start() override;
  void FixedUpdate() override;

  static void Reflect(lb::ComponentTypeBuilder<ApplyForceHead>& b);

 private:
  void Release(const lb::Vector3& force);
};
