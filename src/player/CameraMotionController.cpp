/*
 * Runs the capture and death sequences as coroutines that set follow flags, while LateUpdate reads
 * those flags and pins the camera to the matching spot or to her hand. One handle, sequence_, is
 * shared, so starting a sequence stops the one in progress. GlideToHeadDrop is the exception to
 * the flags: it moves the camera itself and holds LateUpdate off through gliding_. Only the fall
 * gives control back to the player; the two death sequences end with the dead panel and leave him
 * held.
 */
#include "player/CameraMotionController.h"

#include <algorithm>

#include "config/GameSettings.h"
#include "interfaces/GameManagerInterface.h"
#include "interfaces/PlayerMessages.h"
#include "interfaces/VelmoraInterface.h"
#include "interfaces/VelmoraLink.h"
#include "interfaces/VelmoraMessages.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Camera.h"
#include "player/MouseLook.h"
#include "player/PlayerAudio.h"
#include "player/PlayerController.h"

namespace {

constexpr const char* kNeckSnapClip = "NeckSnap";
constexpr const char* kFallClip = "DoorShut";  // a body hitting the floor
// Where the head rests under the player root (whose origin is the capsule's centre, 1 m up).
const lb::Vector3 kLyingHead{0.0f, -0.75f, -0.6f};
const lb::Vector3 kDroppedHead{0.3f, -0.9f, 0.2f};
const lb::Vector3 kLyingHeadEuler{-50.0f, 0.0f, 0.0f};    // looking up from the floor
const lb::Vector3 kDroppedHeadEuler{0.0f, 70.0f, 80.0f};  // the head on its side

// Searches depth first, so a match deep under an early child wins over a later direct child. The
// root itself is not tested, and null means no match.
lb::GameObject* FindDescendant(lb::Transform& root, std::string_view name) {
  for (lb::Transform* child : root.children()) {
    if (child->gameObject().name() == name) return &child->gameObject();
    if (lb::GameObject* found = FindDescendant(*child, name)) return found;
  }
  return nullptr;
}

lb::GameObject* Spot(lb::Engine& engine, const char* name, lb::Transform& parent, const lb::Vector3& at,
                     const lb::Vector3& euler) {
  lb::GameObject* g = engine.CreateGameObject(name, &parent);
  g->transform().SetLocalPosition(at);
  g->transform().SetLocalRotation(lb::Quaternion::Euler(euler));
  return g;
}

}  // namespace

void CameraMotionController::Reflect(lb::ComponentTypeBuilder<CameraMotionController>& b) {
  b.Message(player_msg::PlayFallDown, &CameraMotionController::PlayFallDown);
  b.Message(player_msg::PlayNeckBreakAnimation, &CameraMotionController::PlayNeckBreakAnimation);
  b.Message(player_msg::PlayFinalDeathAnimation, &CameraMotionController::PlayFinalDeathAnimation);
  b.Message(player_msg::CameraShake, &CameraMotionController::CameraShake);
}

void CameraMotionController::Awake() {
  if (!mouseLook) mouseLook = gameObject().GetComponent<MouseLook>();
  lb::Transform* root = &transform();
  while (root->parent()) root = root->parent();
  if (!playerController) playerController = root->gameObject().GetComponent<PlayerController>();
  if (!source) source = root->gameObject().GetComponent<lb::AudioSource>();
  // Both spots hang from the topmost parent rather than the camera rig, so they move with the body
  // and are unaffected by the view's own rotation.
  if (!headPosAttachment) headPosAttachment = Spot(engine(), "HeadPosAttachment", *root, kLyingHead, kLyingHeadEuler);
  if (!headDropPoint) headDropPoint = Spot(engine(), "HeadDropPoint", *root, kDroppedHead, kDroppedHeadEuler);
  if (!shakePivot) shakePivot = FindDescendant(transform(), "FallEffect");
}

lb::Camera* CameraMotionController::Camera() const { return gameObject().GetComponentInChildren<lb::Camera>(true); }

