// VelmoraController: the FindingSpot, Moving, Stalking and Dialogue handlers — choosing a stalk
// point near the player, running to it, watching from it until she creeps up, attacks or is
// seen, and standing still while a voice line plays.
#include "building/AIInteractibleObject.h"
#include "building/StalkPoint.h"
#include "interfaces/PlayerInterface.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavMeshAgent.h"
#include "stalker/VelmoraAI.h"
#include "stalker/VelmoraController.h"

namespace {
constexpr float kCloseRange = 8.0f;  // metres: near enough to be found, crept up on or attacked
constexpr float kAttackFromPointRange = 12.0f;
constexpr float kFindSpotPatience = 2.0f;  // seconds without a spot before she goes to look
constexpr float kDialogueTail = 0.25f;     // seconds she stays after a line ends
constexpr int kLaughPerStepPercent = 5;
constexpr int kLaughWhenStaredAtPercent = 50;
}  // namespace

// Each step tries in turn: a door to deal with or else a search for points, then a chosen point to
// run to, then a player close enough to chase. Only a step with none of these adds to the patience
// timer, and after 2 s of such steps she goes to lastPlayerPos.
void VelmoraController::FindingSpotState() {
  CheckIfPlayerInLocker();
  if (mood->IsEnraged()) {
    chase->EnrageVelmora(*this);
    return;
  }
  inChase = true;
  if (PlayerOnRoomFloor()) aI->searchingForStalkPoints = false;  // a fresh search every such step
  AIInteractibleObject* door = aI->DetectDoor();
  if (door && errands->IsDoorCanBeInteracted(*door)) {
    errands->RunDoorCheckUp(*this, *door);
  } else if (!aI->searchingForStalkPoints) {
    aI->SearchForStalkPoints();
  }
  // The point stays in chosenStalkPoint after the change of state, because MovingState and
  // StalkingState work from it.
  if (StalkPoint* point = aI->chosenStalkPoint.get()) {
    RunToDestination(point->transform().position());
    ChangeState(AIState::Moving, "running to a stalk point");
    return;
  }
  if (aI->DistanceReachedPlayerAndAI(kCloseRange)) {
    // His gaze is read before ChaseTo changes her state and destination, so the line answers the
    // look that he gave her before the chase.
    const bool looked = aI->playerLookingAt();
    ChaseTo("no spot and the player is close");
    if (looked) voice->Play(VelmoraLine::FoundYou, false);
    return;
  }
  timeBeforeFindSpotFails += time().deltaTime();
  if (timeBeforeFindSpotFails > kFindSpotPatience) {
    timeBeforeFindSpotFails = 0.0f;
    ChangeState(AIState::Investigating, "no stalk point found");
    PatrolToDestination(lastPlayerPos);
  }
}

// Arrival is tested before doors, the player and the point's cover. Once she is there,
// StalkingState takes over the cover check.
void VelmoraController::MovingState() {
  CheckIfPlayerInLocker();
  if (!aI->chosenStalkPoint) {
    ChangeState(AIState::Investigating, "stalk point lost");
    PatrolToDestination(lastPlayerPos);
    return;
  }
  if (PathCompleted()) {
    ChangeState(AIState::Stalking, "reached the stalk point");
    return;
  }
  AIInteractibleObject* door = aI->DetectDoor();
  if (door && errands->IsDoorCanBeInteracted(*door)) {
    errands->RunDoorCheckUp(*this, *door);
  } else if (aI->DistanceReachedPlayerAndAI(kCloseRange) && aI->PlayerCanDetectAI()) {
    if (aI->playerLookingAt()) {
      ChaseTo("seen on the way to her spot");
    } else {
      // ScarePlayer clears playerKnows, but a scare on the way to her spot should leave it as it
      // was, so it is put back.
      const bool knew = playerKnows;
      ScarePlayer("close behind the player on the way");
      playerKnows = knew;
    }
  }
  if (!aI->CheckIfChosenPointIsStillValid()) {
    // The point must be dropped before the change: FindingSpotState runs to any point still set
    // and would send her straight back to this one.
    aI->chosenStalkPoint = nullptr;
    ChangeState(AIState::FindingSpot, "stalk point no longer hides her");
  }
}

