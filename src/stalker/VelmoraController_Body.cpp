// VelmoraController: movement, turning, the floor and path probes, and the animation helpers.
#include <cmath>

#include "building/AIInteractibleObject.h"
#include "building/CustomTag.h"
#include "building/SceneNames.h"
#include "building/StalkPoint.h"
#include "interfaces/PlayerInterface.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "stalker/VelmoraAI.h"
#include "stalker/VelmoraController.h"

namespace {
constexpr float kArrivalSlack = 0.5f;      // metres beyond the agent's stopping distance
constexpr float kStillSqrSpeed = 0.05f;    // (m/s)^2: counts as standing while a path is computed
constexpr float kFloorProbeRadius = 0.2f;  // metres, at her feet
constexpr float kPathProbeLength = 1.2f;   // metres ahead of her chest
}  // namespace

// ---------------------------------------------------------------- movement

void VelmoraController::SetNewDestination(const lb::Vector3& destination) {
  // Without an agent the request is dropped silently; the movement helpers that call this still
  // switch the animator to Moving.
  if (!playerAgent) return;
  // During an attack the new destination is stored but a stopped agent stays stopped, so
  // retargeting in mid-swing does not make her slide off.
  if (!isAttacking) playerAgent->isStopped = false;
  playerAgent->updateRotation = true;
  playerAgent->SetDestination(destination);
}

void VelmoraController::PatrolToDestination(const lb::Vector3& destination) {
  if (playerAgent) playerAgent->speed = patrolSpeed;
  SetNewDestination(destination);
  SetAnimatorState(ActionState::Moving, true);
}

void VelmoraController::RunToDestination(const lb::Vector3& destination) {
  // On the header's defaults this is slower than a patrol: 2.0 m/s against 3.0.
  if (playerAgent) playerAgent->speed = runSpeed;
  SetNewDestination(destination);
  SetAnimatorState(ActionState::Moving, true);
}

void VelmoraController::WalkToDestination(const lb::Vector3& destination) {
  SetNewDestination(destination);
  if (playerAgent) playerAgent->speed = walkSpeed;
  // Walk, run and patrol all set the same animator bools; only the agent's speed tells them apart.
  SetAnimatorState(ActionState::Moving, true);
}

void VelmoraController::MoveToCertainLocation(const lb::Vector3& location) {
  isInteracting = false;
  // Unlike SetNewDestination, this releases the agent even while isAttacking is set.
  if (playerAgent) playerAgent->isStopped = false;
  ChangeState(AIState::MoveToLocation, "errand to a fixed spot");
  // Stored after the state change, so anything ChangeState runs still reads the previous location.
  finalMoveLocation = location;
  RunToDestination(location);
}

bool VelmoraController::HasDestination() const {
  // A pending path counts too, so she is not taken for idle while a fresh request is still being
  // computed.
  return playerAgent && (playerAgent->hasPath() || playerAgent->pathPending());
}

bool VelmoraController::PathCompleted() {
  if (!playerAgent) return false;
  // A stopping distance of 1.0 m gives a reach of 1.5 m, measured straight to the destination,
  // height included, not along the path.
  const float reach = playerAgent->stoppingDistance + kArrivalSlack;
  if (lb::Vector3::Distance(playerAgent->destination(), transform().position()) > reach) return false;
  // Within reach, arrival is put off only while she has a path, another is pending and she moves
  // faster than about 0.22 m/s (the root of 0.05).
  if (playerAgent->hasPath() && playerAgent->pathPending() && playerAgent->velocity().sqrMagnitude() > kStillSqrSpeed)
    return false;
  // Not a pure query: a true result also zeroes the speed fed to the animator.
  speed = 0.0f;
  return true;
}

void VelmoraController::StopAgent(bool stop) {
  if (!playerAgent) return;
  if (stop) {
    // One call takes one braking step. At the default smoothing of 2, a 0.02 s step gives 0.4, so
    // 1 m/s drops to 0.6; from 0.05 s up the clamp stops her at once.
    const float blend = std::min(1.0f, time().deltaTime() * smoothStopAgent * 10.0f);
    playerAgent->SetVelocity(lb::Vector3::Lerp(playerAgent->velocity(), lb::Vector3::zero(), blend));
  }
  playerAgent->isStopped = stop;
  // Runs for StopAgent(false) as well, so a caller that releases her must set the Moving animation
  // afterwards. currentActionState is left as it was.
  DisablePendingAnimations();
  speed = 0.0f;
}

