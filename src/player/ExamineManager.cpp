/*
 * Brings one object in front of the camera for a close look. Pickup presses flip isExaminig, the
 * wish, while isObjectHeld says that a look is really under way; Update compares them to choose
 * between FirstPhase, HoldObject and DropObject. FirstPhase saves the object's pose, then changes
 * the object, the camera mask and the player's controls, and EndView closes the look for both
 * endings, put back or taken. A first name comes from a coroutine that runs beside the look and is
 * stopped with it.
 */
#include "player/ExamineManager.h"

#include <cmath>
#include <vector>

#include "bindings/BindingNames.h"
#include "bindings/InputController.h"
#include "building/SceneNames.h"
#include "interfaces/GameManagerInterface.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Ray.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "player/DelayEffect.h"
#include "player/DragRigidbody.h"
#include "player/PlayerFunctions.h"
#include "scripts/ScriptManager.h"
#include "world/ExamineItem.h"
#include "world/InteractManager.h"
#include "world/UIFloatingItem.h"
#include "world/WorldSounds.h"

namespace {

float BeyondDeadzone(float axis, float deadzone) { return std::abs(axis) > deadzone ? axis : 0.0f; }

}  // namespace

void ExamineManager::Reflect(lb::ComponentTypeBuilder<ExamineManager>& b) {
  b.Field("InteractLayer", &ExamineManager::InteractLayer);
  b.Field("TagExamine", &ExamineManager::TagExamine);
  b.Field("TagExaminePaper", &ExamineManager::TagExaminePaper);
  b.Field("PickupRange", &ExamineManager::PickupRange);
  b.Field("rotationDeadzone", &ExamineManager::rotationDeadzone);
  b.Field("rotateSpeed", &ExamineManager::rotateSpeed);
  b.Field("timeToExamine", &ExamineManager::timeToExamine);
  b.Field("spamWaitTime", &ExamineManager::spamWaitTime);
}

void ExamineManager::Start() {
  camera_ = lb::Camera::main(engine());
  // EndView puts this mask back, so it has to be read before a look replaces it.
  if (camera_) defaultMainCamMask_ = camera_->cullingMask;
  gameManager_ = GameManagerInterface::instance;
  scripts_ = gameObject().GetComponent<ScriptManager>();
  drag_ = gameObject().GetComponent<DragRigidbody>();
  interactLayer_ = lb::Layers::NameToLayer(InteractLayer);
  examineLayer_ = lb::Layers::NameToLayer("Examine");
  if (lb::GameObject* player = engine().FindWithTag(scene_tag::Player))
    playerCollider_ = player->GetComponent<lb::Collider>();
  engine().SetStateReporter(
      "examine", [this] { return DumpState(); }, this);
}

void ExamineManager::OnDestroy() { engine().RemoveStateReporter("examine"); }

void ExamineManager::RefreshKeys() {
  const InputController* bindings = scripts_ ? scripts_->m_InputController.get() : nullptr;
  if (!bindings || !bindings->HasInputs()) return;
  useKey = bindings->GetInput(binding::Use);
  grabKey = bindings->GetInput(binding::Pickup);
  readKey = bindings->GetInput(binding::Read);
  rotateKey = bindings->GetInput(binding::Fire);
}

void ExamineManager::Update() {
  if (gameManager_ && gameManager_->isPaused) return;
  RefreshKeys();
  // Both components listen to the Pickup key, so an object already carried by the drag must keep a
  // press from starting a look.
  otherHeld = drag_ && drag_->CheckHold();
  const float dt = time().deltaTime();
  if (antiSpam && (antiSpamLeft_ -= dt) <= 0.0f) antiSpam = false;
  const lb::Input& input = engine().Get<lb::Input>();

  // One press flips isExaminig once, as isPressed stays set until the key is seen up.
  // StartAntiSpam runs at both ends of a look and makes this whole block wait, so a quick second
  // press is ignored.
  if (objectRaycast && examinedItem && !antiSpam) {
    if (input.GetKey(grabKey) && !isPressed && !otherHeld) {
      isPressed = true;
      isExaminig = !isExaminig;
    } else if (isPressed && !input.GetKey(grabKey)) {
      isPressed = false;
    }
  }
  if (isExaminig) {
    if (isObjectHeld) {
      HoldObject();
    } else {
      FirstPhase();
      tryExamine = true;
    }
  } else if (isObjectHeld) {
    DropObject();
  }

  CastRay();
  if (!isObjectHeld || !objectHeld) return;
  if (input.GetKey(rotateKey) && !isReading) Turn();
  if (isPaper) {
    if (input.GetKeyDown(readKey) && !isPressedRead) {
      isPressedRead = true;
      ToggleReading();
    } else if (!input.GetKey(readKey)) {
      isPressedRead = false;
    }
  } else if (examinedItem && examinedItem->isUsable && input.GetKeyDown(useKey)) {
    // Interact needs the object and takeObject clears objectHeld, so the order matters.
    if (scripts_ && scripts_->bl_InteractManager) scripts_->bl_InteractManager->Interact(objectHeld.get());
    takeObject();
  }
}

