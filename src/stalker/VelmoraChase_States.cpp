// VelmoraChase: the state handlers of the chase, the creep-up, the push, the harassments and
// the ambush. Each runs once per physics step while she is in its state.
#include "building/AIInteractibleObject.h"
#include "building/AIRoom.h"
#include "building/DynamicNodeInterface.h"
#include "building/StalkPoint.h"
#include "interfaces/PlayerInterface.h"
#include "interfaces/PlayerMessages.h"
#include "interfaces/WorldMessages.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavMeshAgent.h"
#include "stalker/VelmoraAI.h"
#include "stalker/VelmoraChase.h"
#include "stalker/VelmoraController.h"
#include "stalker/VelmoraMoodController.h"

namespace {
constexpr float kLoseChaseRange = 10.0f;   // FoundYou gives up farther than this
constexpr float kLoseAttackRange = 12.0f;  // Attacking gives up farther than this
// The harassment checks in FoundYouState and ScarePlayerState need the player farther than this
// from the open main door of the room he shares with her.
constexpr float kHarrassDoorDistance = 10.0f;
constexpr float kBackSpotReach = 0.5f;
constexpr float kBehindAngle = 120.0f;
constexpr float kRunningSpeed = 6.0f;
constexpr float kRunAwayRange = 4.0f;
constexpr float kLockerCrazyRange = 3.0f;
constexpr float kKickRange = 3.0f;           // the player this close to the closed door gets it in the face
constexpr float kSpotsWhenStaredAt = 10.0f;  // on her way to the door she turns on a staring player
constexpr int kKeyDoorsForCalm = 3;
constexpr int kLaughPercent = 5;
}  // namespace

// ---------------------------------------------------------------- common steps

bool VelmoraChase::LockerProbe() {
  VelmoraController& she = *controller;
  // Step() clears lockerToCheck before the state handler runs, so a locker seen here was set
  // during the current step. An open locker or none gives false, and the caller carries on with
  // its own checks.
  AIInteractibleObject* locker = she.lockerToCheck.get();
  if (!locker || locker->IsDynamicObjectOpen()) return false;
  she.errands->RunLockUpCheckUp(she, *locker);
  // True means an errand has taken over. The handlers return at once on it, so that no attack or
  // new destination is laid over the errand in the same step.
  return true;
}

bool VelmoraChase::DoorProbe() {
  VelmoraController& she = *controller;
  AIInteractibleObject* door = ai->DetectDoor();
  if (!door) return false;
  // Remembered before the check below, so playerInteractedDoor can point at this door even when
  // the probe returns false and no errand starts.
  she.playerInteractedDoor = door;
  if (!she.errands->IsDoorCanBeInteracted(*door)) return false;
  she.errands->RunDoorCheckUp(she, *door);
  return true;
}

// Sets what TurnStep() turns her towards in Attacking, FoundYou and RoomChase, and sends her to
// where the player stands now. The destination is a single snapshot; the handlers renew it as he
// moves.
void VelmoraChase::CloseIn() {
  VelmoraController& she = *controller;
  she.attackTarget = she.PlayerObject();
  if (PlayerInterface* p = Player()) she.PatrolToDestination(p->transform().position());
}

void VelmoraChase::AttackStart(std::string_view why) {
  ai->chosenStalkPoint = nullptr;
  // The state changes first because ChangeState() can run the new state's enter step. CloseIn()
  // comes after it, so its target and destination are the ones that stand.
  controller->ChangeState(AIState::Attacking, why);
  CloseIn();
}

void VelmoraChase::ScareFromBehindAgain(std::string_view why) { controller->ChangeState(AIState::ScarePlayer, why); }

// Every creep-up leaves her spot, waits behind him at most kScareSeconds and runs to his back.
void VelmoraChase::EnterScarePlayer(VelmoraController& she) {
  ai->chosenStalkPoint = nullptr;
  scareTimer = kScareSeconds;
  if (PlayerInterface* p = Player(); p && p->backSpot) she.RunToDestination(p->backSpot->transform().position());
}

