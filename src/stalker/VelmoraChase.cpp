/*
 * Starts, times and ends her blows against the player, and sets up the harassments, the ambush and
 * the run of her rage. A slice, push or neck break only begins a wind-up in `attack`; FixedUpdate
 * steps it and LandBlow delivers the effect on the step it ends. The held stab is a coroutine that
 * waits out its own delays and strikes by itself. A knife attack is carried across calls by
 * isAttacking, sliceStopIn_ and stabbing_, so AttackingPlayer starts it on one call and watches
 * for its end on later ones. HarrassPlayer stores harrassRoom, which the ambush, the wait outside
 * and the door step read afterwards.
 */
#include "stalker/VelmoraChase.h"

#include <cstdio>
#include <string>

#include "building/AIInteractibleObject.h"
#include "building/AIRoom.h"
#include "building/CustomTag.h"
#include "building/DynamicNodeInterface.h"
#include "building/DynamicObjectInterface.h"
#include "building/SceneNames.h"
#include "building/StalkPoint.h"
#include "config/GameSettings.h"
#include "interfaces/GameManagerInterface.h"
#include "interfaces/PlayerInterface.h"
#include "interfaces/PlayerMessages.h"
#include "interfaces/VelmoraMessages.h"
#include "interfaces/WorldMessages.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/render/Camera.h"
#include "sound/SoundManager.h"
#include "stalker/VelmoraAI.h"
#include "stalker/VelmoraController.h"
#include "stalker/VelmoraErrands.h"
#include "stalker/VelmoraMoodController.h"

namespace {

// Animator layer index; it exists only when layerCount() is at least 2, hence the `> kUpperBody`
// tests before each use.
constexpr int kUpperBody = 1;
// Fields of view for the two killing scenes; the smaller the angle, the closer the zoom, so 30 is
// tighter than 50.
constexpr float kNeckBreakFov = 50.0f;
constexpr float kMurderFov = 30.0f;
constexpr float kNeckBreakStop = 1.25f;  // the agent's stopping distance for the neck break
constexpr const char* kSliceTrigger = "NewAttackSlice1";

// Null when no object has the tag or it carries no Camera; the callers then skip the zoom and go
// on.
lb::Camera* MainCamera(lb::Engine& engine) {
  lb::GameObject* cam = engine.FindWithTag(scene_tag::MainCamera);
  return cam ? cam->GetComponent<lb::Camera>() : nullptr;
}

}  // namespace

// Binds the messages sent to her object to these methods, so a sender needs no pointer to this
// class.
void VelmoraChase::Reflect(lb::ComponentTypeBuilder<VelmoraChase>& b) {
  b.Message(stalker_msg::GetAngry, &VelmoraChase::GetAngry);
  b.Message(stalker_msg::SlamOnPlayerFace, &VelmoraChase::SlamOnPlayerFace);
  b.Message(stalker_msg::PlayNeckBreakAnimation, &VelmoraChase::PlayNeckBreakAnimation);
  b.Message(stalker_msg::PlayFinalMurderAnimation, &VelmoraChase::PlayFinalMurderAnimation);
  b.Message(stalker_msg::PlayKillThreat, &VelmoraChase::PlayKillThreat);
  b.Message(stalker_msg::PlayRandomLaughForce, &VelmoraChase::PlayRandomLaughForce);
  b.Message(stalker_msg::SpawnBloodFx, &VelmoraChase::SpawnBloodFx);
  b.Message(stalker_msg::PowerRestored, &VelmoraChase::PowerRestored);
  b.Message(stalker_msg::AttackFromScare, &VelmoraChase::AttackFromScare);
}

void VelmoraChase::Awake() {
  // References set before creation are kept; only empty ones are looked up on her own object.
  if (!controller) controller = gameObject().GetComponent<VelmoraController>();
  if (!ai) ai = gameObject().GetComponent<VelmoraAI>();
  if (controller) {
    controller->chase = this;
    controller->chaseStates = this;
  }
  // Room for a trigger name up front, so picking the slice's trigger during a physics step need
  // not allocate.
  animationPicked.reserve(32);
}

