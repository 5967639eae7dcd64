#pragma once
// Carrying loose things: a chair, a bin, a book. Pickup on an object of the interact layer tagged
// Grab or OnlyGrab takes it into the hands: every frame its velocity pulls it towards a point
// `distance` metres along the aim (velocity = offset x DragSpeed, m/s). While carried, Fire held
// turns it with the look axes, the scroll axis pushes it out or pulls it in within
// [minDistanceZoom, maxDistanceZoom], Throw hurls it (an impulse of ThrowStrength x 20 N*s along
// the view) and Pickup again drops it. Carrying lowers the held item, hides the crosshair and the
// interaction prompts and publishes isHeld to the game manager and the interaction ray (when it
// changes).
//
// On the camera rig beside the interaction ray. One ray per frame; nothing is allocated per
// frame. The dump's "drag" member shows the held object, its distance and whether it turns.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/input/KeyCode.h"

namespace lb {
class Camera;
class Collider;
class Rigidbody;
}  // namespace lb

class GameManagerInterface;
class InteractManager;
class ScriptManager;

class DragRigidbody : public lb::Component {
  LB_COMPONENT(DragRigidbody)

 public:
  static void Reflect(lb::ComponentTypeBuilder<DragRigidbody>& b);

  // --- settings ---
  std::string GrabLayerName = "Interact";
  std::string GrabTag = "Grab";
  std::string OnlyGrabTag = "OnlyGrab";
  lb::LayerMask CullLayers = lb::LayerMask::All();
  float PickupRange = 3.0f;                              // metres
  float ThrowStrength = 50.0f;                           // the throw's impulse is this x 20, N*s
  float DragSpeed = 10.0f;                               // 1/s: velocity gain towards the hold point
  float minDistanceZoom = 1.5f, maxDistanceZoom = 3.0f;  // metres
  float maxDistanceGrab = 4.0f;                          // metres from the camera before it drops
  float spamWaitTime = 0.5f;                             // seconds Pickup is ignored after a grab
  float rotateSpeed = 10.0f;                             // degrees per unit of look axis
  float rotationDeadzone = 0.1f;
  float objectZoomSpeed = 3.0f;  // metres per unit of scroll
  bool FreezeRotation = true;
  bool enableObjectPull = true, enableObjectRotation = true, enableObjectZooming = true;
  bool dragHideWeapon = true;
  bool fixedHold = false;

  // --- run-time state ---
  lb::Ref<lb::GameObject> objectRaycast;
  lb::Ref<lb::GameObject> objectHeld;
  bool GrabObject = false;
  bool isObjectHeld = false;
  bool tryPickupObject = false;
  bool isPressed = false;
  bool throwPressed = false;
  bool antiSpam = false;
  bool rotating = false;  // Fire held this frame while carrying
  float distance = 0.0f;  // metres from the camera
  lb::KeyCode GrabButton = lb::KeyCode::Mouse0, ThrowButton = lb::KeyCode::Mouse2, rotateObject = lb::KeyCode::R;

  // --- operations ---
  void TryPickObject();
  void HoldObject();
  void DropObject();
  void ThrowObject();
  bool CheckHold() const { return isObjectHeld && objectHeld; }
  // The console's grab: takes what the ray hits now (false when it hits nothing grabbable).
  bool GrabTarget();

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void RefreshKeys();
  void CastRay();
  void Turn(lb::Rigidbody& body);
  void Zoom();
  // What a grab and a release share: the player's controls, prompts and the held item.
  void SetCarrying(bool carrying);
  void IgnorePlayer(bool ignore);
  void Release();
  lb::Rigidbody* HeldBody() const;
  lb::Json DumpState() const;

  lb::Ref<lb::Camera> camera_;
  lb::Ref<GameManagerInterface> gameManager_;
  lb::Ref<ScriptManager> scripts_;
  lb::Ref<lb::Collider> playerCollider_;
  lb::Ref<lb::Transform> oldParent_;
  lb::Ref<lb::GameObject> lastHeld_;  // the dump's last carried object
  lb::Vector3 takenAt_;
  int grabLayer_ = -1;
  float antiSpamLeft_ = 0.0f;  // seconds
  float watchDelay_ = 0.0f;    // seconds before the distance watch starts
  bool publishedHeld_ = false;
};
