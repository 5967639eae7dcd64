/*
 * Eases the main camera's local pose sideways for leaning, then blends its field of view for the
 * zoom, once per frame. Update refreshes the lean keys and runs a right and a left pass: SidePass
 * turns key state and a wall probe into a direction, and Lean moves the camera a step toward it.
 * Both passes write the same transform, so their steps combine.
 */
#include "player/PlayerFunctions.h"

#include "bindings/BindingNames.h"
#include "bindings/InputController.h"
#include "interfaces/PlayerMessages.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "scripts/ScriptManager.h"

void PlayerFunctions::Reflect(lb::ComponentTypeBuilder<PlayerFunctions>& b) {
  b.Field("LeanRay", &PlayerFunctions::LeanRay);
  b.Field("LeanAngle", &PlayerFunctions::LeanAngle);
  b.Field("LeanPos", &PlayerFunctions::LeanPos);
  b.Field("LeanSpeed", &PlayerFunctions::LeanSpeed);
  b.Field("LeanBackSpeed", &PlayerFunctions::LeanBackSpeed);
  b.Field("LeanBackDistance", &PlayerFunctions::LeanBackDistance);
  b.Field("ZoomSpeed", &PlayerFunctions::ZoomSpeed);
  b.Field("NormalFOV", &PlayerFunctions::NormalFOV);
  b.Field("ZoomFOV", &PlayerFunctions::ZoomFOV);
  b.Field("ZoomKey", &PlayerFunctions::ZoomKey);
  b.Field("zoomEnabled", &PlayerFunctions::zoomEnabled);
  b.Message(player_msg::SetZoomEnabled, &PlayerFunctions::SetZoomEnabled);
}

void PlayerFunctions::Awake() {
  if (auto* scripts = gameObject().GetComponent<ScriptManager>()) scripts->bl_PlayerFunctions = this;
}

void PlayerFunctions::Start() {
  if (!inputManager) {
    if (auto* scripts = gameObject().GetComponent<ScriptManager>()) inputManager = scripts->m_InputController;
  }
  if (!inputManager) inputManager = gameObject().GetComponent<InputController>();
  if (!MainCamera) MainCamera = lb::Camera::main(engine());
}

// Needs MainCamera set, which Update ensures before calling. The probe starts at the camera's
// parent when there is one, because Lean does not move the parent and the measured wall distance
// stays steady while the camera shifts.
LeanDirections PlayerFunctions::SidePass(lb::KeyCode key, LeanDirections side, const lb::Vector3& direction) const {
  if (!engine().Get<lb::Input>().GetKey(key)) return LeanDirections::Normal;
  const lb::Transform* pivot = MainCamera->transform().parent();
  const lb::Vector3 origin = pivot ? pivot->position() : MainCamera->transform().position();
  lb::RaycastHit hit;
  // With the defaults, a wall at 0.8 m is hit but does not block the lean, while one at 0.4 m
  // does.
  if (engine().Get<lb::PhysicsWorld>().Raycast(origin, direction, hit, LeanRay, LeanMask,
                                               lb::QueryTriggerInteraction::Ignore) &&
      hit.distance <= LeanBackDistance) {
    return LeanDirections::Normal;
  }
  return side;
}

void PlayerFunctions::Lean(LeanDirections direction) {
  if (!MainCamera) return;
  lb::Transform& cam = MainCamera->transform();
  const float dt = time().deltaTime();
  float roll = 0.0f;
  float targetX = 0.0f;
  float rate = LeanBackSpeed;
  if (direction == LeanDirections::Right) {
    roll = -LeanAngle;
    targetX = LeanPos;
    rate = LeanSpeed;
  } else if (direction == LeanDirections::Left) {
    roll = LeanAngle;
    targetX = -LeanPos;
    rate = LeanSpeed;
  }
  cam.SetLocalRotation(lb::Quaternion::Slerp(cam.localRotation(), lb::Quaternion::Euler(0.0f, 0.0f, roll), dt * rate));
  // Local y and z are eased to 0 too, so a lasting camera offset has to sit on the parent.
  cam.SetLocalPosition(lb::Vector3::Lerp(cam.localPosition(), {targetX, 0.0f, 0.0f}, dt * LeanSpeed));
}

void PlayerFunctions::Update() {
  if (!MainCamera) MainCamera = lb::Camera::main(engine());
  if (!MainCamera) return;
  // Keys are reread every frame, so a rebinding takes effect at once; until inputs exist, the
  // current key fields stay in use.
  if (inputManager && inputManager->HasInputs()) {
    LeanLeft = inputManager->GetInput(binding::LeanLeft);
    LeanRight = inputManager->GetInput(binding::LeanRight);
  }
  const lb::Transform* pivot = MainCamera->transform().parent();
  const lb::Vector3 right = pivot ? pivot->right() : MainCamera->transform().right();
  // Two passes a frame: the side not held pulls back to centre, so holding one side settles part-way.
  Lean(SidePass(LeanRight, LeanDirections::Right, right));
  // With the defaults and short frames, holding right settles near 0.25 m, as both passes pull
  // position at rate 5, and near 6.8 degrees of roll, as 5 works against 6 (15 * 5 / 11).
  Lean(SidePass(LeanLeft, LeanDirections::Left, -right));

  if (zoomEnabled) {
    const float dt = time().deltaTime();
    const float target = engine().Get<lb::Input>().GetKey(ZoomKey) ? ZoomFOV : NormalFOV;
    MainCamera->fieldOfView = lb::Mathf::Lerp(MainCamera->fieldOfView, target, ZoomSpeed * dt);
    // The weapon camera takes the same step again from the main camera's new value, so it leads
    // the main camera slightly while the zoom moves and meets it at rest.
    if (WeaponCamera) WeaponCamera->fieldOfView = lb::Mathf::Lerp(MainCamera->fieldOfView, target, ZoomSpeed * dt);
  }
}
