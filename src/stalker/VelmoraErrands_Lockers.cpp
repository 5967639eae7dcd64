// VelmoraErrands: the lockers. She checks the locker she believes the player hides in (peering
// first, opening it once he has hidden in that room too often), and hides in a locker herself to
// guard a key or the power switch, bursting out when the player comes near.
#include <string>

#include "building/AIInteractibleObject.h"
#include "building/AIRoom.h"
#include "interfaces/PlayerInterface.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavMeshAgent.h"
#include "stalker/VelmoraAI.h"
#include "stalker/VelmoraController.h"
#include "stalker/VelmoraErrands.h"

namespace {
constexpr int kPeekFoundChanceOutOfTen = 2;  // per step, standing in a locker of a room hidden in too often
}

// Runs in phases told apart by isInteracting and waitingOpenDoor: she walks up, works the locker
// once, waits for its door, then judges what is inside. Each phase returns early, so a step
// handles one of them.
void VelmoraErrands::LockerCheckUpState(VelmoraController& she) {
  AIInteractibleObject* locker = she.playerInteractedDoor.get();
  if (!locker) {
    EndUse(she, "the locker is gone");
    return;
  }
  PlayerInterface* player = she.playerChar.get();
  const float dt = time().deltaTime();
  if (!she.isInteracting && !Arrived(she)) {
    DoorProbe(she);
    return;
  }
  if (player && player->isInLocker) she.RotateTowardsObject(player->transform().position());
  if (waitingOpenDoor > 0.0f) {
    waitingOpenDoor = std::max(0.0f, waitingOpenDoor - dt);
    return;
  }
  if (!she.isInteracting) {
    she.isInteracting = true;
    if (she.anim) she.anim->SetTrigger("Interact");
    Work(*locker, false);
    ++lockersOpened;
    waitingOpenDoor = kLockerOpenWait;
    she.doorOpenCoolDown = kSwitchUse;
    she.StopAgent(true);
    return;
  }
  // When the locker is empty she starts a dialogue that leads back into this state. The
  // dialogueThen test keeps her from giving the same verdict again, so the next pass falls through
  // to the countdown below.
  if (she.dialogueThen() != AIState::LockerCheckUp && locker->IsDynamicObjectOpen()) {
    // Hiding in some locker is not enough: if the player sits in a neighbouring one, this one
    // counts as empty.
    const bool inThisOne = player && player->isInLocker && player->currentLocker.get() == locker;
    if (inThisOne) {
      if (!she.isAttacking) she.playerAgent->isStopped = false;
      she.isInteracting = false;
      she.doorOpenCoolDown = 0.0f;
      she.voice->Play(VelmoraLine::FoundYou, false);
      const AIRoom* room = locker->room.get();
      const bool often = room && room->numberOfTimeHiddenHere > kHidesBeforeOpening;
      she.StartDialogue(AIState::FoundYou, often ? "checked the locker the player hid in three times"
                                                 : "opened the locker the player hid in");
    } else {
      she.StartDialogue(AIState::LockerCheckUp, "the locker was empty");
      she.voice->Play(VelmoraLine::NotHere, false);
    }
    return;
  }
  if (UseCountdownOver(she, dt)) EndUse(she, "left the open locker");
}

// Beside the locker she waits a moment before she decides what to do about it.
void VelmoraErrands::EnterAroundLocker(VelmoraController& /*she*/) {
  waitForLookAroundLocker = kAroundLockerWait;
  aroundLockerTimer = 0.0f;
}