// During a look the object sits on the examine layer, so a ray that hits it no longer matches.
// tryExamine then keeps objectRaycast and examinedItem from being cleared; Update needs both to
// notice the press that ends the look.
void ExamineManager::CastRay() {
  if (!camera_) camera_ = lb::Camera::main(engine());
  if (!camera_) return;
  const lb::Ray ray = camera_->ViewportPointToRay({0.5f, 0.5f, 0.0f});
  lb::RaycastHit hit;
  const bool hitSomething = engine().Get<lb::PhysicsWorld>().Raycast(ray.origin, ray.direction, hit, PickupRange,
                                                                     CullLayers, lb::QueryTriggerInteraction::Ignore);
  lb::GameObject* target = hitSomething ? hit.gameObject() : nullptr;
  if (target && target->layer() == interactLayer_ &&
      (target->CompareTag(TagExamine) || target->CompareTag(TagExaminePaper))) {
    objectRaycast = target;
    examinedItem = target->GetComponent<ExamineItem>();
  } else if (!tryExamine) {
    objectRaycast = nullptr;
    examinedItem = nullptr;
  }
}

// Returns true when a look was ended or started, false when nothing to examine is in view or the
// drag holds something. isExaminig is set along with the look, or the next Update would find it
// false and drop the object.
bool ExamineManager::ToggleExamine() {
  if (isObjectHeld) {
    isExaminig = false;
    DropObject();
    return true;
  }
  CastRay();
  if (!objectRaycast || !examinedItem || otherHeld) return false;
  isExaminig = true;
  FirstPhase();
  tryExamine = true;
  return isObjectHeld;
}

void ExamineManager::StartAntiSpam() {
  antiSpam = true;
  antiSpamLeft_ = spamWaitTime;
}

void ExamineManager::FirstPhase() {
  lb::GameObject* target = objectRaycast.get();
  if (!target || !camera_ || !(target->CompareTag(TagExamine) || target->CompareTag(TagExaminePaper))) return;
  StartAntiSpam();
  objectHeld = target;
  isPaper = target->CompareTag(TagExaminePaper);
  auto* body = target->GetComponent<lb::Rigidbody>();
  if (!body) {
    lb::Log::Error(target->name() + " need Rigidbody Component to pickup");
    return;
  }
  if (ExamineItem* item = examinedItem.get()) {
    if (!isPaper && !item->examineObjectName.empty()) {
      // A name already learned shows at once; otherwise the coroutine waits timeToExamine seconds
      // first.
      if (item->isExamined) {
        if (gameManager_) gameManager_->ShowExamineText(item->ShownName());
      } else {
        ExamineObject(item->examineObjectName);
      }
    }
    distance = item->examineDistance;
    world_sounds::PlayAt(engine(), world_sounds::Find(engine(), item->examineSound), target->transform().position(),
                         0.75f);
  }
  // Saved before the paper is turned below and before HoldObject starts to move the object, since
  // EndView returns it to this pose.
  objectPosition = target->transform().position();
  objectRotation = target->transform().rotation();
  if (UIFloatingItem::instance) UIFloatingItem::instance->SetItemVisible(target, false);
  SetLayers(examineLayer_);
  SetTriggers(true);
  camera_->cullingMask = ExamineMainCamMask;
  if (GameManagerInterface* gm = gameManager_.get()) {
    if (isPaper)
      gm->ShowExamineSprites(readKey, "Read");
    else
      gm->ShowExamineSprites(true, examinedItem && examinedItem->isUsable, true, "Take");
    gm->isOverlapping = true;
    gm->HideSprites(hideType::Interact);
  }
  if (isPaper) {
    const lb::Transform& view = camera_->transform();
    // facing lines the paper up with the view. paperRotation is multiplied on the right, so it
    // turns the paper about its own axes whichever way the player looks; a zero one leaves facing
    // as it is.
    const lb::Quaternion facing = lb::Quaternion::LookRotation(view.forward(), view.up());
    const lb::Vector3 turn = examinedItem ? examinedItem->paperRotation : lb::Vector3{};
    target->transform().SetRotation(facing * lb::Quaternion::Euler(turn.x, turn.y, turn.z));
  }
  if (auto* sway = gameObject().GetComponentInChildren<DelayEffect>()) sway->SetEnabled(false);
  if (scripts_ && scripts_->bl_PlayerFunctions) scripts_->bl_PlayerFunctions->SetEnabled(false);
  if (scripts_) scripts_->SetScriptEnabledGlobal = false;
  if (gameManager_) {
    gameManager_->isExamining = true;
    gameManager_->isExaminingPaper = isPaper;
  }
  // Set near the end, so that after an early return above Update does not treat the object as
  // held.
  isObjectHeld = true;
  state_ = "setup";
}