void VelmoraChase::FaceAwayFromDoor(const AIInteractibleObject& door) {
  if (door.pointsOfInteraction.empty() || !door.pointsOfInteraction[0]) return;
  const lb::Transform& spot = door.pointsOfInteraction[0]->transform();
  // Builds the spot's forward in world space: its local rotation first, then the parent's world
  // rotation. For a spot without a parent the local rotation is already the world one. With a
  // forward of (0,0,1) she ends up facing (0,0,-1).
  lb::Vector3 forward = spot.localRotation() * lb::Vector3::forward();
  if (const lb::Transform* parent = spot.parent()) forward = parent->rotation() * forward;
  controller->RotateTowardsObjectForward(forward);  // faces the opposite of `forward`
}

// ---------------------------------------------------------------- closing in

void VelmoraChase::FoundYouState() {
  VelmoraController& she = *controller;
  // The handlers dereference Player() without a check. They can do so because Step() returns
  // before them when there is no playerChar: PlayerHealth() is then 0.
  PlayerInterface& p = *Player();
  VelmoraMoodController* mood = Mood();
  // Rage comes before everything else, so enemyKnows and inChase are not raised here on a step
  // that ends in an outburst.
  if (mood && mood->IsEnraged()) {
    EnrageVelmora(she);
    return;
  }
  she.enemyKnows = she.inChase = true;
  she.CheckIfPlayerInLocker();
  // A player in the open who has not noticed her is not chased. She harasses him, puts out his
  // light or creeps up, in that order of preference, and each way returns. The code below this
  // block is therefore for a player who knows of her or sits in a locker.
  if (!p.isInLocker && !she.playerKnows) {
    AIRoom* room = p.currentRoom.get();
    if (room && room->lightSwitch) {
      AIRoom* herRoom = HerRoom();
      const AIInteractibleObject* door = MainDoor(room);
      // Needs her in his room, its main door open and the player well away from that door. At 12
      // from the open door she can harass him; at 8 the test fails and the light switch is tried
      // next.
      if (CheckIfCanHarrass(she) && herRoom == room && door && door->IsDynamicObjectOpen() &&
          lb::Vector3::Distance(p.transform().position(), door->transform().position()) > kHarrassDoorDistance) {
        lb::Log::Info("chosen harrass");
        HarrassPlayer(she, herRoom);
        return;
      }
      if (she.errands->IsSwitchCanBeInteracted(room)) {
        she.errands->RunSwitchOffLights(she, *room->lightSwitch);
        return;
      }
    }
    she.ScarePlayer("creeps up on the unaware player");
    return;
  }
  // The roll is repeated on each physics step that gets this far, so the percentage is per step
  // and not per chase.
  if (she.playerKnows && engine().random().Range(0, 100) < kLaughPercent)
    she.voice->Play(VelmoraLine::RandomLaugh, false);
  // Lockers and doors are dealt with before distance is looked at, so an errand wins over a strike
  // even when he is within reach.
  if (LockerProbe() || DoorProbe()) return;
  const float d = PlayerDistance();
  if (d < kCloseAttackRange && PlayerVisible() && she.timeBeforeNextAttack <= 0.0f) {
    // LockerProbe() has just returned false, so no closed locker was waiting to be checked. The
    // flag is raised once and logged once; this handler does not lower it again.
    if (p.isInLocker && !isInstaKill) {
      isInstaKill = true;
      lb::Log::Info("Velmora: caught in an open locker, every hit kills from now on");
    }
    CloseAttack(true);
    return;
  }
  // Giving up does not wait for the attack cooldown, but renewing the destination does. Beyond
  // striking range, at 9.5 she keeps following once the cooldown is over; at 10.5 she leaves for
  // FindingSpot even while it runs.
  if (d > kLoseChaseRange) {
    she.isAttacking = false;
    she.ChangeState(AIState::FindingSpot, "the player got away");
  } else if (she.timeBeforeNextAttack <= 0.0f && she.playerAgent) {
    she.playerAgent->SetDestination(p.transform().position());
  }
}

