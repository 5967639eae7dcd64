/*
 * Lets the player drag physics-driven objects with the look axes while Use is held. Update first
 * acts on the target found in the frame before, then casts the ray for the next one and reads the
 * axes last, so a drag uses the previous frame's look. The first frame of Use on a new target only
 * prepares it through FirstPass; moving starts on the second. A hold keeps its target until
 * ReleaseObject, which clears the hold state and gives the view back.
 */
#include "world/DynamicObjectController.h"

#include <algorithm>

#include "bindings/BindingNames.h"
#include "building/SceneNames.h"
#include "interfaces/GameManagerInterface.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SliderJoint.h"
#include "platform/render/Camera.h"
#include "platform/render/Ray.h"
#include "scripts/ScriptManager.h"
#include "world/DynamicObject.h"
#include "world/InteractManager.h"

void DynamicObjectController::Reflect(lb::ComponentTypeBuilder<DynamicObjectController>& b) {
  b.Field("RayLength", &DynamicObjectController::RayLength);
  b.Field("DynamicObjectTag", &DynamicObjectController::DynamicObjectTag);
  b.Field("MaxHoldDistance", &DynamicObjectController::MaxHoldDistance);
  b.Field("doorMoveSpeed", &DynamicObjectController::doorMoveSpeed);
  b.Field("drawerMoveSpeed", &DynamicObjectController::drawerMoveSpeed);
  b.Field("leverMoveSpeed", &DynamicObjectController::leverMoveSpeed);
}

void DynamicObjectController::Start() {
  camera_ = lb::Camera::main(engine());
  gameManager_ = GameManagerInterface::instance;
  scripts_ = gameObject().GetComponent<ScriptManager>();
  player_ = engine().FindWithTag(scene_tag::Player);
  const InteractManager* interact = gameObject().GetComponent<InteractManager>();
  interactLayer_ = lb::Layers::NameToLayer(interact ? interact->InteractLayer : std::string("Interact"));
}

void DynamicObjectController::Update() {
  isOtherHolding = gameManager_ && gameManager_->isHeld;
  const lb::Input& input = engine().Get<lb::Input>();
  if (dynamicObj && !isOtherHolding && isDynamic && !isOutOfDistance) {
    if (input.GetButton(input_button::Use)) {
      if (!firstPass) {
        FirstPass();
      } else {
        UseDynamicObject();
        isHolding = true;
      }
    } else if (isHolding) {
      ReleaseObject();
    }
  } else if (isHolding) {
    ReleaseObject();
  }
  if (isHolding && dynamicObj) {
    if (gameManager_) gameManager_->MouseLookState(false);
    dynamicObj->isHolding = true;
    if (player_ &&
        lb::Vector3::Distance(dynamicObj->transform().position(), player_->transform().position()) >= MaxHoldDistance)
      isOutOfDistance = true;
  }
  if (isOutOfDistance) ReleaseObject();
  CastRay();
  mouseX = input.GetAxis(lb::Input::MouseX);
  mouseY = input.GetAxis(lb::Input::MouseY);
}

void DynamicObjectController::CastRay() {
  // The target stays fixed during a hold, so the object can move out from under the view's centre
  // without being dropped.
  if (isHolding) return;
  if (!camera_) camera_ = lb::Camera::main(engine());
  if (!camera_) return;
  const lb::Ray ray = camera_->ViewportPointToRay({0.5f, 0.5f, 0.0f});
  lb::RaycastHit hit;
  lb::GameObject* target = nullptr;
  if (engine().Get<lb::PhysicsWorld>().Raycast(ray.origin, ray.direction, hit, RayLength, CullLayers,
                                               lb::QueryTriggerInteraction::Ignore)) {
    // A drawer's face or a valve's rim is a part of the moving body: the body is the object.
    lb::Rigidbody* body = hit.rigidbody();
    target = body && body->gameObject().GetComponent<DynamicObject>() ? &body->gameObject() : hit.gameObject();
  }
  if (target && isDynamicObject(*target)) {
    // firstPass belongs to one target: a new one has to go through FirstPass again, for its own
    // valve bar and hint.
    if (raycastObject.get() != target) firstPass = false;
    raycastObject = target;
    dynamicObj = target->GetComponent<DynamicObject>();
    isDynamic = true;
  } else {
    raycastObject = nullptr;
    dynamicObj = nullptr;
    isDynamic = false;
    firstPass = false;
  }
}

