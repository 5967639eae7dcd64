#pragma once
// Working the physics-driven doors, drawers and valves by hand. A ray through the centre of the
// view (RayLength metres) finds a DynamicObject of interactType Mouse tagged DynamicObjectTag on the
// interact layer; while Use is held on it the look axes move the object instead of the view: a
// door's hinge motor turns at Mouse X x doorMoveSpeed x 10 degrees per second, a drawer slides by
// a tenth of Mouse Y x drawerMoveSpeed per frame (as the slider's motor speed), and a valve rolls
// and fills its bar over valveTurnTime seconds. Letting go of Use, walking MaxHoldDistance away or
// taking something in the hands ends it. A locked object does not move and says its customText.
//
// On the camera rig beside the interaction ray. One ray per frame; nothing is allocated per frame.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"

namespace lb {
class Camera;
}

class DynamicObject;
class GameManagerInterface;
class ScriptManager;

class DynamicObjectController : public lb::Component {
  LB_COMPONENT(DynamicObjectController)

 public:
  static void Reflect(lb::ComponentTypeBuilder<DynamicObjectController>& b);

  // --- settings ---
  float RayLength = 2.5f;  // metres
  lb::LayerMask CullLayers = lb::LayerMask::All();
  std::string DynamicObjectTag = "Dynamic";
  float MaxHoldDistance = 3.0f;  // metres from the player's root
  float doorMoveSpeed = 2.0f, drawerMoveSpeed = 1.0f, leverMoveSpeed = 2.0f;

  // --- run-time state ---
  lb::Ref<lb::GameObject> raycastObject;
  lb::Ref<DynamicObject> dynamicObj;
  bool isDynamic = false;
  bool isHolding = false;
  bool firstPass = false;
  bool isOutOfDistance = false;
  bool isOtherHolding = false;
  float mouseX = 0.0f, mouseY = 0.0f;

  void UseDynamicObject();
  void FirstPass();
  void ValvePass();
  void ReleaseObject();
  bool isDynamicObject(const lb::GameObject& hit) const;
  bool GetDynamicUseType();

  void Start() override;
  void Update() override;

 private:
  void CastRay();
  void DragDoor(DynamicObject& d);
  void DragSlide(DynamicObject& d);
  void TurnValve(DynamicObject& d);

  lb::Ref<lb::Camera> camera_;
  lb::Ref<GameManagerInterface> gameManager_;
  lb::Ref<ScriptManager> scripts_;
  lb::Ref<lb::GameObject> player_;
  int interactLayer_ = -1;
  bool hintShown_ = false;
};
