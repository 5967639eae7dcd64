#pragma once
// The close look. Pickup on an object of the interact layer tagged "Examine" or "Paper" (with an
// ExamineItem and a Rigidbody) brings it in front of the eye, `examineDistance` metres along the
// view, on the "Examine" layer, while the player stands still; the look axes with Fire held turn
// it, Pickup again puts it back exactly where and how it lay. A thing shows its name the first
// time (after timeToExamine seconds; at once for a second one of the same name); a usable one is
// taken with Use (the interaction's own take). A paper faces the eye and Read opens the reading
// panel with its text; while reading it does not turn.
//
// On the camera rig beside the drag. One ray per frame; the hold allocates nothing per frame. The
// dump's "examine" member shows the object, the state and whether the paper is open.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Routine.h"
#include "platform/input/KeyCode.h"

namespace lb {
class Camera;
class Collider;
}  // namespace lb

class DragRigidbody;
class ExamineItem;
class GameManagerInterface;
class ScriptManager;

class ExamineManager : public lb::Component {
  LB_COMPONENT(ExamineManager)

 public:
  static void Reflect(lb::ComponentTypeBuilder<ExamineManager>& b);

  // --- settings ---
  std::string InteractLayer = "Interact";
  std::string TagExamine = "Examine";
  std::string TagExaminePaper = "Paper";
  float PickupRange = 3.0f;  // metres
  float rotationDeadzone = 0.1f;
  float rotateSpeed = 10.0f;   // degrees per unit of look axis
  float timeToExamine = 1.0f;  // seconds before a first name shows
  float spamWaitTime = 0.5f;   // seconds
  lb::LayerMask CullLayers = lb::LayerMask::All();
  lb::LayerMask ExamineMainCamMask = lb::LayerMask::All();

  // --- run-time state ---
  lb::Ref<lb::GameObject> objectRaycast;
  lb::Ref<ExamineItem> examinedItem;
  lb::Ref<lb::GameObject> objectHeld;
  bool isExaminig = false;
  bool isObjectHeld = false;
  bool tryExamine = false;
  bool isPaper = false;
  bool isReading = false;
  bool isPressed = false, isPressedRead = false;
  bool antiSpam = false;
  bool otherHeld = false;
  lb::Vector3 objectPosition;
  lb::Quaternion objectRotation;
  float distance = 0.0f;
  lb::KeyCode useKey = lb::KeyCode::E, grabKey = lb::KeyCode::Mouse0, readKey = lb::KeyCode::T,
              rotateKey = lb::KeyCode::R;

  // --- operations ---
  void FirstPhase();
  void HoldObject();
  void DropObject();
  void takeObject();
  void ExamineObject(const std::string& ExamineName);
  // The console's examine: starts the look at the object under the view, or ends the one under way.
  bool ToggleExamine();
  // The reading panel: opens or closes it (as a Read press).
  void ToggleReading();

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void RefreshKeys();
  void CastRay();
  void Turn();
  void ShowPaper(bool show);
  void SetTriggers(bool trigger);
  void SetLayers(int layer);
  void EndView(bool putBack);
  void StartAntiSpam();
  lb::Routine ShowNameAfter(std::string name, float seconds);
  lb::Json DumpState() const;

  lb::Ref<lb::Camera> camera_;
  lb::Ref<GameManagerInterface> gameManager_;
  lb::Ref<ScriptManager> scripts_;
  lb::Ref<DragRigidbody> drag_;
  lb::Ref<lb::Collider> playerCollider_;
  lb::LayerMask defaultMainCamMask_ = lb::LayerMask::All();
  int interactLayer_ = -1, examineLayer_ = -1;
  float antiSpamLeft_ = 0.0f;  // seconds
  std::string state_ = "idle";
};