void VelmoraChase::OnDestroy() {
  // Hooks are withdrawn only while they still point here, so a replacement installed meanwhile
  // survives. `chase` falls back to the default hooks rather than null, while `chaseStates` does
  // become null.
  if (controller && controller->chase == this) controller->chase = &VelmoraChaseHooks::Defaults();
  if (controller && controller->chaseStates.get() == this) controller->chaseStates = nullptr;
}

// The slice's scheduled end runs whatever state she is in by then.
void VelmoraChase::FixedUpdate() {
  // The blow goes before the scheduled end: were one long step to cover both the 0.45 s wind-up
  // and the 0.71 s end, the cut would still land before StopSliceAttack closes the attack.
  if (attack.Step(DeltaTime())) LandBlow();
  if (sliceStopIn_ <= 0.0f) return;
  sliceStopIn_ -= DeltaTime();
  if (sliceStopIn_ <= 0.0f) {
    sliceStopIn_ = 0.0f;
    StopSliceAttack(true);
  }
}

// ---------------------------------------------------------------- questions

PlayerInterface* VelmoraChase::Player() const { return controller ? controller->playerChar.get() : nullptr; }

// Null without a controller, and also when the installed mood is another type, so callers must
// test the result.
VelmoraMoodController* VelmoraChase::Mood() const {
  return controller ? dynamic_cast<VelmoraMoodController*>(controller->mood) : nullptr;
}

// Without `ai` the player counts as immensely far away, so tests for being close fail instead of
// passing on a zero.
float VelmoraChase::PlayerDistance() const { return ai ? ai->GetPlayerReach() : 1e9f; }

bool VelmoraChase::PlayerVisible() const { return ai && ai->PlayerCanDetectAI(); }

bool VelmoraChase::PlayerLookingAtHer() const { return ai && ai->playerLookingAt(); }

bool VelmoraChase::PervertPosition() const {
  const PlayerInterface* p = Player();
  return p && p->CheckPervertPosition();
}

AIRoom* VelmoraChase::HerRoom() const {
  const CustomTag* tag = controller ? controller->lastFloorTag.get() : nullptr;
  return tag ? tag->room.get() : nullptr;
}

// The first door in the list is the main one; a null room is accepted and gives null.
AIInteractibleObject* VelmoraChase::MainDoor(const AIRoom* room) const {
  return room && !room->door.empty() ? room->door[0].get() : nullptr;
}

float VelmoraChase::DeltaTime() const { return time().deltaTime(); }

// The first cause recorded wins: once a cut has named "sliced", a later neck break leaves it as it
// is.
void VelmoraChase::SetDeathCause(const char* cause) const {
  if (GameManagerInterface::instance && GameManagerInterface::instance->deathCause.empty())
    GameManagerInterface::instance->deathCause = cause;
}

void VelmoraChase::TellPlayer(const lb::MessageDef<void>& message) const {
  if (PlayerInterface* p = Player()) p->gameObject().SendMessage(message);
}

// ---------------------------------------------------------------- hooks

void VelmoraChase::EnrageVelmora(VelmoraController& she) { she.ChangeState(AIState::Kill, "enraged"); }

// Her rage runs at the player from wherever she is.
void VelmoraChase::EnterKill(VelmoraController& she) {
  enraged = true;
  she.StopAgent(false);
  if (she.playerAgent) she.playerAgent->speed = she.runSpeed;
  if (!she.playerChar) return;
  // Both the last known position and the chosen waypoint move to the player, so neither keeps an
  // older target.
  she.lastPlayerPos = she.wayPointChosenLocation = she.playerChar->transform().position();
  if (she.playerAgent) she.playerAgent->SetDestination(she.lastPlayerPos);
}

