// VelmoraController: her field of view and sight range, her reactions to seeing the player at
// different distances, and her hearing (door and power alerts).
#include <algorithm>
#include <cstdio>

#include "building/AIInteractibleObject.h"
#include "building/StalkPoint.h"
#include "interfaces/PlayerInterface.h"
#include "platform/animation/Animator.h"
#include "platform/navigation/NavMeshAgent.h"
#include "stalker/VelmoraAI.h"
#include "stalker/VelmoraController.h"

namespace {
constexpr float kFarSight = 17.0f;   // seen farther: she goes to look (Investigating)
constexpr float kNearSight = 15.0f;  // seen nearer: she has found him (FoundYou)
constexpr float kCrazyRange = 2.0f;  // stared at this close: the crazy look
constexpr float kNoChaseRange = 4.0f;
constexpr int kKeyDoorsForCalm = 3;  // with this many key doors open she no longer plays the crazy look

// "saw the player at 12 m"
struct Because {
  // Holds its own text, cut to 63 characters, with the distance rounded to whole metres. As a
  // temporary inside a call it lives only until that call returns, so the pointer must not be kept
  // after that.
  char text[64];
  Because(const char* what, float metres) { std::snprintf(text, sizeof text, "%s at %.0f m", what, metres); }
};
}  // namespace

// The value compared with half the field of view is linear in the dot product, not a true angle: 0
// straight ahead, 90 to the side, 180 behind. With FOVAngle 120 the limit is a dot product of 1/3,
// so she sees him up to about 70 degrees off her gaze.
bool VelmoraController::isInNpcFOV() const {
  if (!playerChar || IgnoresPlayer()) return false;
  // Kept just under 360 so that a point exactly behind her, which gives 180, stays outside the
  // view even at the widest setting.
  const float f = std::min(FOVAngle, 359.9999f);
  const lb::Vector3 head = aI ? aI->HeadPosition() : transform().position();
  const lb::Vector3 h = headPos ? headPos->transform().forward() : transform().forward();
  const lb::Vector3 v = (playerChar->transform().position() - head).normalized();
  return f / 2.0f >= (1.0f - lb::Vector3::Dot(h, v)) * 90.0f;
}

bool VelmoraController::isInSeeDistance() const { return aI && aI->GetPlayerDistance() <= seeDistance; }

// View angle and distance are tested first, so PlayerCanDetectAI is asked only when both have
// passed.
bool VelmoraController::SeesPlayer() const {
  return aI && isInNpcFOV() && isInSeeDistance() && aI->PlayerCanDetectAI();
}

// Without a player the state still changes, but she gets no new destination.
void VelmoraController::ChaseTo(std::string_view why) {
  ChangeState(AIState::FoundYou, why);
  attackTarget = PlayerObject();
  if (playerChar) PatrolToDestination(playerChar->transform().position());
}

// The near band of a sighting, shared by Searching and PlayerFoundDetection.
void VelmoraController::FoundYouBySight(float d) {
  const Because why("saw the player", d);
  ChangeState(AIState::FoundYou, why.text);
  if (aI->playerLookingAt()) {
    // The crazy look needs all three: he looks at her, he is nearer than 2 m, and fewer than three
    // key doors are unlocked. Otherwise a look from him brings the plain line.
    if (d < kCrazyRange && !mood->KeyDoorsUnlockedAtLeast(kKeyDoorsForCalm))
      DetectPlayerWithCrazy(true);
    else
      voice->Play(VelmoraLine::FoundYou, false);
  }
  // Nearer than 4 m only the state and the voice change here. At 3 m she enters FoundYou without a
  // target or path from this method; at 10 m she gets both.
  if (d >= kNoChaseRange && state() == AIState::FoundYou) {
    attackTarget = PlayerObject();
    PatrolToDestination(playerChar->transform().position());
  }
}

// Three bands: at 18 m she goes to look, at 16 m she seeks a stalk point, at 14 m she has found
// him. Exactly 15 and 17 m belong to the middle band. In the far band a caller other than the
// search keeps its state, and only her destination follows him.
void VelmoraController::ReactToSightByDistance(float d, bool fromSearch) {
  if (d > kFarSight) {
    if (fromSearch) {
      if (aI->playerLookingAt() && !voice->IsLinePlaying()) voice->Play(VelmoraLine::HeyYou, false);
      ChangeState(AIState::Investigating, Because("saw the player far off", d).text);
      PatrolToDestination(playerChar->transform().position());
    } else if (playerAgent) {
      playerAgent->SetDestination(playerChar->transform().position());
    }
  } else if (d < kNearSight) {
    FoundYouBySight(d);
  } else {
    if (aI->playerLookingAt()) voice->Play(VelmoraLine::FoundYou, false);
    ChangeState(AIState::FindingSpot, Because("saw the player", d).text);
  }
}