lb::GameObject* CameraMotionController::StalkerHand() const {
  lb::GameObject* her = VelmoraLink::Object();
  return her ? FindDescendant(her->transform(), "RightHand") : nullptr;
}

// Switches the look, the controls and the character controller together. Each part may be absent;
// the look is switched even when there is no player controller.
void CameraMotionController::SetPlayerHeld(bool held) {
  if (mouseLook) mouseLook->SetEnabled(!held);
  if (!playerController) return;
  playerController->controllable = !held;
  if (playerController->controller) playerController->controller->SetEnabled(!held);
}

void CameraMotionController::ShowDeadPanel() const {
  if (GameManagerInterface::instance) GameManagerInterface::instance->ShowDeadPanel();
}

// ---------------------------------------------------------------- per frame

void CameraMotionController::LateUpdate() {
  lb::Camera* cam = Camera();
  // During a glide the coroutine writes the pose, and following a target here would overwrite it.
  if (!cam || gliding_) return;
  const lb::GameObject* target = nullptr;
  // The order sets the priority: the drop point once the head lies there, then her hand, then the
  // fallen head's spot. If the chosen target is missing, the camera stays where it is.
  if (isFollowingObject && layingDown)
    target = headDropPoint.get();
  else if (isFollowingObject)
    target = StalkerHand();
  else if (isFollowingPlayerHead)
    target = headPosAttachment.get();
  if (!target) return;
  cam->transform().SetPositionAndRotation(target->transform().position(), target->transform().rotation());
}

// ---------------------------------------------------------------- sequences

void CameraMotionController::PlayFallDown() {
  ++fallsPlayed;
  StopCoroutine(sequence_);
  sequence_ = StartCoroutine(FallSequence());
}

void CameraMotionController::PlayNeckBreakAnimation() {
  ++neckBreaksPlayed;
  StopCoroutine(sequence_);
  sequence_ = StartCoroutine(NeckBreakSequence());
}

void CameraMotionController::PlayFinalDeathAnimation() {
  ++finalDeathsPlayed;
  StopCoroutine(sequence_);
  sequence_ = StartCoroutine(FinalDeathSequence());
}

void CameraMotionController::CameraShake() {
  // Leaving here also skips the count and the random draws, so a suppressed shake uses none of the
  // engine's random numbers.
  if (cvar_reduced_scares.value() || !shakePivot) return;
  ++shakes;
  auto& random = engine().random();
  const lb::Vector3 kick{random.Range(-kShakeDegrees, kShakeDegrees), random.Range(-kShakeDegrees, kShakeDegrees),
                         random.Range(-kShakeDegrees, kShakeDegrees) * 0.5f};
  // The kick is applied on top of the current rotation, so hits in quick succession add up. Pitch
  // and yaw reach 4 degrees either way, roll only 2.
  shakePivot->transform().SetLocalRotation(shakePivot->transform().localRotation() * lb::Quaternion::Euler(kick));
}

lb::Routine CameraMotionController::FallSequence() {
  lb::Camera* cam = Camera();
  // The local pose is saved before following begins, because LateUpdate then overwrites it in
  // world space; step 5 puts it back.
  const lb::Vector3 camAt = cam ? cam->transform().localPosition() : lb::Vector3{};
  const lb::Quaternion camRot = cam ? cam->transform().localRotation() : lb::Quaternion::identity();
  // 1. Face her: the look resets, the body turns towards her.
  if (lb::GameObject* her = VelmoraLink::Object(); her && playerController) {
    // The rotation is cleared on both the transform and the look component, so the view lines up
    // with the body when it turns to her.
    if (mouseLook) {
      mouseLook->transform().SetLocalRotation(lb::Quaternion::identity());
      mouseLook->SetRotation({0.0f, 0.0f});
    }
    playerController->transform().SetRotation(playerController->RotateTowardsVelmora(her->transform().position()));
  }
  co_await lb::WaitForSeconds{0.25f};
  // 2. Down on the floor.
  SetPlayerHeld(true);
  isFollowingPlayerHead = true;
  co_await lb::WaitForSeconds{0.4f};
  // 3. The thud; longer on the floor while she takes the key he dropped.
  PlayerAudio::PlayOneShot(source.get(), kFallClip, 1.0f);
  const VelmoraInterface* she = VelmoraLink::Face();
  // The errand is checked once, at the thud. A plain fall lasts about 2.65 seconds in all (0.25 +
  // 0.4 + 0.6 + 1.4), one with the key theft about 7.05.
  co_await lb::WaitForSeconds{she && she->IsOnErrand() ? kStealKeySeconds : kFallDownSeconds};
  // 4. Getting up.
  co_await lb::WaitForSeconds{1.4f};
  // 5. On his feet again, unless he died down there.
  isFollowingPlayerHead = false;
  // The follow flag has to be off by now, or the next LateUpdate would pull the camera back to the
  // floor.
  if (cam) {
    cam->transform().SetLocalPosition(camAt);
    cam->transform().SetLocalRotation(camRot);
  }
  if (playerController) {
    playerController->fellDown = false;
    // fellDown is cleared either way, but a player whose health ran out stays held.
    if (playerController->GetHealth() > 0.0f) SetPlayerHeld(false);
  }
  sequence_ = {};
}