// Picks between opening, ignoring and peering by how often the room has been hidden in. Above
// kHidesBeforeOpening she opens the locker; at 0 she walks off on one roll in two; otherwise she
// peers. HiddenHere is called for the last two outcomes, not for opening.
void VelmoraErrands::AroundLockerState(VelmoraController& she) {
  if (she.PlayerFoundDetection()) return;
  lockerTarget_ = nullptr;
  lockerGoal_ = she.wayPointChosenLocation;
  PlayerInterface* player = she.playerChar.get();
  if (!player) return;
  if (!player->isInLocker) {
    // He left the locker unseen (or was never in it): she goes on to it and waits beside it a
    // while, then searches again.
    aroundLockerTimer += time().deltaTime();
    if (aroundLockerTimer > kAroundLockerGiveUp) {
      she.ChangeState(AIState::Searching, "nobody in the locker after all");
      return;
    }
  } else {
    // Only unbroken time outside a locker counts towards giving up; stepping back into one starts
    // the count afresh.
    aroundLockerTimer = 0.0f;
  }
  if (!Arrived(she)) {
    DoorProbe(she);
    return;
  }
  if (!player->isInLocker) return;
  // This wait runs down only while she has arrived and the player is in a locker. The step that
  // uses it up goes straight on to the decision.
  if (waitForLookAroundLocker > 0.0f) {
    waitForLookAroundLocker = std::max(0.0f, waitForLookAroundLocker - time().deltaTime());
    if (waitForLookAroundLocker > 0.0f) return;
  }
  AIInteractibleObject* locker = player->currentLocker.get();
  AIRoom* room = player->currentRoom ? player->currentRoom.get() : (locker ? locker->room.get() : nullptr);
  if (!locker || !room) {
    she.ChangeState(AIState::Searching, "lost the locker the player hid in");
    return;
  }
  if (room->numberOfTimeHiddenHere > kHidesBeforeOpening) {
    RunLockUpCheckUp(she, *locker);
    return;
  }
  if (room->numberOfTimeHiddenHere < 1 && engine().random().Range(0, 2) == 0) {
    room->HiddenHere();
    she.ChangeState(AIState::Searching, "left the locker alone");
    return;
  }
  room->HiddenHere();
  if (locker->pointsOfInteraction.empty() || !locker->pointsOfInteraction[0]) {
    lb::Log::Error("VelmoraErrands: locker " + locker->gameObject().name() + " has no front spot");
    she.ChangeState(AIState::Searching, "could not peer into the locker");
    return;
  }
  she.ChangeState(AIState::LookInsideLocker, "peers into the locker the player hid in");
  // The peeking time set here does not run until she reaches the front spot, since
  // LookInsideLockerState returns before its countdown while she is walking.
  waitForLookingInsideLocker = kLookInsideWait;
  lookingLocker_ = false;
  she.PatrolToDestination(locker->pointsOfInteraction[0]->transform().position());
}

// Each way out of the peek clears both the LookingLocker animator flag and lookingLocker_. An exit
// added here has to do the same, or the animator flag stays set after she has moved on.
void VelmoraErrands::LookInsideLockerState(VelmoraController& she) {
  if (she.PlayerFoundDetection()) {
    if (she.anim) she.anim->SetBool("LookingLocker", false);
    lookingLocker_ = false;
    return;
  }
  if (!Arrived(she)) return;
  const float dt = time().deltaTime();
  PlayerInterface* player = she.playerChar.get();
  waitForLookingInsideLocker -= dt;
  if (!lookingLocker_) {
    lookingLocker_ = true;
    she.voice->Play(VelmoraLine::DontHide, false);
    if (she.anim) she.anim->SetBool("LookingLocker", true);
    she.StopAgent(true);
    if (player && player->isInLocker && player->currentLocker)
      she.RotateTowardsObjectForward(player->currentLocker->transform().forward());
  }
  AIInteractibleObject* locker = player && player->isInLocker ? player->currentLocker.get() : nullptr;
  const AIRoom* room = locker ? locker->room.get() : nullptr;
  // AroundLockerState peers at or below the limit and calls HiddenHere first, so when both read
  // the same room the roll is open only if the count has passed the limit since that choice. The
  // roll repeats every step: at 2 in 10, three steps already find him with a chance of 1 - 0.8^3,
  // about 49 percent.
  if (locker && player->state == 0 && room && room->numberOfTimeHiddenHere > kHidesBeforeOpening &&
      engine().random().Range(0, 10) < kPeekFoundChanceOutOfTen) {
    she.voice->Play(VelmoraLine::FoundYou, true);
    if (she.anim) she.anim->SetBool("LookingLocker", false);
    lookingLocker_ = false;
    she.lockerToCheck = locker;
    RunLockUpCheckUp(she, *locker);
    return;
  }
  if (waitForLookingInsideLocker > 0.0f) return;
  waitForLookingInsideLocker = 0.0f;
  if (!she.lockerToCheck) she.timeBeforeRecheckingTheLocker = kRecheckDelay;
  if (she.anim) she.anim->SetBool("LookingLocker", false);
  lookingLocker_ = false;
  she.ChangeState(AIState::Searching, "saw nothing in the locker");
}

