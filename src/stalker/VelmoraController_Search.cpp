// VelmoraController: the Searching and Investigating handlers — the sight check and the noise
// check while she walks from waypoint to waypoint, the wait and look-around at each waypoint,
// and the give-up of a waypoint she cannot get closer to.
#include <algorithm>
#include <array>

#include "building/AIInteractibleObject.h"
#include "building/AIRoom.h"
#include "building/AIRoomManager.h"
#include "building/CustomTag.h"
#include "building/Waypoint.h"
#include "interfaces/PlayerInterface.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavMeshAgent.h"
#include "stalker/VelmoraAI.h"
#include "stalker/VelmoraController.h"
#include "stalker/VelmoraLookAt.h"

namespace {
constexpr std::array<float, 4> kWaypointWaits = {0.0f, 2.0f, 4.0f, 6.0f};  // seconds
constexpr float kRoomWaypointWait = 4.0f;
constexpr float kLookAroundSpacing = 2.5f;  // seconds between glances at most once
constexpr float kLookAroundMinWait = 2.0f;  // glances only while this much wait remains
constexpr float kNoiseRunAfter = 1.0f;      // seconds of noise before she runs
constexpr float kNoiseFollowFrom = 0.2f;    // seconds of noise between which she follows the sound
constexpr const char* kLookTriggers[] = {"LookLeft", "LookRight", "LookBehind"};
constexpr const char* kStorageRoom = "Storage";
}  // namespace

// The order of these checks matters: rage first, then the power errand, and both end the step
// before any sensing. The sight check does not end the step, so PathCompleted below is asked about
// whatever destination that check has just set.
void VelmoraController::SearchingState() {
  if (mood->IsEnraged()) {
    chase->EnrageVelmora(*this);
    return;
  }
  // The errand begins only while the last floor tag is missing or belongs to no room. If the
  // storage room or its waypoint cannot be found, the step goes on as an ordinary search.
  if (mood->CanGoToPowerRoom() && !(lastFloorTag && lastFloorTag->room)) {
    AIRoom* storage = AIRoomManager::instance ? AIRoomManager::instance->FindRoom(kStorageRoom) : nullptr;
    if (storage && storage->roomPoint) {
      slowDownType = SlowDownType::PowerShutDown;
      hideRoom = storage;
      MoveToCertainLocation(storage->roomPoint->transform().position());
      return;
    }
    lb::Log::Error("VelmoraController: the power errand needs the storage room and its waypoint");
  }
  const float dt = time().deltaTime();
  timeBeforeRecheckingTheLocker = std::max(0.0f, timeBeforeRecheckingTheLocker - dt);
  // Cleared before the sight check, so that a reaction to seeing him in this same step can set it
  // again.
  playerKnows = false;
  SightCheckWhileSearching();
  if (PathCompleted()) {
    // Restarts the stuck watch while she stands at a waypoint. Otherwise her waiting time would
    // count as walking without progress once she sets off again.
    stuckAnchor_ = transform().position();
    stuckTimer_ = 0.0f;
    ArrivedAtWaypoint(dt);
  } else {
    // A give-up has already chosen the next waypoint or dropped the path, so the door, noise and
    // locker checks are left for the next step.
    if (GiveUpUnreachableWaypoint(dt)) return;
    OnTheWay(aI->PlayerAttactAI());
  }
}

void VelmoraController::SightCheckWhileSearching() {
  if (!SeesPlayer()) return;
  CheckIfPlayerInLocker();
  isLookingAround = false;
  DisablePendingAnimations();
  ReactToSightByDistance(aI->GetPlayerDistance(), true);
}