// The snap comes 2.2 seconds in, while the view rides on her hand; the glide starts 1.25 seconds
// later.
lb::Routine CameraMotionController::NeckBreakSequence() {
  bodyDisabled = true;
  if (lb::GameObject* her = VelmoraLink::Object()) her->SendMessage(stalker_msg::PlayKillThreat);
  co_await lb::WaitForSeconds{0.2f};
  SetPlayerHeld(true);
  isFollowingObject = true;
  co_await lb::WaitForSeconds{2.0f};
  PlayerAudio::PlayOneShot(source.get(), kNeckSnapClip, 1.0f);
  co_await lb::WaitForSeconds{1.25f};
  isFollowingObject = false;
  co_await GlideToHeadDrop();
  isFollowingObject = true;  // with layingDown: held at the drop point
  co_await lb::WaitForSeconds{0.1f};
  // She is looked up again rather than kept from the start, since she may have gone during the
  // waits.
  if (lb::GameObject* her = VelmoraLink::Object()) her->SendMessage(stalker_msg::PlayRandomLaughForce);
  co_await lb::WaitForSeconds{1.0f};
  ShowDeadPanel();
  sequence_ = {};
}

// From the camera's pose to the drop point, a blend whose factor grows by each physics step, so
// it takes about a second at any physics rate.
lb::Routine CameraMotionController::GlideToHeadDrop() {
  lb::Camera* cam = Camera();
  if (!cam || !headDropPoint) co_return;
  gliding_ = true;
  // The start pose is fixed but the target is read at each step, so the blend is linear and still
  // lands on a drop point that moves. At 0.02 seconds per step it takes about 50 steps.
  const lb::Vector3 fromAt = cam->transform().position();
  const lb::Quaternion fromRot = cam->transform().rotation();
  float t = 0.0f;
  while (t < 1.0f) {
    co_await lb::WaitForPhysicsStep{};
    t = std::min(1.0f, t + time().fixedDeltaTime);
    const lb::Transform& to = headDropPoint->transform();
    cam->transform().SetPositionAndRotation(lb::Vector3::Lerp(fromAt, to.position(), t),
                                            lb::Quaternion::Slerp(fromRot, to.rotation(), t));
  }
  // From here on LateUpdate prefers the drop point to her hand, so the caller can turn following
  // back on without the view jumping to her.
  layingDown = true;
  gliding_ = false;
}

lb::Routine CameraMotionController::FinalDeathSequence() {
  bodyDisabled = true;
  SetPlayerHeld(true);
  // A stopped fall or neck break may have left either flag set.
  isFollowingObject = false;
  isFollowingPlayerHead = false;
  co_await GlideToHeadDrop();
  isFollowingObject = true;
  // The glide has already used about one second, so the panel appears roughly kFinalDeathSeconds
  // after the start.
  co_await lb::WaitForSeconds{kFinalDeathSeconds - 1.0f};
  ShowDeadPanel();
  sequence_ = {};
}