// True means he was seen, not that her state changed. InvestigatingState relies on this to keep
// following a far-off player.
bool VelmoraController::PlayerFoundDetection() {
  if (!SeesPlayer()) return false;
  CheckIfPlayerInLocker();
  ReactToSightByDistance(aI->GetPlayerDistance(), false);
  return true;
}

// Stops her before turning her to him, then hands over to the dialogue with FoundYou as the state
// to follow. DialogueState lets the agent go again once the line is over, unless she is attacking.
void VelmoraController::DetectPlayerWithCrazy(bool animStart) {
  StopAgent(true);
  if (playerChar) RotateTowardsObject(playerChar->transform().position());
  if (animStart && anim) anim->SetBool("CrazyLook", true);
  playerKnows = true;
  voice->Play(VelmoraLine::FullCrazy, false);
  if (playerAgent) playerAgent->speed = patrolSpeed;
  StartDialogue(AIState::FoundYou, "crazy look at the player");
}

void VelmoraController::DetectPlayer() {
  playerKnows = true;
  if (anim) anim->SetBool("CrazyLook", false);
  voice->Play(VelmoraLine::FoundYou, false);
  if (playerAgent) playerAgent->speed = patrolSpeed;
  StartDialogue(AIState::FoundYou, "found-you line");
}

void VelmoraController::DetectPlayerWithLaugh() {
  playerKnows = true;
  voice->Play(VelmoraLine::FullLaugh, false);
  if (playerAgent) playerAgent->speed = patrolSpeed;
  StartDialogue(AIState::FoundYou, "laughs at the player");
}

void VelmoraController::AlertToPlayerPosition(bool force) {
  if (!aI || !playerChar || IgnoresPlayer()) return;
  const AIState s = state();
  if (s == AIState::CountingTen) return;
  // A forced alert breaks into these busy states, but even force does not interrupt the count to
  // ten above.
  if (!force && (s == AIState::InteractingWithDoor || s == AIState::Ambushing || s == AIState::MoveToLocation ||
                 s == AIState::WaitInsideRoom || s == AIState::HideInsideLocker))
    return;
  if (s != AIState::MoveToLocation && !force && !inChase && !voice->IsLinePlaying())
    voice->Play(VelmoraLine::HeyYou, false);
  if (playerAgent) playerAgent->isStopped = false;
  ChangeState(AIState::Investigating, force ? "alerted (forced)" : "heard a door", VelmoraCue::HeardDoor);
  // Takes his true position at the moment of the alert, not the place of the sound. He can move on
  // afterwards without her knowing.
  lastPlayerPos = wayPointChosenLocation = playerChar->transform().position();
  if (playerAgent) playerAgent->SetDestination(lastPlayerPos);
}

void VelmoraController::HearShot(const lb::Vector3& at) { InvestigateNoise(at, kNoiseHearing, "heard a shot"); }

void VelmoraController::HearNoiseAt(lb::Vector3 point) { InvestigateNoise(point, kNoiseHearing, "heard a knock"); }

// Stricter than a door alert: there is no forced form, a chase in progress or a distance beyond
// the range ends it, and the finding, attacking and killing states ignore it too. She goes to the
// point of the noise, which need not be where the player is.
void VelmoraController::InvestigateNoise(const lb::Vector3& at, float range, const char* reason) {
  if (!aI || !isActive || IgnoresPlayer() || inChase) return;
  if (lb::Vector3::Distance(transform().position(), at) > range) return;
  const AIState s = state();
  if (s == AIState::CountingTen || s == AIState::FoundYou || s == AIState::Attacking || s == AIState::Kill ||
      s == AIState::InteractingWithDoor || s == AIState::Ambushing || s == AIState::MoveToLocation ||
      s == AIState::WaitInsideRoom || s == AIState::HideInsideLocker)
    return;
  ChangeState(AIState::Investigating, reason, VelmoraCue::HeardRun);
  lastPlayerPos = wayPointChosenLocation = at;
  if (playerAgent) {
    playerAgent->isStopped = false;
    playerAgent->SetDestination(at);
  }
}

// Clears playerKnows for the scare; a caller that wants to keep the old value must save it first,
// as MovingState does.
void VelmoraController::ScarePlayer(std::string_view why) {
  playerKnows = false;
  ChangeState(AIState::ScarePlayer, why);
}