// The room comes from her stalk point if she has one, otherwise from her last floor tag. A stalk
// point without a room gives false; the floor tag is not tried then.
bool VelmoraChase::CheckIfCanHarrass(const VelmoraController& she) const {
  const VelmoraMoodController* mood = Mood();
  if (!mood || !ai) return false;
  const AIRoom* room = ai->chosenStalkPoint ? ai->chosenStalkPoint->roomStalkPoint.get() : nullptr;
  if (!ai->chosenStalkPoint) {
    const CustomTag* tag = she.lastFloorTag.get();
    room = tag ? tag->room.get() : nullptr;
  }
  if (!room || !(mood->CanHarrassPlayer() || mood->CanSecondHarrassPlayer())) return false;
  return !room->pointsForWaitingPlayer.empty() && MainDoor(room) != nullptr;
}

void VelmoraChase::HarrassPlayer(VelmoraController& she, AIRoom* room) {
  AIInteractibleObject* door = MainDoor(room);
  if (!room || !door) {
    lb::Log::Error("VelmoraChase: a harassment needs a room with a main door");
    return;
  }
  lb::Log::Info("Harrassing room " + room->roomName);
  she.isInteracting = false;
  // Stored before the state change, so whatever runs on entering the state already finds the room.
  harrassRoom = room;
  waitingToCloseTheDoor = 0.1f;
  she.ChangeState(AIState::Harrass, "harasses the player's room");
  const VelmoraMoodController* mood = Mood();
  // Falls back to the door's own position when a point is missing: with a single point, spot(0) is
  // that point and spot(1) is the door.
  const auto spot = [door](size_t i) -> lb::Vector3 {
    return door->pointsOfInteraction.size() > i && door->pointsOfInteraction[i]
               ? door->pointsOfInteraction[i]->transform().position()
               : door->transform().position();
  };
  // The first kind of harassment has priority and she walks to point 1 for the slam. Otherwise,
  // even without a mood, she runs to point 0 for hide and seek.
  if (mood && mood->CanHarrassPlayer()) {
    ai->harrassMethodChosen = HarrassMethod::SlamPlayerWithDoor;
    she.PatrolToDestination(spot(1));
  } else {
    ai->harrassMethodChosen = HarrassMethod::HideAndSeek;
    const lb::Vector3 to = spot(0);
    char line[64];
    std::snprintf(line, sizeof line, "distance found %.2f",
                  ai->GetDistanceWithNavmeshPathFinding(she.transform().position(), to));
    lb::Log::Info(line);
    she.RunToDestination(to);
  }
  doorInteractedForHarrass = false;
}

// ---------------------------------------------------------------- entry points

void VelmoraChase::GetAngry() {
  // The range is exclusive: a key taken at 4.9 m angers her, at exactly 5 m it does not.
  if (!controller || !ai || !controller->isActive || ai->GetPlayerReach() >= kKeyInHandRange) return;
  VelmoraController& she = *controller;
  if (she.state() == AIState::ScarePlayer) return;
  // Her angry line at her anger now, over whatever she says; spoken, it is one more outburst.
  she.voice->PlayAngryVoice(Mood() ? Mood()->angerLevel : 0, true);
  // Drops what is left of the pause after her last attack, so this one need not wait for it.
  she.timeBeforeNextAttack = 0.0f;
  ai->chosenStalkPoint = nullptr;
  she.ChangeState(AIState::Attacking, "the player took a key in hand near her", VelmoraCue::Told);
  if (she.attackTarget) she.PatrolToDestination(she.attackTarget->transform().position());
}

void VelmoraChase::SlamOnPlayerFace() {
  PlayerInterface* p = Player();
  const AIInteractibleObject* door = controller ? controller->playerInteractedDoor.get() : nullptr;
  if (!p || !door) return;
  // Measured from the door to the player, not from her: 3.9 m knocks him down, exactly 4 m does
  // not.
  if (lb::Vector3::Distance(door->transform().position(), p->transform().position()) >= kSlamReach) return;
  ++doorSlamsOnPlayer;
  lb::Log::Info("Velmora: the door she slammed knocked the player down");
  if (SoundManager::instance) SoundManager::instance->PlayDoorSlam();
  p->gameObject().SendMessage(player_msg::StartFallDown, 0);
}