bool DynamicObjectController::isDynamicObject(const lb::GameObject& hit) const {
  const DynamicObject* d = hit.GetComponent<DynamicObject>();
  return d && hit.layer() == interactLayer_ && hit.CompareTag(DynamicObjectTag) &&
         d->interactType == Type_Interact::Mouse;
}

void DynamicObjectController::FirstPass() {
  if (dynamicObj && dynamicObj->dynamicType == Type_Dynamic::Valve) ValvePass();
  firstPass = true;
  hintShown_ = false;
}

void DynamicObjectController::ValvePass() {
  // A part-turned valve opens its bar where it was left, for example at 0.5; a finished one shows
  // none.
  if (dynamicObj->rotateValue < 1.0f && gameManager_)
    gameManager_->NewValveSlider(dynamicObj->rotateValue, dynamicObj->valveTurnTime);
}

// The hinge's motor is switched off so the door can swing freely, while the slider's is only given
// a target speed of 0, which brakes the drawer. The object's fields must be reset before
// dynamicObj is cleared.
void DynamicObjectController::ReleaseObject() {
  StopAllCoroutines();
  if (DynamicObject* d = dynamicObj.get()) {
    d->isHolding = false;
    if (d->Joint) d->Joint->useMotor = false;
    if (d->Slider) d->Slider->motor.targetVelocity = 0.0f;
  }
  isHolding = isOutOfDistance = firstPass = false;
  raycastObject = nullptr;
  dynamicObj = nullptr;
  isDynamic = false;
  if (gameManager_) {
    gameManager_->MouseLookState(true);
    gameManager_->DisableValveSlider();
  }
}

// Returns true when the object may move; a locked one passes once hasKey is set. It runs on every
// dragging frame, so hintShown_ keeps the hint to one showing until FirstPass clears it.
bool DynamicObjectController::GetDynamicUseType() {
  DynamicObject& d = *dynamicObj;
  if (!d.GetLockStatus() || d.hasKey) return true;
  if (!hintShown_ && !d.customText.empty() && gameManager_) gameManager_->ShowHint(d.customText);
  hintShown_ = true;
  return false;
}

void DynamicObjectController::UseDynamicObject() {
  DynamicObject& d = *dynamicObj;
  switch (d.dynamicType) {
    case Type_Dynamic::Door:
      if (GetDynamicUseType()) DragDoor(d);
      break;
    case Type_Dynamic::Drawer:
    case Type_Dynamic::MovableInteract:
      if (GetDynamicUseType()) DragSlide(d);
      break;
    case Type_Dynamic::Valve:
      TurnValve(d);
      break;
    case Type_Dynamic::Lever:
      if (d.Joint) {
        d.Joint->motor = {mouseY * leverMoveSpeed * 10.0f, leverMoveSpeed * 10.0f};
        d.Joint->useMotor = true;
      }
      break;
  }
}

// With mouseX 0.5 and the default doorMoveSpeed of 2 the motor aims for 10 degrees per second. A
// still mouse gives a target of 0, so the motor resists drifting while the door is held.
void DynamicObjectController::DragDoor(DynamicObject& d) {
  if (!d.Joint) return;
  d.Joint->motor = {mouseX * doorMoveSpeed * 10.0f, doorMoveSpeed * 10.0f};
  d.Joint->useMotor = true;
}

// A tenth of the look's vertical move per frame, as the slider motor's speed: the limits of the
// slider hold it within minMaxMove.
void DynamicObjectController::DragSlide(DynamicObject& d) {
  if (!d.Slider) return;
  const float perFrame = (d.reverseMove ? -mouseY : mouseY) * drawerMoveSpeed * 0.1f;
  // Dividing by the frame time turns a step into a speed: mouseY 0.5 at drawerMoveSpeed 1 is 0.05
  // m, or 3 m/s at 60 frames a second. The lower bound prevents a division by zero when no time
  // has passed.
  const float dt = std::max(time().deltaTime(), 1e-4f);
  d.Slider->motor = {perFrame / dt, 400.0f};
  d.Slider->useMotor = true;
}

void DynamicObjectController::TurnValve(DynamicObject& d) {
  if (d.rotateValue >= 1.0f) return;
  d.transform().Rotate({0.0f, 0.0f, -d.valveTurnSpeed});
  // With valveTurnTime 3, a frame of 0.03 s adds 0.01, so the valve fills after 3 s of turning;
  // min stops it at exactly 1, where the test above ends the turn. The 0.01 floor covers a turn
  // time of zero.
  d.rotateValue = std::min(1.0f, d.rotateValue + time().deltaTime() / std::max(d.valveTurnTime, 0.01f));
}
