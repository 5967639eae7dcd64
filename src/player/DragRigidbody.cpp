/*
 * Turns the Pickup, Throw and Fire keys into carrying a physics body in front of the camera. A
 * Pickup press flips GrabObject, the wish, while isObjectHeld records that a body was really
 * taken; Update compares the two to take, hold or drop. CastRay runs after that choice, so a press
 * acts on the target found the frame before. A grab changes the player through SetCarrying and
 * IgnorePlayer, and both DropObject and ThrowObject undo this through Release before they clear
 * objectHeld.
 */
#include "player/DragRigidbody.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "bindings/BindingNames.h"
#include "bindings/InputController.h"
#include "building/SceneNames.h"
#include "effects/ImpactEffect.h"
#include "interfaces/GameManagerInterface.h"
#include "interfaces/ItemSwitcherInterface.h"
#include "interfaces/WorldMessages.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Ray.h"
#include "player/DelayEffect.h"
#include "player/PlayerFunctions.h"
#include "scripts/ScriptManager.h"
#include "world/DragDistance.h"
#include "world/DragSound.h"
#include "world/InteractManager.h"

namespace {

// A cut-off, not a rescale: with a deadzone of 0.1 an axis of 0.1 gives 0, while 0.11 passes as
// 0.11.
float BeyondDeadzone(float axis, float deadzone) { return std::abs(axis) > deadzone ? axis : 0.0f; }

}  // namespace

void DragRigidbody::Reflect(lb::ComponentTypeBuilder<DragRigidbody>& b) {
  b.Field("GrabLayerName", &DragRigidbody::GrabLayerName);
  b.Field("GrabTag", &DragRigidbody::GrabTag);
  b.Field("OnlyGrabTag", &DragRigidbody::OnlyGrabTag);
  b.Field("PickupRange", &DragRigidbody::PickupRange);
  b.Field("ThrowStrength", &DragRigidbody::ThrowStrength);
  b.Field("DragSpeed", &DragRigidbody::DragSpeed);
  b.Field("minDistanceZoom", &DragRigidbody::minDistanceZoom);
  b.Field("maxDistanceZoom", &DragRigidbody::maxDistanceZoom);
  b.Field("maxDistanceGrab", &DragRigidbody::maxDistanceGrab);
  b.Field("spamWaitTime", &DragRigidbody::spamWaitTime);
  b.Field("rotateSpeed", &DragRigidbody::rotateSpeed);
  b.Field("rotationDeadzone", &DragRigidbody::rotationDeadzone);
  b.Field("objectZoomSpeed", &DragRigidbody::objectZoomSpeed);
  b.Field("FreezeRotation", &DragRigidbody::FreezeRotation);
  b.Field("enableObjectPull", &DragRigidbody::enableObjectPull);
  b.Field("enableObjectRotation", &DragRigidbody::enableObjectRotation);
  b.Field("enableObjectZooming", &DragRigidbody::enableObjectZooming);
  b.Field("dragHideWeapon", &DragRigidbody::dragHideWeapon);
  b.Field("fixedHold", &DragRigidbody::fixedHold);
}

void DragRigidbody::Start() {
  camera_ = lb::Camera::main(engine());
  gameManager_ = GameManagerInterface::instance;
  scripts_ = gameObject().GetComponent<ScriptManager>();
  grabLayer_ = lb::Layers::NameToLayer(GrabLayerName);
  if (lb::GameObject* player = engine().FindWithTag(scene_tag::Player))
    playerCollider_ = player->GetComponent<lb::Collider>();
  engine().SetStateReporter(
      "drag", [this] { return DumpState(); }, this);
}

// The reporter's lambda captures this component's pointer, so it has to go when the component
// does.
void DragRigidbody::OnDestroy() { engine().RemoveStateReporter("drag"); }

// Read anew each frame, so a rebound key works at once. Until the bindings have inputs, the keys
// keep the values they had.
void DragRigidbody::RefreshKeys() {
  const InputController* bindings = scripts_ ? scripts_->m_InputController.get() : nullptr;
  if (!bindings || !bindings->HasInputs()) return;
  GrabButton = bindings->GetInput(binding::Pickup);
  ThrowButton = bindings->GetInput(binding::Throw);
  rotateObject = bindings->GetInput(binding::Fire);
}