void VelmoraChase::PlayNeckBreakAnimation() {
  if (lb::Camera* cam = MainCamera(engine())) cam->fieldOfView = kNeckBreakFov;
  if (!controller || !controller->anim) return;
  // The upper-body layer is faded out first, so that it cannot override the arms of the neck
  // break's clip.
  if (controller->anim->layerCount() > kUpperBody) controller->anim->SetLayerWeight(kUpperBody, 0.0f);
  controller->anim->SetTrigger("NeckSnapQuick");
}

void VelmoraChase::PlayFinalMurderAnimation() {
  if (controller && controller->voice) controller->voice->Play(VelmoraLine::FinalKillingSound, true);
  if (lb::Camera* cam = MainCamera(engine())) cam->fieldOfView = kMurderFov;
  if (!controller || !controller->anim) return;
  // As for the neck break, the upper-body layer must not cover the killing clip.
  if (controller->anim->layerCount() > kUpperBody) controller->anim->SetLayerWeight(kUpperBody, 0.0f);
  controller->anim->SetTrigger("FinalDeath");
}

void VelmoraChase::PlayKillThreat() {
  if (controller && controller->voice) controller->voice->Play(VelmoraLine::IWillKillYou, true);
}

void VelmoraChase::PlayRandomLaughForce() {
  if (controller && controller->voice) controller->voice->Play(VelmoraLine::RandomLaugh, true);
}

// A copy of the blood template where the template stands (the rig places it at the player's view),
// unturned, shown; the template's own components play it out and remove it. Without a template
// (a rig that has none yet) a hit draws no blood.
void VelmoraChase::SpawnBloodFx() {
  // Counts the requests, so it rises even when there is no template to copy.
  ++bloodSpawned;
  const lb::GameObject* blood = bloodFx.get();
  if (!blood) return;
  lb::GameObject* copy = engine().Instantiate(*blood, blood->transform().position(), lb::Quaternion::identity());
  // The template is kept inactive and its copy starts the same way, so it must be switched on to
  // be seen.
  if (copy) copy->SetActive(true);
}

void VelmoraChase::AttackFromScare() {
  // Ignored in any other state: a wrong code only turns a creep-up under way into an attack.
  if (controller && Player() && controller->state() == AIState::ScarePlayer) AttackStart("a wrong code at the keypad");
}

void VelmoraChase::PowerRestored() {
  if (!controller || !Player() || !controller->isActive) return;
  if (controller->state() == AIState::ScarePlayer)
    AttackStart("the lights came on behind the player");
  else
    controller->AlertToPlayerPosition(true);
}

// ---------------------------------------------------------------- start helpers

void VelmoraChase::PushPlayerDown() {
  // Needs a controller, which is used here without a test. This starts the shove; the fall itself
  // is sent by LandBlow 0.45 s later.
  VelmoraController& she = *controller;
  she.isInteracting = false;
  waitingToPushPlayer = kPushSeconds;
  lb::Log::Info("pushed player");
  she.StopAgent(true);
  she.ChangeState(AIState::PushPlayerDown, "shoves the player down");
  ++pushes;
  VelmoraMoodController* mood = Mood();
  // Counted before CanStealKey is asked, so an answer that depends on the count already includes
  // this push.
  if (mood) ++mood->numberOfTimePushedDown;
  she.slowDownType = mood && mood->CanStealKey() ? SlowDownType::StealKey : SlowDownType::Normal;
  // The player falls when the shove lands, at the end of its wind-up (LandBlow).
  attack.Begin(AttackKind::Push, "Push", kWindupSeconds, 0.55f);
}

