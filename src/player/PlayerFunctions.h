#pragma once
// Leaning around corners (stopped by walls) and the field-of-view zoom while ZoomKey is held (off
// while a weapon is out: player_msg::SetZoomEnabled).
// Lives on the camera rig; the game manager disables it while paused or locked.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Object.h"
#include "platform/input/KeyCode.h"

namespace lb {
class Camera;
}  // namespace lb

class InputController;

enum class LeanDirections { Normal = 0, Left = 1, Right = 2 };

class PlayerFunctions : public lb::Component {
  LB_COMPONENT(PlayerFunctions)

 public:
  static void Reflect(lb::ComponentTypeBuilder<PlayerFunctions>& b);

  lb::Ref<InputController> inputManager;
  lb::LayerMask LeanMask = lb::LayerMask::All();
  float LeanRay = 1.0f;     // metres, side probe length
  float LeanAngle = 15.0f;  // degrees of roll
  float LeanPos = 0.5f;     // metres sideways
  float LeanSpeed = 5.0f;
  float LeanBackSpeed = 6.0f;
  float LeanBackDistance = 0.5f;  // a wall this close or closer blocks the lean
  lb::Ref<lb::Camera> WeaponCamera;
  float ZoomSpeed = 5.0f;
  float NormalFOV = 60.0f;
  float ZoomFOV = 40.0f;
  lb::Ref<lb::GameObject> inventoryDropPos;
  lb::KeyCode ZoomKey = lb::KeyCode::Mouse1;
  lb::KeyCode LeanRight = lb::KeyCode::E;
  lb::KeyCode LeanLeft = lb::KeyCode::Q;
  lb::Ref<lb::Camera> MainCamera;
  bool zoomEnabled = false;

  void Lean(LeanDirections direction);
  // A weapon switches the zoom off while it is out (its own aim zooms on the same key).
  void SetZoomEnabled(bool enabled) { zoomEnabled = enabled; }

  void Awake() override;  // attaches itself to the rig's ScriptManager
  void Start() override;
  void Update() override;

 private:
  LeanDirections SidePass(lb::KeyCode key, LeanDirections side, const lb::Vector3& direction) const;
};