void DragRigidbody::Update() {
  RefreshKeys();
  // Published when it changes, so a screen that takes the hands for its own reason keeps its say.
  if (const bool held = CheckHold(); held != publishedHeld_) {
    publishedHeld_ = held;
    if (gameManager_) gameManager_->isHeld = held;
    if (scripts_ && scripts_->bl_InteractManager) scripts_->bl_InteractManager->isHeld = held;
  }
  // The hold is published above this return, so a grab or drop of the previous frame is still
  // passed on when the game has just paused.
  if (gameManager_ && gameManager_->isPaused) return;
  const float dt = time().deltaTime();
  if (antiSpam && (antiSpamLeft_ -= dt) <= 0.0f) antiSpam = false;

  const lb::Input& input = engine().Get<lb::Input>();
  // isPressed makes one press count once: GrabObject flips when the key goes down and not again
  // until a release is seen. During the wait after a grab neither is looked at, so keeping the key
  // down past the 0.5 seconds does not drop the object.
  if (objectRaycast && !antiSpam) {
    if (input.GetKey(GrabButton) && !isPressed) {
      isPressed = true;
      GrabObject = !GrabObject;
    } else if (isPressed && !input.GetKey(GrabButton)) {
      isPressed = false;
    }
  }
  if (GrabObject) {
    if (isObjectHeld) {
      HoldObject();
    } else {
      TryPickObject();
      tryPickupObject = true;
    }
  } else if (isObjectHeld) {
    DropObject();
  }

  // throwPressed is set before ThrowObject because SetCarrying reads it during the release; the
  // player's functions then stay off until the branch below sees the key up.
  if (input.GetKey(ThrowButton) && isObjectHeld) {
    throwPressed = true;
    isObjectHeld = false;
    ThrowObject();
  } else if (throwPressed && !input.GetKey(ThrowButton)) {
    if (scripts_ && scripts_->bl_PlayerFunctions) scripts_->bl_PlayerFunctions->SetEnabled(true);
    throwPressed = false;
  }

  CastRay();

  rotating = false;
  if (lb::Rigidbody* body = isObjectHeld ? HeldBody() : nullptr) {
    if (input.GetKey(rotateObject) && enableObjectRotation) Turn(*body);
    if (enableObjectZooming) Zoom();
    // The distance watch: an object stuck behind a wall while the player walks on is let go.
    watchDelay_ = std::max(0.0f, watchDelay_ - dt);
    // std::max stops the countdown at exactly 0, so this comparison holds. With the defaults, an
    // object 4.2 metres from the camera is dropped once a second has passed since the grab.
    if (watchDelay_ == 0.0f && camera_ &&
        lb::Vector3::Distance(objectHeld->transform().position(), camera_->transform().position()) > maxDistanceGrab)
      DropObject();
  }
}

// With nothing of the grab layer in view the target is cleared, unless tryPickupObject is set:
// Update needs a non-null objectRaycast to notice the Pickup press that drops the carried object.
void DragRigidbody::CastRay() {
  if (!camera_) camera_ = lb::Camera::main(engine());
  if (!camera_) return;
  const lb::Ray ray = camera_->ViewportPointToRay({0.5f, 0.5f, 0.0f});
  lb::RaycastHit hit;
  const bool hitSomething = engine().Get<lb::PhysicsWorld>().Raycast(ray.origin, ray.direction, hit, PickupRange,
                                                                     CullLayers, lb::QueryTriggerInteraction::Ignore);
  lb::GameObject* target = hitSomething ? hit.gameObject() : nullptr;
  if (target && grabLayer_ >= 0 && target->layer() == grabLayer_) {
    // Another thing of the interact layer (a door, a pickup) keeps the grab target as it was.
    if (target->CompareTag(GrabTag) || target->CompareTag(OnlyGrabTag)) {
      objectRaycast = target;
      if (gameManager_) gameManager_->canGrab = true;
    }
  } else if (!tryPickupObject) {
    objectRaycast = nullptr;
    if (gameManager_) gameManager_->canGrab = false;
  }
}

// Sets the same flags as a key press. With GrabObject left false, the next Update would drop the
// object again.
bool DragRigidbody::GrabTarget() {
  CastRay();
  if (!objectRaycast || isObjectHeld) return false;
  GrabObject = true;
  TryPickObject();
  tryPickupObject = true;
  return isObjectHeld;
}

lb::Rigidbody* DragRigidbody::HeldBody() const {
  return objectHeld ? objectHeld->GetComponent<lb::Rigidbody>() : nullptr;
}