void VelmoraChase::AttackingState() {
  VelmoraController& she = *controller;
  VelmoraMoodController* mood = Mood();
  if (mood && mood->IsEnraged()) {
    EnrageVelmora(she);
    return;
  }
  she.CheckIfPlayerInLocker();
  if (LockerProbe() || DoorProbe()) return;
  if (PlayerDistance() < kCloseAttackRange && PlayerVisible()) {
    CloseAttack(true);
    return;
  }
  // Here both the pursuit and the giving up wait for the cooldown. A player 13 away is still
  // hunted while timeBeforeNextAttack is above 0, and let go on the first step after it ends.
  if (she.timeBeforeNextAttack <= 0.0f) {
    if (she.playerAgent) she.playerAgent->SetDestination(Player()->transform().position());
    if (PlayerDistance() > kLoseAttackRange) she.ChangeState(AIState::FindingSpot, "the player got away");
  }
}

void VelmoraChase::KillState() {
  VelmoraController& she = *controller;
  // Has neither a rage check nor a range at which she gives up: while this state lasts, the player
  // is followed however far he gets.
  she.CheckIfPlayerInLocker();
  if (LockerProbe() || DoorProbe()) return;
  if (PlayerDistance() < kKillRange && PlayerVisible()) {
    BreakNeck(2.0f);
    return;
  }
  if (!she.playerAgent) return;
  // Written on each step, so a slower speed left behind by another behaviour does not last into
  // this pursuit.
  she.playerAgent->speed = she.runSpeed;
  she.playerAgent->SetDestination(Player()->transform().position());
}

// ---------------------------------------------------------------- the creep-up

void VelmoraChase::ScarePlayerState() {
  VelmoraController& she = *controller;
  PlayerInterface& p = *Player();
  VelmoraMoodController* mood = Mood();
  const float dt = DeltaTime();
  she.CheckIfPlayerInLocker();
  if (mood && mood->IsEnraged()) {
    EnrageVelmora(she);
    return;
  }
  // Adds up over separate sprints. Slowing down does not clear it here; it goes back to 0 when the
  // slice further down is made.
  if (p.velMagnitude > kRunningSpeed) runningTimeAtBack += dt;
  const float d = PlayerDistance();
  // He has seen her. In the open the mood may turn this into a push, or closeness into a
  // detection; in a locker she must be nearer than 3. Otherwise, for instance with him in a locker
  // 5 away, the code falls through and she slips off to find another spot.
  if (PlayerLookingAtHer()) {
    if (DoorProbe()) return;
    if (!p.isInLocker) {
      if (mood && mood->CanPushFromBehind()) {
        PushPlayerDown();
        return;
      }
      if (d < kCloseAttackRange) {
        // From three unlocked key doors on she just speaks and the state stays as it is, so the
        // same test is met again on the next step. With fewer she goes through
        // DetectPlayerWithCrazy().
        if (mood && mood->KeyDoorsUnlockedAtLeast(kKeyDoorsForCalm))
          she.voice->Play(VelmoraLine::FoundYou, false);
        else
          she.DetectPlayerWithCrazy(true);
        return;
      }
    } else if (d < kLockerCrazyRange) {
      she.DetectPlayerWithCrazy(false);
      return;
    }
    she.StopAgent(false);
    // Set before she leaves, so a later FoundYou step treats him as aware and goes past the
    // creep-up branch.
    she.playerKnows = true;
    if (she.anim) she.anim->SetBool("CrazyLook", false);
    she.voice->Play(VelmoraLine::FoundYou, false);
    if (she.playerAgent) she.playerAgent->speed = she.patrolSpeed;
    // The cue is passed in because SensedNow() prefers a recently heard run to sight, and the
    // record should say that he was seen.
    she.ChangeState(AIState::FindingSpot, "the player turned and saw her", VelmoraCue::Saw);
    return;
  }
  if (AIRoom* room = p.currentRoom.get()) {
    if (CheckIfCanHarrass(she) && HerRoom()) {
      const AIInteractibleObject* door = MainDoor(room);
      if (HerRoom() == room && door && door->IsDynamicObjectOpen() &&
          lb::Vector3::Distance(p.transform().position(), door->transform().position()) > kHarrassDoorDistance) {
        lb::Log::Info("chosen harrass");
        HarrassPlayer(she, HerRoom());
        return;
      }
    } else if (CheckIfCanAmbush()) {
      harrassRoom = room;
      WaitForAmbush();
      return;
    }
    if (room->lightSwitch && she.errands->IsSwitchCanBeInteracted(room)) {
      she.errands->RunSwitchOffLights(she, *room->lightSwitch);
      return;
    }
  }
  if (scareTimer <= 0.0f) {
    she.DetectPlayerWithLaugh();
    return;
  }
  // The wait does not run down while he hides in a locker, so hiding cannot use it up. The timer
  // is tested above before it is lowered here, so the step that brings it to 0 still finishes
  // normally and the laugh comes on the next one.
  if (!p.isInLocker) {
    scareTimer -= dt;
    if (runningTimeAtBack > kRunAwaySeconds && d < kRunAwayRange) {
      runningTimeAtBack = 0.0f;
      SliceAtPlayer(false);
      return;
    }
  }
  if (p.isInLocker && d < kLockerCrazyRange && she.anim) she.anim->SetBool("CrazyLook", true);
  ScareBehindPlayer(p.isInLocker);
}