// She walks to the locker, then waits for a trigger: the player looks at her while it is open, he
// nears the guarded key, or he nears the power switch in the storage room. Each has to last until
// waitForTheLockerToOpen passes kBurstOutDelay before she acts.
void VelmoraErrands::HideInsideLockerState(VelmoraController& she) {
  AIInteractibleObject* locker = currentLockerForHide.get();
  if (!locker) {
    she.ChangeState(AIState::Searching, "no locker to hide in");
    return;
  }
  // The lurk's clock runs from the moment she set off for the locker.
  if (LurkGivenUp(she)) {
    // LurkGivenUp has already changed the state, so all that is left is to open a shut locker she
    // stands in and forget it.
    if (!locker->IsDynamicObjectOpen() && Arrived(she)) Work(*locker, false);  // she steps out
    currentLockerForHide = nullptr;
    return;
  }
  if (!Arrived(she)) {
    // Cleared on the way, so the delay before she bursts out starts at zero on arrival. Nothing
    // else in this function clears it: a trigger that lapses and returns carries on from the time
    // already summed.
    waitForTheLockerToOpen = 0.0f;
    return;
  }
  const float dt = time().deltaTime();
  she.playerAgent->isStopped = true;
  if (!locker->pointsOfInteraction.empty() && locker->pointsOfInteraction[0])
    she.RotateTowardsObject(locker->pointsOfInteraction[0]->transform().position());
  VelmoraAI& ai = *she.aI;
  PlayerInterface* player = she.playerChar.get();
  if (!player) return;
  const lb::Vector3 playerAt = player->transform().position();
  AIRoom* herRoom = FloorRoom(she);
  const bool playerHere = PlayerInRoom(she, herRoom);
  bool burst = false;
  // Being looked at is tested first, so while he looks at a shut locker nothing happens and the
  // guard tests are not tried in that step.
  if (ai.playerLookingAt()) {
    burst = locker->IsDynamicObjectOpen();
  } else if (guardKey && playerHere &&
             lb::Vector3::Distance(playerAt, guardKey->transform().position()) < kGuardRange) {
    if (!locker->IsDynamicObjectOpen()) Work(*locker, false);
    burst = true;
  } else if (herRoom && herRoom->roomName == "Storage" && playerHere && PowerSwitch() &&
             lb::Vector3::Distance(playerAt, PowerSwitch()->transform().position()) < kPowerSwitchGuard) {
    if (!locker->IsDynamicObjectOpen()) Work(*locker, false);
    if (waitForTheLockerToOpen <= kBurstOutDelay) {
      waitForTheLockerToOpen += dt;
      return;
    }
    if (ai.playerLookingAt()) {
      she.voice->Play(VelmoraLine::RandomLaugh, false);
      GoForPlayer(she, AIState::Attacking, "was waiting in the dark storage room");
    } else {
      currentLockerForHide = nullptr;
      she.ScarePlayer("crept out of a storage locker behind the player");
    }
    return;
  }
  if (!burst) return;
  if (waitForTheLockerToOpen <= kBurstOutDelay) {
    waitForTheLockerToOpen += dt;
    return;
  }
  she.voice->Play(VelmoraLine::RandomLaugh, false);
  const bool guarding = guardKey.get() != nullptr;
  GoForPlayer(she, AIState::Attacking, guarding ? "burst out of the locker guarding the key" : "burst out of a locker");
  guardKey = nullptr;
}