// Runs every step while her path is complete. A timer of exactly 0 on entry means a new arrival: a
// wait is drawn and the waypoint is counted. Later steps run the wait down, and the step that
// reaches 0 chooses the next waypoint. A drawn wait of 0 does all of this in a single step,
// without a look-around.
void VelmoraController::ArrivedAtWaypoint(float dt) {
  auto& random = engine().random();
  if (nextWaypointMoveTimer == 0.0f) {
    nextWaypointMoveTimer =
        kWaypointWaits[static_cast<size_t>(random.Range(0, static_cast<int>(kWaypointWaits.size())))];
    if (Waypoint* w = prevWaypoint.get()) {
      lastWaypoint = &w->gameObject();
      ++waypointArrivals;
      // A room waypoint replaces the drawn wait with the fixed one, so she never passes straight
      // through it. At other waypoints the line is asked for on each return to a visited point,
      // and otherwise for draws 0 and 1 out of 0 to 9, one time in five.
      if (w->wayPointType == WayPointType::Room) {
        if (w->room) w->room->isVisitedRoom = true;
        w->pointVisitedBefore = true;
        nextWaypointMoveTimer = kRoomWaypointWait;
        voice->Play(VelmoraLine::DontHide, false);
      } else if (w->pointVisitedBefore || random.Range(0, 10) < 2) {
        voice->Play(VelmoraLine::DontHide, false);
      }
    }
  }
  // Taken before the countdown, so the step in which the wait runs out still counts as waiting for
  // the noise check at the end.
  const bool waiting = nextWaypointMoveTimer > 0.0f;
  if (waiting) {
    if (lookAtIK) lookAtIK->ikActive = true;
    // With a 6 s wait and a spacing counter already above 2.5 s, she glances at 6 s remaining and
    // again at about 3.5 s. The next would fall at about 1 s, below the minimum, so it is skipped.
    if (nextWaypointMoveTimer >= kLookAroundMinWait && delayBetweenLooking > kLookAroundSpacing) {
      delayBetweenLooking = 0.0f;
      if (lookAtAnim) lookAtAnim->SetTrigger(kLookTriggers[random.Range(0, 3)]);
    }
    delayBetweenLooking += dt;
    // The clamp is what makes the tests against exactly 0 work: with 0.01 s left and a step of
    // 0.016 s the timer becomes 0, not -0.006.
    nextWaypointMoveTimer = std::max(0.0f, nextWaypointMoveTimer - dt);
  } else if (lookAtIK) {
    lookAtIK->ikActive = false;
  }
  // If no waypoint comes back she keeps standing, and the timer left at 0 makes the next step at a
  // completed path draw a new wait.
  if (nextWaypointMoveTimer == 0.0f) {
    prevWaypoint = aI->GetNextPointToSearch();
    if (Waypoint* w = prevWaypoint.get()) {
      wayPointChosenLocation = w->transform().position();
      PatrolToDestination(wayPointChosenLocation);
    }
  }
  // Comes after the choice of the next waypoint, so a sound she follows replaces that destination.
  if (waiting && aI->PlayerAttactAI()) NoiseCheck(dt, true);
}

// One concern per step, in this order: a door in the way, a noise, the player's locker. The noise
// timer is cleared only when none of them ends the step, so a door check in between keeps the
// seconds already gathered.
void VelmoraController::OnTheWay(bool noise) {
  if (AIInteractibleObject* door = aI->DetectDoor()) {
    if (errands->IsDoorCanBeInteracted(*door)) {
      errands->RunDoorCheckUp(*this, *door);
      return;
    }
  }
  if (noise) {
    NoiseCheck(time().deltaTime(), false);
    return;
  }
  if (playerChar && playerChar->isInLocker) {
    if (AIInteractibleObject* locker = lockerToCheck.get(); locker && !locker->IsDynamicObjectOpen()) {
      errands->RunLockUpCheckUp(*this, *locker);
      return;
    }
    AIRoom* room = lastFloorTag ? lastFloorTag->room.get() : nullptr;
    AIInteractibleObject* near = room ? room->GetLockerAtTheGivenPosition(lastPlayerPos) : nullptr;
    // She walks to the second interaction point, so a locker with fewer than two, or with an empty
    // second one, is passed over.
    if (near && near->pointsOfInteraction.size() >= 2 && near->pointsOfInteraction[1]) {
      timeBeforeRecheckingTheLocker = 10.0f;
      ChangeState(AIState::AroundLocker, "the player hid near where he was last seen");
      lastPlayerPos = wayPointChosenLocation = near->pointsOfInteraction[1]->transform().position();
      if (playerAgent) playerAgent->SetDestination(lastPlayerPos);
      return;
    }
  }
  timeBeforeAIStartsToAttract = 0.0f;
}