// Steps 8 to 10 of the creep-up: at the spot behind him, on her way there, or found out.
void VelmoraChase::ScareBehindPlayer(bool inLocker) {
  VelmoraController& she = *controller;
  PlayerInterface& p = *Player();
  VelmoraMoodController* mood = Mood();
  // Without a back spot this is false and the approach below fails its own backSpot test as well,
  // so she ends up stopping where she is.
  const bool atBack = p.backSpot && lb::Vector3::Distance(she.transform().position(),
                                                          p.backSpot->transform().position()) < kBackSpotReach;
  bool discovered = false;
  // At the spot but with an angle of 120 or less, neither branch applies: she holds this step and
  // nothing is decided.
  if (atBack && ai->GetAngleBetweenAIandPlayer() > kBehindAngle) {
    if (!inLocker) {
      she.RotateTowardsObject(p.transform().position());
      she.StopAgent(true);
      auto& random = engine().random();
      // Both numbers are drawn on every step she stands here. A chance of 0 or 1 lets a sound
      // through; kind 0 then picks the laugh, any other value the gasp.
      const int kind = random.Range(0, 3);
      const int chance = random.Range(0, 200);
      // Now and then a gasp or a giggle right behind him.
      if (chance <= 1) she.voice->Play(kind != 0 ? VelmoraLine::RandomSurprise : VelmoraLine::RandomLaugh, false);
      if (mood && mood->CanPushFromBehindWithOutLooking()) PushPlayerDown();
      return;
    }
    if (!PlayerLookingAtHer()) return;
    lb::Log::Info("looked at");
    if (mood && mood->CanPushFromBehind()) {
      PushPlayerDown();
      return;
    }
    discovered = true;
  } else if (!atBack) {
    // The destination is renewed on each step because the back spot moves with the player.
    if (ai->CheckIfSpookPointIsValid() && p.backSpot) {
      she.StopAgent(false);
      if (she.playerAgent) she.playerAgent->SetDestination(p.backSpot->transform().position());
      return;
    }
    she.StopAgent(true);
    lb::Log::Info("looked at");
    if (mood && mood->CanPushFromBehind()) {
      PushPlayerDown();
      return;
    }
    if (!PlayerLookingAtHer()) return;
    discovered = true;
  }
  if (!discovered) return;
  // A player in a locker 3 or more away is noticed without any reaction, and the creep-up goes on.
  if (!inLocker)
    she.DetectPlayer();
  else if (PlayerDistance() < kLockerCrazyRange)
    she.DetectPlayerWithCrazy(false);
}