void VelmoraController::StalkingState() {
  CheckIfPlayerInLocker();
  auto& random = engine().random();
  // playerKnows also serves as a latch, so the detected sound is asked for once and not in every
  // step he keeps looking.
  if (!playerKnows && aI->playerLookingAt()) {
    playerKnows = true;
    voice->Play(VelmoraLine::DetectedSound, false);
  }
  // Drawn anew every step, so the rate depends on the step rate: at 60 steps a second, 5 in 100
  // comes to about three requests a second.
  if (playerKnows && random.Range(0, 100) < kLaughPerStepPercent) voice->Play(VelmoraLine::RandomLaugh, false);
  DisablePendingAnimations();
  speed = 0.0f;
  // Exactly 0 means no attack is planned, and 2 to 5 s are drawn. While timeBeforeNextAttack still
  // holds her back, the timer runs on below 0 and the attack comes due as soon as that block ends.
  if (attackTimer == 0.0f) attackTimer = random.Range(2.0f, 5.0f);
  attackTimer -= time().deltaTime();
  StalkPoint* point = aI->chosenStalkPoint.get();
  if (anim && point) {
    const lb::AnimatorStateInfo base = anim->GetCurrentAnimatorStateInfo(0);
    // The pose is set only when neither side's stalk clip is playing, so a running clip is not set
    // again each step.
    if (!base.IsName("Stalk_R") && !base.IsName("Stalk_L")) SetAnimatorState(ActionState::Stalking, true);
  }
  if (!aI->CheckIfChosenPointIsStillValid()) {
    aI->chosenStalkPoint = nullptr;
    ChangeState(AIState::FindingSpot, "stalk point no longer hides her");
    return;
  }
  if (chase->CheckIfCanHarrass(*this)) {
    chase->HarrassPlayer(*this, point->roomStalkPoint.get());
    return;
  }
  const lb::Vector3 playerAt = playerChar->transform().position();
  const bool nearPoint =
      point->midPoint && lb::Vector3::Distance(playerAt, point->midPoint->transform().position()) < kCloseRange;
  const bool looking = aI->playerLookingAt();
  // An attack that is due uses up the step even if he is too far away for either choice. The timer
  // is then 0, so the next step draws a new delay.
  if (attackTimer <= 0.0f && timeBeforeNextAttack <= 0.0f) {
    attackTimer = 0.0f;
    if (!looking) lb::Log::Info("player not looking at");
    if (!looking && nearPoint) {
      ScarePlayer("the player turned away near her spot");
    } else if (aI->DistanceReachedPlayerAndAI(kAttackFromPointRange)) {
      aI->chosenStalkPoint = nullptr;
      ChangeState(AIState::Attacking, "attacks from her spot");
      attackTarget = PlayerObject();
      PatrolToDestination(playerAt);
    }
    return;
  }
  // Before an attack is due, he can still set her off by coming within 8 m of the point's middle:
  // she scares him if he looks away and chases him if he looks at her.
  if (nearPoint) {
    if (!looking) {
      ScarePlayer("the player turned away near her spot");
    } else {
      if (random.Range(0, 100) < kLaughWhenStaredAtPercent) voice->Play(VelmoraLine::RandomLaugh, false);
      ChaseTo("stared at near her spot");
    }
  }
}

// Holds the state until the voice has been silent for more than 0.25 s in total, then goes to the
// state stored for after the line. The counter is cleared for the next dialogue.
void VelmoraController::DialogueState() {
  if (voice->IsLinePlaying()) return;
  delayBetweenDialogue += time().deltaTime();
  if (delayBetweenDialogue <= kDialogueTail) return;
  delayBetweenDialogue = 0.0f;
  if (!isAttacking && playerAgent) playerAgent->isStopped = false;
  const AIState next = dialogueThen_;
  ChangeState(next, "voice line over");
  // A line that leads to FoundYou must set the target and the path here, because the methods that
  // start such lines only name the state to follow.
  if (next == AIState::FoundYou) {
    attackTarget = PlayerObject();
    if (playerChar) PatrolToDestination(playerChar->transform().position());
  }
}
