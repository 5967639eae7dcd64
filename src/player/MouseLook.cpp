/*
 * Turns mouse movement into two clamped angles, rotationX for yaw and rotationY for pitch, and
 * rebuilds the rotations from them. Start records the facing of the rig and of the player's root;
 * Update adds each frame's movement to the angles and applies them on top of those recorded
 * facings. The angles are therefore the state to change: a rotation written straight to a
 * transform is replaced at the next Update that turns it.
 */
#include "player/MouseLook.h"

#include "building/SceneNames.h"
#include "config/ConfigHandler.h"
#include "config/GameSettings.h"
#include "interfaces/GameManagerInterface.h"
#include "interfaces/PlayerMessages.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/widgets/Slider.h"
#include "player/PlayerController.h"

void MouseLook::Reflect(lb::ComponentTypeBuilder<MouseLook>& b) {
  b.Field("axes", &MouseLook::axes);
  b.Field("isLocalCamera", &MouseLook::isLocalCamera);
  b.Field("sensitivityX", &MouseLook::sensitivityX);
  b.Field("sensitivityY", &MouseLook::sensitivityY);
  b.Field("minimumX", &MouseLook::minimumX);
  b.Field("maximumX", &MouseLook::maximumX);
  b.Field("minimumY", &MouseLook::minimumY);
  b.Field("maximumY", &MouseLook::maximumY);
  b.SaveField("rotationX", &MouseLook::rotationX);
  b.SaveField("rotationY", &MouseLook::rotationY);
  b.Message(player_msg::SetRotation, &MouseLook::SetRotation);
}

float MouseLook::ClampAngle(float angle, float min, float max) {
  // 370 becomes 10, while 200 is not wrapped and ends at a maximum of 60.
  if (angle < -360.0f) angle += 360.0f;
  if (angle > 360.0f) angle -= 360.0f;
  return lb::Mathf::Clamp(angle, min, max);
}

void MouseLook::Start() {
  if (lb::GameObject* gm = engine().Find(scene_object::GameManager)) configHandler = gm->GetComponent<ConfigHandler>();
  // The topmost object of the rig's hierarchy is taken as the player; without a PlayerController
  // on it Update does nothing.
  player = &transform().root().gameObject();
  playerController = player->GetComponent<PlayerController>();
  if (isLocalCamera) {
    cmra = &gameObject();
    auto& input = engine().Get<lb::Input>();
    input.SetCursorVisible(false);
    input.SetCursorLockState(lb::CursorLockMode::Locked);
  } else {
    cmra = engine().FindWithTag(scene_tag::MainCamera);
  }
  if (auto* body = gameObject().GetComponent<lb::Rigidbody>()) body->freezeRotation = true;
  // These must be taken before the first Update, which multiplies the angles onto them.
  originalRotation = transform().localRotation();
  playerOriginalRotation = player->transform().localRotation();
}

float MouseLook::FieldOfView() const {
  const lb::Camera* cam = cmra ? cmra->GetComponent<lb::Camera>() : nullptr;
  return cam ? cam->fieldOfView : 60.0f;
}

bool MouseLook::GamePaused() const {
  return GameManagerInterface::instance && GameManagerInterface::instance->isPaused;
}

void MouseLook::LookAtTransform(const lb::GameObject& target) { transform().LookAt(target.transform().position()); }

// Stores the angles only; the next active Update clamps them and turns the transforms.
void MouseLook::SetRotation(const lb::Vector2& rotation) {
  rotationX = rotation.x;
  rotationY = rotation.y;
}

void MouseLook::Update() {
  if (!playerController || !playerController->controllable || GamePaused()) return;
  // The stored slider value wins; without one the live slider; without either the authored scale.
  // Both go through the one slider-to-scale mapping. An axis authored at 0 stays switched off.
  float scale = 0.0f;
  if (configHandler && configHandler->ContainsSectionKey(GameSettings::kSection, GameSettings::kSensitivity))
    scale = GameSettings::LookScale();
  else if (sensitivtySlider)
    scale = GameSettings::LookScaleFromSlider(sensitivtySlider->value());
  // A scale of 0, as when neither source gave one, leaves the sensitivities alone.
  if (scale > 0.0f) {
    if (sensitivityX != 0.0f) sensitivityX = scale;
    if (sensitivityY != 0.0f) sensitivityY = scale;
  }
  const lb::Input& input = engine().Get<lb::Input>();
  const float f = FieldOfView();
  const float mx = input.GetAxis(lb::Input::MouseX);
  const float my = input.GetAxis(lb::Input::MouseY);
  // Pitch turns about the left axis so that a positive "Mouse Y" looks up.
  const lb::Vector3 left = lb::Vector3::left();
  switch (axes) {
    case RotationAxes::MouseXAndY:
      // With a sensitivity of 15, one axis unit turns 15 / 30 * 60 = 30 degrees at a field of view
      // of 60, and 15 degrees at 30.
      rotationX += (mx * sensitivityX / 30.0f) * f;
      rotationY += (my * sensitivityY / 30.0f) * f;
      rotationX = ClampAngle(rotationX, minimumX, maximumX);
      rotationY = ClampAngle(rotationY, minimumY, maximumY);
      // Yaw goes to the player's root so the body and its movement follow, while pitch stays on
      // this object and does not tilt the capsule.
      player->transform().SetLocalRotation(playerOriginalRotation *
                                           lb::Quaternion::AngleAxis(rotationX, lb::Vector3::up()));
      transform().SetLocalRotation(originalRotation * lb::Quaternion::AngleAxis(rotationY, left));
      break;
    // The single-axis modes both turn this object, not the player's root.
    case RotationAxes::MouseX:
      rotationX += (mx * sensitivityX / 60.0f) * f;
      rotationX = ClampAngle(rotationX, minimumX, maximumX);
      transform().SetLocalRotation(originalRotation * lb::Quaternion::AngleAxis(rotationX, lb::Vector3::up()));
      break;
    case RotationAxes::MouseY:
      rotationY += (my * sensitivityY / 60.0f) * f;
      rotationY = ClampAngle(rotationY, minimumY, maximumY);
      transform().SetLocalRotation(originalRotation * lb::Quaternion::AngleAxis(rotationY, left));
      break;
  }
}