// She must share the player's room, its main door must stand open, and the player must be more
// than 5 m from that door and not looking at it.
bool VelmoraChase::CheckIfCanAmbush() const {
  const PlayerInterface* p = Player();
  const AIRoom* room = p ? p->currentRoom.get() : nullptr;
  // Waiting point 0 is the one used outside the door, so an ambush needs at least a second point.
  if (!room || HerRoom() != room || room->pointsForWaitingPlayer.size() <= 1) return false;
  const AIInteractibleObject* door = MainDoor(room);
  if (!door || !door->IsDynamicObjectOpen()) return false;
  const lb::Vector3 doorAt = door->transform().position();
  return lb::Vector3::Distance(p->transform().position(), doorAt) > 5.0f && !ai->playerLookingAtPoint(doorAt);
}

// The state changes even if no waiting place is found; she then simply gets no destination.
void VelmoraChase::WaitForAmbush() {
  VelmoraController& she = *controller;
  she.ChangeState(AIState::Ambushing, "waits in the player's room");
  const AIRoom* room = harrassRoom.get();
  if (!room || room->pointsForWaitingPlayer.size() < 2) return;
  // Point 1 is the default; with three or more points a random draw may choose point 2 instead.
  // Point 0 is left to NowWaitOutSideRoom.
  size_t spot = 1;
  if (room->pointsForWaitingPlayer.size() >= 3 && engine().random().Range(0, 2) == 0) spot = 2;
  if (room->pointsForWaitingPlayer[spot])
    she.RunToDestination(room->pointsForWaitingPlayer[spot]->transform().position());
}

void VelmoraChase::NowWaitOutSideRoom() {
  VelmoraController& she = *controller;
  // A fresh wait: the player's time at the lever counts from here.
  if (she.errandStates) she.errandStates->waitToPointTimer = 0.0f;
  she.ChangeState(AIState::WaitForPlayer, "waits outside the player's door");
  const AIRoom* room = harrassRoom.get();
  if (room && !room->pointsForWaitingPlayer.empty() && room->pointsForWaitingPlayer[0])
    she.PatrolToDestination(room->pointsForWaitingPlayer[0]->transform().position());
}

void VelmoraChase::WaitForDoorInteract(int side) {
  VelmoraController& she = *controller;
  AIInteractibleObject* door = MainDoor(harrassRoom.get());
  // isInteracting works as a latch: calls repeated while it is set do not use the door again.
  if (she.isInteracting || !door) return;
  she.isInteracting = true;
  if (she.anim) she.anim->SetTrigger("Interact");
  // A negative side turns into a huge index, so it fails the size test below and no node is used.
  const auto s = static_cast<size_t>(side);
  if (door->childrenNodes.size() > s && door->childrenNodes[s])
    door->childrenNodes[s]->gameObject().SendMessage(world_msg::UseObject, false);
  she.doorOpenCoolDown = 0.25f;
}

// ---------------------------------------------------------------- attacks

void VelmoraChase::AttackPlayer(bool isSlice) {
  // The shared landing of a cut and a thrust; LandBlow and StabRoutine decide the moment, this
  // applies the damage.
  VelmoraController& she = *controller;
  PlayerInterface* p = Player();
  if (!p) return;
  ++hits;
  she.voice->Play(VelmoraLine::RandomLaugh, false);
  SpawnBloodFx();
  if (SoundManager::instance) isSlice ? SoundManager::instance->PlaySlice() : SoundManager::instance->PlayRandomStab();
  // With the default damage of 10, a player at 10 health would be left with 0, within the 0.9
  // limit, so the cause is named; at 20 he keeps 10 and it is not.
  const float damage = isInstaKill ? instaKillDamage : hitDamage;
  // The cause is named before the blow, so the death it brings finds it.
  if (p->GetHealth() - damage <= 0.9f) SetDeathCause(isSlice ? "sliced" : "stabbed");
  p->gameObject().SendMessage(player_msg::ApplyDamage, damage);
  TellPlayer(player_msg::CameraShake);
}