void ExamineManager::HoldObject() {
  lb::GameObject* held = objectHeld.get();
  if (!held || !camera_) return;
  state_ = isReading ? "reading" : "viewing";
  if (scripts_ && scripts_->bl_InteractManager) scripts_->bl_InteractManager->CrosshairVisible(false);
  if (gameManager_) gameManager_->LockStates(true, true, true, false, 1);
  if (auto* body = held->GetComponent<lb::Rigidbody>()) {
    // Kinematic, so that gravity and collisions do not fight the position set below.
    body->isKinematic = true;
    body->useGravity = false;
    body->collisionDetectionMode = lb::CollisionDetectionMode::Discrete;
  }
  const lb::Transform& view = camera_->transform();
  const lb::Vector3 goal = view.position() + view.forward() * distance;
  // Covers a share of the remaining gap each frame, so the object slows as it arrives: at 0.02
  // seconds per frame the share is 0.2, and a gap of 1 metre becomes 0.8, then 0.64. A frame of
  // 0.1 seconds gives a share of 1 and closes the gap in one step.
  held->transform().SetPosition(lb::Vector3::Lerp(held->transform().position(), goal, time().deltaTime() * 10.0f));
}

// Turns about the camera's axes through the object's position, so HoldObject's placement is not
// disturbed. With the default speed an axis of 0.5 gives 5 degrees.
void ExamineManager::Turn() {
  const lb::Input& input = engine().Get<lb::Input>();
  const float x = BeyondDeadzone(input.GetAxis(lb::Input::MouseX), rotationDeadzone);
  const float y = BeyondDeadzone(input.GetAxis(lb::Input::MouseY), rotationDeadzone);
  const lb::Transform& view = camera_->transform();
  lb::Transform& held = objectHeld->transform();
  held.RotateAround(held.position(), view.up(), -(x * rotateSpeed));
  held.RotateAround(held.position(), view.right(), y * rotateSpeed);
}

void ExamineManager::ToggleReading() {
  if (!isObjectHeld || !isPaper) return;
  isReading = !isReading;
  ShowPaper(isReading);
}

// Text, size and colours are filled in before the panel appears. Closing needs none of them, so
// EndView can call this for a thing that is no paper.
void ExamineManager::ShowPaper(bool show) {
  GameManagerInterface* gm = gameManager_.get();
  if (!gm) return;
  if (lb::Text* text = gm->PaperReadText.get(); text && show && examinedItem) {
    text->text = examinedItem->ShownText();
    text->fontSize = examinedItem->textSize;
    // Old paper read by torchlight: pale ink on a darkened view rather than a bright page.
    text->color = lb::Color(0.86f, 0.82f, 0.72f, 1.0f);
    if (auto* page = gm->PaperTextUI ? gm->PaperTextUI->GetComponent<lb::Image>() : nullptr)
      page->color = lb::Color(0.05f, 0.045f, 0.04f, 0.93f);
  }
  if (lb::GameObject* panel = gm->PaperTextUI.get()) panel->SetActive(show);
}

// Needs objectHeld set. As triggers the colliders do not push things aside on the way to the eye.
// Mesh colliders keep their trigger setting, so for them the ignored collision is what spares the
// player.
void ExamineManager::SetTriggers(bool trigger) {
  std::vector<lb::Collider*> colliders;  // once per look, not per frame
  objectHeld->GetComponentsInChildren(colliders);
  lb::PhysicsWorld& physics = engine().Get<lb::PhysicsWorld>();
  for (lb::Collider* c : colliders) {
    if (!dynamic_cast<lb::MeshCollider*>(c)) c->SetIsTrigger(trigger);
    if (playerCollider_) physics.IgnoreCollision(*c, *playerCollider_, trigger);
  }
}