// ---------------------------------------------------------------- the push

void VelmoraChase::PushPlayerDownState() {
  VelmoraController& she = *controller;
  PlayerInterface& p = *Player();
  she.RotateTowardsObject(p.transform().position());
  // isInteracting marks that the push has begun. The first step shakes the camera, fires the
  // trigger and starts the clock; later steps just wait for the end.
  if (!she.isInteracting) {
    TellPlayer(player_msg::CameraShake);
    she.isInteracting = true;
    she.StopAgent(true);
    if (she.anim) she.anim->SetTrigger("Push");
    // The door cooldown doubles as the clock of the push, which is why it is put back to 0 at the
    // end.
    she.doorOpenCoolDown = kPushSeconds;
    return;
  }
  she.doorOpenCoolDown -= DeltaTime();
  // The layer count is tested before layer 1 is read. The push ends when the clip is over and the
  // clock has run out; the clock covers the steps before the animator has entered the clip.
  const bool inPush = she.anim && she.anim->layerCount() > 1 && she.anim->GetCurrentAnimatorStateInfo(1).IsName("Push");
  if (inPush || she.doorOpenCoolDown > 0.0f) return;
  she.isInteracting = false;
  she.doorOpenCoolDown = 0.0f;
  she.timeBeforeNextAttack = attackPause;
  // When a key was knocked loose the key errand decides what follows, so no dialogue is started in
  // that case.
  if (she.slowDownType != SlowDownType::StealKey) {
    she.StartDialogue(AIState::FindingSpot, "the player is down");
    she.voice->Play(VelmoraLine::FullLaugh, true);
    return;
  }
  she.voice->Play(VelmoraLine::RandomLaugh, true);
  she.errands->TakeDroppedKey(she);  // the key errand carries it off and hides it
}

// ---------------------------------------------------------------- harassment

void VelmoraChase::RoomChaseState() {
  VelmoraController& she = *controller;
  PlayerInterface& p = *Player();
  she.CheckIfPlayerInLocker();
  // Tested before the locker and the strike: as soon as he looks away she prefers creeping up to
  // attacking.
  if (!PlayerLookingAtHer()) {
    ScareFromBehindAgain("the player turned his back in the room");
    return;
  }
  if (LockerProbe()) return;
  if (PlayerDistance() < kCloseAttackRange && PlayerVisible()) {
    CloseAttack(false);
    return;
  }
  if (she.timeBeforeNextAttack <= 0.0f) {
    if (she.playerAgent) she.playerAgent->SetDestination(p.transform().position());
    // Leaving the room ends this state, but not before the attack cooldown is over.
    if (!p.currentRoom) she.ChangeState(AIState::FindingSpot, "the player left the room");
  }
}

void VelmoraChase::HarrassState() {
  VelmoraController& she = *controller;
  VelmoraMoodController* mood = Mood();
  she.lastTimeDetected = 0.0f;
  AIInteractibleObject* door = MainDoor(harrassRoom.get());
  she.playerInteractedDoor = door;
  // While she is still walking, or if the room has no main door, nothing further happens in this
  // step and the state stays.
  if (!door || !she.PathCompleted()) return;
  // Both methods wait for her to reach the door, then start their own cooldown. Hide and seek uses
  // point 0 and waits on 1, then hunts him in the room; the other uses point 1 and waits on 0,
  // then stands outside.
  if (ai->harrassMethodChosen == HarrassMethod::HideAndSeek) {
    if (mood) mood->HarrassPlayerSecondCooldown = 100.0f;
    door->lastPointInteracted = 0;
    WaitForDoorInteract(1);
    she.isInteracting = false;
    she.RotateTowardsObject(Player()->transform().position());
    ai->chosenStalkPoint = nullptr;
    she.ChangeState(AIState::RoomChase, "hide and seek in the player's room");
    CloseIn();
  } else {
    if (mood) mood->HarrassPlayerCooldown = 200.0f;
    door->lastPointInteracted = 1;
    WaitForDoorInteract(0);
    she.isInteracting = false;
    NowWaitOutSideRoom();
  }
}