void VelmoraController::RotateTowardsObject(const lb::Vector3& position) {
  lb::Vector3 to = position - transform().position();
  to.y = 0.0f;
  // Closer than 0.1 mm on the flat there is no direction to normalise, so she keeps her facing.
  if (to.sqrMagnitude() < 1e-8f) return;
  transform().SetRotation(lb::Quaternion::LookRotation(to.normalized()));
}

void VelmoraController::RotateTowardsObjectForward(const lb::Vector3& forward) {
  // Faces against the given direction: a forward of (0, 0, 1) turns her to (0, 0, -1), towards an
  // object that faces her.
  lb::Vector3 to = -forward;
  to.y = 0.0f;
  if (to.sqrMagnitude() < 1e-8f) return;
  transform().SetRotation(lb::Quaternion::LookRotation(to.normalized()));
}

void VelmoraController::CheckFloorTile() {
  const lb::Vector3 feet = ground ? ground->transform().position() : transform().position();
  engine().Get<lb::PhysicsWorld>().OverlapSphere(feet, kFloorProbeRadius, overlap_);
  for (lb::Collider* c : overlap_) {
    lb::GameObject& go = c->gameObject();
    if (!go.CompareTag(scene_tag::Floor)) continue;
    // Only spares a component lookup. The last floor in the list that has a CustomTag wins, and
    // with none the previous tag stays.
    if (lastFloorTag && &lastFloorTag->gameObject() == &go) continue;
    if (auto* tag = go.GetComponent<CustomTag>()) lastFloorTag = tag;
  }
}

bool VelmoraController::CheckObjectInPath() const {
  const lb::Vector3 origin = checkObjectsInPath ? checkObjectsInPath->transform().position()
                                                : transform().position() + lb::Vector3::up() * 1.0f;
  lb::RaycastHit hit;
  if (!engine().Get<lb::PhysicsWorld>().Raycast(origin, transform().forward(), hit, kPathProbeLength, detectMask))
    return false;
  lb::GameObject* go = hit.gameObject();
  // True only when the ray's hit is the player; a wall or door ahead gives false, like a clear
  // path.
  return go && go->CompareTag(scene_tag::Player);
}

void VelmoraController::CheckIfPlayerInLocker() {
  // Overwrites lockerToCheck on every call, clearing it when he is outside a locker or there is no
  // player.
  lockerToCheck = playerChar && playerChar->isInLocker ? playerChar->currentLocker.get() : nullptr;
}

// ---------------------------------------------------------------- animation

void VelmoraController::DisablePendingAnimations() {
  if (!anim) return;
  anim->SetBool("isRunning", false);
  anim->SetBool("isWalking", false);
  anim->SetBool("Searching", false);
}

void VelmoraController::SetAnimatorState(ActionState s, bool disableOthers) {
  if (!anim) {
    // The state is still recorded without an animator, so code that reads currentActionState works
    // the same.
    currentActionState = s;
    return;
  }
  // When false, bools of the earlier state stay set beside the new ones.
  if (disableOthers) {
    DisablePendingAnimations();
    anim->SetBool("isStalkingRight", false);
    anim->SetBool("isStalkingLeft", false);
  }
  currentActionState = s;
  switch (s) {
    case ActionState::Idle:
      anim->SetBool("isRunning", false);
      anim->SetBool("isWalking", false);
      // The other cases, and the clearing above, leave this bool alone; here only Idle resets it.
      anim->SetBool("isLookingAround", false);
      break;
    case ActionState::Moving:
      anim->SetBool("isRunning", true);
      anim->SetBool("isWalking", true);
      break;
    case ActionState::Stalking: {
      const bool right =
          aI && aI->chosenStalkPoint && aI->chosenStalkPoint->gameObject().name().find("Right") != std::string::npos;
      anim->SetBool("isStalkingRight", right);
      anim->SetBool("isStalkingLeft", !right);
      break;
    }
    case ActionState::LookingARound:
      anim->SetBool("Searching", true);
      break;
    // Sets no bool of its own; with disableOthers the clearing above is the whole effect.
    case ActionState::Interacting:
      break;
  }
}