void DragRigidbody::TryPickObject() {
  antiSpam = true;
  antiSpamLeft_ = spamWaitTime;
  objectHeld = objectRaycast;
  lb::Rigidbody* body = HeldBody();
  if (!body || !camera_) return;
  if (enableObjectPull) {
    // The hold distance starts as the present one, unless the object has its own DragDistance or
    // lies beyond maxDistanceZoom - 1. With the defaults that limit is 2 metres: an object at 1.8
    // stays at 1.8, one at 2.5 is drawn in to 1.5 + 0.25 = 1.75.
    distance = lb::Vector3::Distance(objectHeld->transform().position(), camera_->transform().position());
    if (const auto* own = objectHeld->GetComponent<DragDistance>()) {
      distance = own->dragDistance;
    } else if (distance > maxDistanceZoom - 1.0f) {
      distance = minDistanceZoom + 0.25f;
    }
  }
  body->useGravity = false;
  body->isKinematic = false;
  body->freezeRotation = FreezeRotation;
  // Pulled at up to tens of metres per second towards the view, it is swept against walls.
  body->collisionDetectionMode = lb::CollisionDetectionMode::Continuous;
  body->WakeUp();
  if (fixedHold) {
    oldParent_ = objectHeld->transform().parent();
    objectHeld->transform().SetParent(&camera_->transform(), true);
  }
  SetCarrying(true);
  IgnorePlayer(true);
  objectHeld->SendMessage(world_msg::OnRigidbodyDrag);
  // Kept after the release, so that DumpState can tell where the object ended up.
  lastHeld_ = objectHeld;
  takenAt_ = objectHeld->transform().position();
  // Gives the object a second to reach the hold point before Update starts checking its distance.
  watchDelay_ = 1.0f;
  isObjectHeld = true;
}

void DragRigidbody::HoldObject() {
  if (gameManager_) gameManager_->HideSprites(hideType::Interact);
  lb::Rigidbody* body = HeldBody();
  if (!body || !camera_) return;
  const lb::Transform& view = camera_->transform();
  const lb::Vector3 holdPoint = view.position() + view.forward() * distance;
  // Steering by velocity leaves collisions to the physics, and the speed shrinks with the gap: 0.5
  // metres off gives 0.5 x 10 = 5 m/s, 0.1 metres gives 1 m/s.
  body->velocity = (holdPoint - objectHeld->transform().position()) * DragSpeed;
  // rotating still has the previous frame's value here, as Update resets it after this call.
  if (!rotating && FreezeRotation) body->angularVelocity = lb::Vector3::zero();
}

// Both turns go about the camera's axes through the object's own position, so it spins in place
// and follows the view whatever its tilt. The axis value is used without deltaTime: 0.5 turns it
// 0.5 x 10 = 5 degrees.
void DragRigidbody::Turn(lb::Rigidbody& body) {
  const lb::Input& input = engine().Get<lb::Input>();
  const float x = BeyondDeadzone(input.GetAxis(lb::Input::MouseX), rotationDeadzone);
  const float y = BeyondDeadzone(input.GetAxis(lb::Input::MouseY), rotationDeadzone);
  rotating = true;
  body.freezeRotation = true;
  body.angularVelocity = lb::Vector3::zero();
  const lb::Transform& view = camera_->transform();
  lb::Transform& held = objectHeld->transform();
  held.RotateAround(held.position(), view.up(), -(x * rotateSpeed));
  held.RotateAround(held.position(), view.right(), y * rotateSpeed);
}

void DragRigidbody::Zoom() {
  const float scroll = engine().Get<lb::Input>().GetAxis(lb::Input::ScrollAxis);
  distance = std::clamp(distance, minDistanceZoom, maxDistanceZoom);
  if ((scroll > 0.0f && distance < maxDistanceZoom) || (scroll < 0.0f && distance > minDistanceZoom))
    distance += scroll * objectZoomSpeed;
}