void ExamineManager::SetLayers(int layer) {
  // A negative index leaves the object on the layer it has.
  if (layer < 0 || !objectHeld) return;
  std::vector<lb::Transform*> parts;
  objectHeld->GetComponentsInChildren(parts);
  for (lb::Transform* t : parts) t->gameObject().SetLayer(layer);
}

// Both ends of a look: the object back on its layer, solid, the player free again.
void ExamineManager::EndView(bool putBack) {
  // Stops a name still waiting in ShowNameAfter: a look closed after half of the 1 second leaves
  // the item unexamined, and the next look waits in full again.
  StopAllCoroutines();
  lb::GameObject* held = objectHeld.get();
  // If the object is gone, the steps on it are skipped and the player still gets the controls
  // back.
  if (held) {
    if (UIFloatingItem::instance) UIFloatingItem::instance->SetItemVisible(held, true);
    SetLayers(interactLayer_);
    SetTriggers(false);
  }
  distance = 0.0f;
  if (camera_) camera_->cullingMask = defaultMainCamMask_;
  if (scripts_ && scripts_->bl_PlayerFunctions) scripts_->bl_PlayerFunctions->SetEnabled(true);
  if (GameManagerInterface* gm = gameManager_.get()) {
    gm->isOverlapping = false;
    gm->isExamining = gm->isExaminingPaper = false;
    gm->HideSprites(hideType::Examine);
    gm->HideHint();
  }
  isReading = false;
  ShowPaper(false);
  if (scripts_ && scripts_->bl_InteractManager) scripts_->bl_InteractManager->CrosshairVisible(true);
  if (gameManager_) gameManager_->LockStates(false, true, true, false, 1);
  if (held && putBack) {
    held->transform().SetPositionAndRotation(objectPosition, objectRotation);
    if (auto* body = held->GetComponent<lb::Rigidbody>()) {
      // A paper lies where it was put; a thing rests under gravity again.
      body->isKinematic = isPaper;
      body->useGravity = !isPaper;
      body->velocity = lb::Vector3::zero();
      body->angularVelocity = lb::Vector3::zero();
    }
  }
  // Cleared after the pose and body are restored, since that step still reads isPaper. With
  // isExaminig false, the next Update does not start the look again.
  examinedItem = nullptr;
  objectHeld = nullptr;
  objectRaycast = nullptr;
  isExaminig = isObjectHeld = tryExamine = isPaper = false;
  if (auto* sway = gameObject().GetComponentInChildren<DelayEffect>()) sway->SetEnabled(true);
  if (scripts_) scripts_->SetScriptEnabledGlobal = true;
  StartAntiSpam();
  state_ = "idle";
}

void ExamineManager::DropObject() { EndView(true); }

void ExamineManager::takeObject() {
  // When the interaction refused it (no room in the bag) the view still closes; the object is not
  // put back, so it lies where the look left it until it is looked at again.
  EndView(false);
  if (UIFloatingItem::instance) UIFloatingItem::instance->isVisible = true;
}

void ExamineManager::ExamineObject(const std::string& ExamineName) {
  StartCoroutine(ShowNameAfter(ExamineName, timeToExamine));
}

// name is taken by value because the coroutine outlives the call that started it; a reference
// could point to a string that is gone after the wait.
lb::Routine ExamineManager::ShowNameAfter(std::string name, float seconds) {
  co_await lb::WaitForSeconds{seconds};
  std::string shown = name;
  // Marks the items that share this name, so that another of them shows it without the wait. With
  // no match the plain name is shown; with several, the last one's ShownName.
  for (ExamineItem* item : engine().FindObjectsOfType<ExamineItem>()) {
    if (item->examineObjectName != name) continue;
    shown = item->ShownName();
    item->isExamined = true;
  }
  if (gameManager_) gameManager_->ShowExamineText(shown);
}

lb::Json ExamineManager::DumpState() const {
  lb::Json j = lb::Json::object();
  j["object"] = objectHeld ? lb::Json(objectHeld->name()) : lb::Json(nullptr);
  j["target"] = objectRaycast ? lb::Json(objectRaycast->name()) : lb::Json(nullptr);
  j["state"] = state_;
  j["paper"] = isPaper;
  j["paperOpen"] = isReading;
  // Written only while an object is held, as objectPosition otherwise still has the value of an
  // earlier look.
  if (objectHeld) {
    const lb::Vector3 p = objectHeld->transform().position();
    j["position"] = lb::Json::array({p.x, p.y, p.z});
    j["cameFrom"] = lb::Json::array({objectPosition.x, objectPosition.y, objectPosition.z});
  }
  return j;
}