void VelmoraChase::SliceAtPlayer(bool isStopped) {
  VelmoraController& she = *controller;
  // Repeated on each call, so she keeps turning with the player during the wind-up too.
  if (PlayerInterface* p = Player()) she.RotateTowardsObject(p->transform().position());
  // The first call starts the slice and returns; later calls count it down and look for its end.
  if (!she.isAttacking) {
    she.isAttacking = true;
    if (isStopped) she.StopAgent(true);
    if (animationPicked.empty()) animationPicked = kSliceTrigger;
    if (she.anim) she.anim->SetTrigger(animationPicked);
    ++slices;
    // The cut lands when the raise is done (LandBlow); the slice's own countdowns start then.
    attack.Begin(AttackKind::Slice, kSliceTrigger, kWindupSeconds, kSliceStopAfter);
    ai->chosenStalkPoint = nullptr;
    // 0.45 + 0.25 = 0.70 s, counted only while this method is called. The next line's 0.45 + 0.26
    // = 0.71 s is counted by FixedUpdate, so the slice also ends if the calls stop.
    attackCoolDownTimer = kWindupSeconds + kSliceSeconds;
    sliceStopIn_ = kWindupSeconds + kSliceStopAfter;
    return;
  }
  attackCoolDownTimer -= DeltaTime();
  // animationPicked serves as both trigger and state name, so the clip's state must be named like
  // its trigger. Without an upper-body layer the clip counts as over and the timer alone decides.
  const bool inClip = she.anim && she.anim->layerCount() > kUpperBody &&
                      she.anim->GetCurrentAnimatorStateInfo(kUpperBody).IsName(animationPicked);
  if (!inClip && attackCoolDownTimer <= 0.0f) {
    // Cancels the scheduled end, which could otherwise fire during a later attack.
    sliceStopIn_ = 0.0f;
    StopSliceAttack(isStopped);
  }
}

void VelmoraChase::StopSliceAttack(bool stopAgent) {
  VelmoraController& she = *controller;
  // Both ways of ending a slice come here; whichever is second finds isAttacking false and does
  // nothing, so there is one laugh and one pause.
  if (!she.isAttacking) return;
  // A wind-up left running would still reach its strike and be counted in `blows`.
  if (attack.kind == AttackKind::Slice && attack.phase == AttackPhase::Windup) attack.Clear();  // called off
  animationPicked.clear();
  if (stopAgent) she.StopAgent(true);
  EndAttack(AIState::FindingSpot, attackPause, "the slice is over");
}

void VelmoraChase::EndAttack(AIState after, float pause, std::string_view why) {
  VelmoraController& she = *controller;
  // Cleared before the dialogue starts, so the next attack begins from its first call again.
  she.isAttacking = false;
  she.StartDialogue(after, why);
  // Set after StartDialogue, so this pause is the value that stands whatever the change of state
  // does to it.
  she.timeBeforeNextAttack = pause;
  she.voice->Play(VelmoraLine::FullLaugh, true);
}

void VelmoraChase::AttackingPlayer() {
  VelmoraController& she = *controller;
  // Any attack state other than Stabbing falls to the slice.
  if (she.currentAttackState != AttackState::Stabbing) {
    SliceAtPlayer(true);
    return;
  }
  if (!she.isAttacking) {
    she.isAttacking = true;
    she.StopAgent(true);
    ai->chosenStalkPoint = nullptr;
    ++stabs;
    StartCoroutine(StabRoutine());
    return;
  }
  const PlayerInterface* p = Player();
  // Waits for the routine to finish as well as for the player to be free, so the attack never
  // closes while StabRoutine still has a thrust to settle.
  if (p && !p->attacked && !stabbing_) {
    lb::Log::Info("no longer stabbing");
    she.StopAgent(true);
    EndAttack(AIState::FindingSpot, attackPause, "the player tore free");
  }
}