// Serves both ends of a carry, so a switch added here needs its opposite for the other value of
// carrying.
void DragRigidbody::SetCarrying(bool carrying) {
  ScriptManager* scripts = scripts_.get();
  if (dragHideWeapon && scripts && scripts->bl_ItemSwitcher) scripts->bl_ItemSwitcher->Ladder(carrying);
  if (auto* sway = gameObject().GetComponentInChildren<DelayEffect>()) sway->SetEnabled(!carrying);
  if (GameManagerInterface* gm = gameManager_.get()) {
    gm->isOverlapping = carrying;
    gm->isGrabbed = carrying;
    if (carrying) {
      gm->ShowGrabSprites();
      gm->HideSprites(hideType::Examine);
    } else {
      gm->HideSprites(hideType::Grab);
    }
  }
  if (scripts && scripts->bl_InteractManager) scripts->bl_InteractManager->CrosshairVisible(!carrying);
  // A throw keeps the player's functions off until the Throw key is let go.
  if (scripts && scripts->bl_PlayerFunctions && (carrying || !throwPressed))
    scripts->bl_PlayerFunctions->SetEnabled(!carrying);
  if (scripts) scripts->SetScriptEnabledGlobal = !carrying;
}

// Covers the children's colliders too, or a chair's leg could still push the player who carries
// it.
void DragRigidbody::IgnorePlayer(bool ignore) {
  lb::Collider* player = playerCollider_.get();
  if (!player || !objectHeld) return;
  lb::PhysicsWorld& physics = engine().Get<lb::PhysicsWorld>();
  std::vector<lb::Collider*> own;  // once per grab and release, not per frame
  objectHeld->GetComponentsInChildren(own);
  for (lb::Collider* c : own) physics.IgnoreCollision(*c, *player, ignore);
}

// Needs objectHeld still set, which is why the callers clear it afterwards. If the object is gone,
// the steps on it are skipped, but SetCarrying still runs and ends the carry for the player.
void DragRigidbody::Release() {
  if (lb::Rigidbody* body = HeldBody()) {
    body->useGravity = true;
    body->freezeRotation = false;
  }
  IgnorePlayer(false);
  if (objectHeld) objectHeld->SendMessage(world_msg::OnRigidbodyRelease);
  if (fixedHold && objectHeld) objectHeld->transform().SetParent(oldParent_.get(), true);
  SetCarrying(false);
}

// Clearing GrabObject matters when the distance watch is the caller: it is still true then, and
// the next Update would go on trying to pick something up.
void DragRigidbody::DropObject() {
  Release();
  objectHeld = nullptr;
  objectRaycast = nullptr;
  GrabObject = isObjectHeld = tryPickupObject = rotating = false;
  distance = 0.0f;
}

void DragRigidbody::ThrowObject() {
  // Fetched before Release and used after it, so the force acts on a body that has its gravity and
  // free rotation back.
  lb::Rigidbody* body = HeldBody();
  Release();
  if (body && camera_) {
    // ThrowStrength x 20 newtons for one physics step: a 4 kg chair leaves at about 5 m/s, a ball
    // at about 50 m/s (still swept against walls, as since the grab).
    body->AddForce(camera_->transform().forward() * (ThrowStrength * 20.0f), lb::ForceMode::Force);
  }
  objectHeld = nullptr;
  objectRaycast = nullptr;
  GrabObject = isObjectHeld = tryPickupObject = rotating = false;
  distance = 0.0f;
}

// The "last" part is written as long as the last carried object exists, in the hands or not.
lb::Json DragRigidbody::DumpState() const {
  lb::Json j = lb::Json::object();
  j["held"] = objectHeld && isObjectHeld ? lb::Json(objectHeld->name()) : lb::Json(nullptr);
  j["target"] = objectRaycast ? lb::Json(objectRaycast->name()) : lb::Json(nullptr);
  j["distance"] = distance;
  j["rotating"] = rotating;
  // The last object carried: where it was taken and where it is now, and what its landings did.
  if (const lb::GameObject* last = lastHeld_.get()) {
    lb::Json l = lb::Json::object();
    const lb::Vector3 at = last->transform().position();
    l["name"] = last->name();
    l["takenAt"] = lb::Json::array({takenAt_.x, takenAt_.y, takenAt_.z});
    l["position"] = lb::Json::array({at.x, at.y, at.z});
    l["movedFromTaken"] = lb::Vector3::Distance(at, takenAt_);
    if (const auto* sound = last->GetComponent<DragSound>()) {
      l["knocks"] = sound->knocks;
      l["noises"] = sound->noises;
      l["lastNoiseAt"] = sound->noises
                             ? lb::Json::array({sound->lastNoiseAt.x, sound->lastNoiseAt.y, sound->lastNoiseAt.z})
                             : lb::Json(nullptr);
    }
    if (const auto* impact = last->GetComponent<ImpactEffect>()) {
      l["impactSounds"] = impact->hits;
      l["lastImpactVolume"] = impact->lastVolume;
    }
    j["last"] = l;
  }
  return j;
}