// The noise time adds up over steps. With steps of 0.25 s, the sums 0.25, 0.5 and 0.75 send her to
// his current position; from 1.25 on she gets running speed but keeps the last destination. While
// she waits at a waypoint, a player inside a locker does not make her run.
void VelmoraController::NoiseCheck(float dt, bool waiting) {
  if (playerChar->run) heardRunAt = time().time;
  timeBeforeAIStartsToAttract += dt;
  isLookingAround = false;
  if (timeBeforeAIStartsToAttract > kNoiseRunAfter && !(waiting && playerChar->isInLocker) && playerAgent)
    playerAgent->speed = runSpeed;
  if (timeBeforeAIStartsToAttract > kNoiseFollowFrom && timeBeforeAIStartsToAttract < kNoiseRunAfter) {
    if (aI->playerLookingAt() && !voice->IsLinePlaying()) voice->Play(VelmoraLine::HeyYou, false);
    if (playerAgent) playerAgent->isStopped = false;
    lastPlayerPos = wayPointChosenLocation = playerChar->transform().position();
    if (playerAgent) playerAgent->SetDestination(lastPlayerPos);
  }
}

// A waypoint she walks towards without getting 0.3 m closer in 3 s (a partial path, a doorway
// blocked by another agent that the agent's own re-plan did not clear) is given up: she chooses
// the next one at once. The search memory keeps the given-up waypoint, so she does not pick it
// straight back.
bool VelmoraController::GiveUpUnreachableWaypoint(float dt) {
  // Time spent stopped or waiting for a path is not a failure to move, so the watch starts over
  // from where she stands.
  if (!playerAgent || playerAgent->pathPending() || playerAgent->isStopped) {
    stuckTimer_ = 0.0f;
    stuckAnchor_ = transform().position();
    return false;
  }
  // Progress is the straight distance from the anchor in any direction, not the distance left to
  // the waypoint. A detour that leads away from the waypoint therefore still counts as moving.
  if (lb::Vector3::Distance(transform().position(), stuckAnchor_) >= kStuckDistance) {
    stuckAnchor_ = transform().position();
    stuckTimer_ = 0.0f;
    return false;
  }
  stuckTimer_ += dt;
  if (stuckTimer_ < kStuckSeconds) return false;
  stuckTimer_ = 0.0f;
  ++stuckGiveUps;
  lb::Log::Info("Velmora: no progress towards her waypoint for 3 s, choosing another");
  // A wait left over here would be taken as the remainder of the next arrival's wait, and that
  // arrival would not be counted.
  nextWaypointMoveTimer = 0.0f;
  prevWaypoint = aI->GetNextPointToSearch();
  if (Waypoint* w = prevWaypoint.get()) {
    wayPointChosenLocation = w->transform().position();
    PatrolToDestination(wayPointChosenLocation);
  } else {
    playerAgent->ResetPath();  // she waits where she stands and draws a new wait next step
  }
  return true;
}

// She stays in this state only as long as she sees him. The first step without sight turns into a
// search that starts at lastPlayerPos, which is also how door alerts and heard noises lead her to
// their spot.
void VelmoraController::InvestigatingState() {
  if (mood->IsEnraged()) {
    chase->EnrageVelmora(*this);
    return;
  }
  if (PlayerFoundDetection()) return;
  ChangeState(AIState::Searching, "lost sight, searching where he was");
  wayPointChosenLocation = lastPlayerPos;
  SetNewDestination(lastPlayerPos);
}

bool VelmoraController::PlayerOnRoomFloor() const {
  const CustomTag* tag = playerChar ? playerChar->GetFloorTag() : nullptr;
  return tag && tag->aiFloorType == AIFloor::Room;
}