void VelmoraChase::WaitForPlayerState() {
  VelmoraController& she = *controller;
  PlayerInterface& p = *Player();
  AIInteractibleObject* door = MainDoor(harrassRoom.get());
  // On the way she can still be caught: within 10 and looked at, she drops the plan and attacks.
  // Otherwise she walks with her heading set from the door's spot.
  if (!she.PathCompleted()) {
    if (PlayerDistance() < kSpotsWhenStaredAt && PlayerLookingAtHer()) {
      she.isInteracting = false;
      AttackStart("the player stared at her by his door");
    } else if (door) {
      FaceAwayFromDoor(*door);
    }
    return;
  }
  she.lastTimeDetected = 0.0f;
  she.StopAgent(true);
  she.RotateTowardsObject(p.transform().position());
  // The trick needs a closed door. An open or missing one leaves nothing to slam, so she attacks
  // at once.
  if (!door || door->IsDynamicObjectOpen()) {
    AttackStart("the player's door is open");
    return;
  }
  const bool nearDoor = lb::Vector3::Distance(p.transform().position(), door->transform().position()) < kKickRange;
  if (!nearDoor || !ai->playerLookingAtPoint(she.transform().position())) return;
  she.playerInteractedDoor = door;  // the door she slams: SlamOnPlayerFace measures from it
  if (!door->childrenNodes.empty() && door->childrenNodes[0])
    door->childrenNodes[0]->gameObject().SendMessage(world_msg::VelmoraUseObject, false);
  if (she.anim) she.anim->SetTrigger("Kick");
  she.voice->Play(VelmoraLine::FullLaugh, true);
  she.ChangeState(AIState::SlamTheDoor, "kicks the door into the player");
  // Set after the state change so that an enter step cannot overwrite it. SlamTheDoorState()
  // counts it down: with a step of 0.1 it goes 0.25, 0.15, 0.05, -0.05, so three steps wait and
  // the fourth ends the slam.
  kickingTime = 0.25f;
}

void VelmoraChase::SlamTheDoorState() {
  VelmoraController& she = *controller;
  if (kickingTime > 0.0f) {
    kickingTime -= DeltaTime();
    she.lastTimeDetected = 0.0f;
    she.StopAgent(true);
    return;
  }
  she.StopAgent(true);
  EndAttack(AIState::Attacking, 0.0f, "the door slammed");
}

void VelmoraChase::AmbushingState() {
  VelmoraController& she = *controller;
  PlayerInterface& p = *Player();
  // Nothing can spring the ambush until she has reached her place; until then she just keeps her
  // heading from the door.
  if (!she.PathCompleted()) {
    if (const AIInteractibleObject* door = she.playerInteractedDoor.get()) FaceAwayFromDoor(*door);
    return;
  }
  she.StopAgent(true);
  she.lastTimeDetected = 0.0f;
  she.RotateTowardsObject(p.transform().position());
  const bool visible = PlayerVisible();
  const bool looking = PlayerLookingAtHer();
  const float d = PlayerDistance();
  if (d < kKillRange && looking && visible) {
    SliceAtPlayer(true);
  } else if (d < kKillRange && visible) {
    ScareFromBehindAgain("the player walked past her ambush");
  } else if (!visible && !p.currentRoom) {
    AttackStart("the player left the room she waited in");
  } else if (!p.currentRoom || ((!visible || !looking) && MainDoor(p.currentRoom.get()) &&
                                MainDoor(p.currentRoom.get())->IsDynamicObjectOpen())) {
    return;  // she keeps waiting
  } else {
    AttackStart("the player found her ambush");
  }
}