bool VelmoraChase::StartStab() {
  const PlayerInterface* p = Player();
  // `attacked` and stabbing_ both refuse a second stab, so two routines cannot drive the same
  // timeline.
  if (!controller || stabbing_ || !p || p->attacked || p->fellDown || p->GetHealth() <= 0.0f) return false;
  controller->currentAttackState = AttackState::Stabbing;
  // With isAttacking already set, AttackingPlayer goes straight to watching for the end instead of
  // starting a second routine.
  controller->isAttacking = true;
  ++stabs;
  StartCoroutine(StabRoutine());
  return true;
}

lb::Routine VelmoraChase::StabRoutine() {
  stabbing_ = true;
  // The player is held by reference and tested again after the waits, since he may be gone, free
  // or dead by then.
  lb::Ref<PlayerInterface> p = Player();
  if (p) p->gameObject().SendMessage(player_msg::BeingAttacked);
  // The loop below runs only while `attacked` is set, so the message above has to have taken hold
  // by the end of this delay. The first thrust lands about 0.2 + 0.4 = 0.6 s after the start.
  co_await lb::WaitForSeconds{kStabFirstDelay};
  while (p && p->attacked && p->GetHealth() > 0.0f) {
    if (controller && controller->anim) controller->anim->SetTrigger("Stab");
    // A wind-up of 0 never ends in Step, which asks for more than 0, so FixedUpdate cannot land
    // this blow a second time.
    attack.Begin(AttackKind::Stab, "Stab", 0.0f, 0.3f);  // the pull back; this routine times the thrust
    co_await lb::WaitForSeconds{stabHitDelay};
    // The player can tear free during the pull back; the thrust is then dropped without damage and
    // the timeline cleared.
    if (p && p->attacked && p->GetHealth() > 0.0f) {
      attack.Strike();
      AttackPlayer(false);
      co_await lb::NextFrame{};  // the thrust shows a frame before she draws back for the next
    } else {
      attack.Clear();
    }
  }
  // Also releases a player who died while held, which ends the loop with `attacked` still set.
  if (p) p->attacked = false;
  stabbing_ = false;
}

void VelmoraChase::BreakNeck(float stoppingDistance) {
  VelmoraController& she = *controller;
  // Happens once: later calls change nothing, so the lunge's wind-up is not restarted while a
  // state keeps asking for it.
  if (breakNeck) return;
  breakNeck = true;
  ++neckBreaks;
  if (she.playerAgent) she.playerAgent->stoppingDistance = stoppingDistance;
  she.StopAgent(true);
  // Named at the start of the lunge, well before the grip lands, so the death finds it.
  SetDeathCause("neckBreak");
  lb::Log::Info("Velmora: breaks the player's neck");
  // She lunges for his neck; the grip takes him when the lunge lands (LandBlow).
  if (she.anim) she.anim->SetTrigger("Lunge");
  attack.Begin(AttackKind::NeckBreak, "Lunge", kWindupSeconds, 0.6f);
}

void VelmoraChase::LandBlow() {
  // Runs on the one step in which a timed wind-up ends; the blow's kind decides what the player
  // receives.
  switch (attack.kind) {
    case AttackKind::Slice:
      // A slice called off during its raise has cleared isAttacking, so it cuts nobody.
      if (controller && controller->isAttacking) AttackPlayer(true);
      break;
    case AttackKind::Push:
      if (PlayerInterface* p = Player()) p->gameObject().SendMessage(player_msg::StartFallDown, 0);
      break;
    case AttackKind::NeckBreak:
      TellPlayer(player_msg::GetsNeckBroken);
      break;
    case AttackKind::Stab:
      break;  // StabRoutine lands its own thrust
  }
}

void VelmoraChase::CloseAttack(bool allowPush) {
  // The order is the priority: the neck break first, then the shove if the caller allows it and
  // her mood agrees, and the knife for everything else. Without a mood only the player's position
  // can bring the neck break.
  if (PervertPosition() || (Mood() && Mood()->IsEnraged())) {
    BreakNeck(kNeckBreakStop);
  } else if (allowPush && Mood() && Mood()->CanPushFromFront()) {
    PushPlayerDown();
  } else {
    AttackingPlayer();
  }
}
