/*
 * Runs the stalker's physics-step frame and keeps the record of her state changes; what she does
 * in a state comes from the handlers in VelmoraStates. Step() clears last step's findings, decides
 * whether the agent holds, runs the current state's handler, then lets FrameTail() set poses,
 * cooldown and gaze from the state the handler left. State changes end in Transition(), which
 * stores a record in a ring of fixed size before it runs the enter step. The state itself lives in
 * VelmoraAI. Update() turns her separately, once per frame, and DumpState() reports all this to
 * the engine.
 */
#include "stalker/VelmoraController.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "building/AIInteractibleObject.h"
#include "building/AIRoom.h"
#include "building/CustomTag.h"
#include "building/RandomSpawner.h"
#include "building/SceneNames.h"
#include "building/StalkPoint.h"
#include "building/Waypoint.h"
#include "interfaces/PlayerInterface.h"
#include "interfaces/VelmoraCvars.h"
#include "interfaces/VelmoraLink.h"
#include "interfaces/VelmoraMessages.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/render/Camera.h"
#include "stalker/VelmoraAI.h"
#include "stalker/VelmoraChase.h"
#include "stalker/VelmoraLookAt.h"
#include "stalker/VelmoraMoodController.h"
#include "stalker/VelmoraStates.h"
#include "world/Electricity.h"

namespace {

constexpr int kUpperBody = 1;             // animation layer of the arms and knives
constexpr float kGrabbedFov = 30.0f;      // the main camera's view at the player's last breath
constexpr float kStopInPathRange = 5.0f;  // she holds when the player stands this close in her path

// Searches depth first and returns the first match: a child is tested before its own descendants,
// and these before its next sibling. The root itself is not tested.
lb::GameObject* FindDescendant(lb::Transform& root, std::string_view name) {
  for (lb::Transform* child : root.children()) {
    if (child->gameObject().name() == name) return &child->gameObject();
    if (lb::GameObject* found = FindDescendant(*child, name)) return found;
  }
  return nullptr;
}

lb::Json Vec(const lb::Vector3& v) { return {{"x", v.x}, {"y", v.y}, {"z", v.z}}; }

bool InUpperBodyAttack(const lb::AnimatorStateInfo& s) {
  return s.IsName("Threat1") || s.IsName("AttackingNewIdle") || s.IsName("NewAttackSlice1") ||
         s.IsName("NewAttackSlice2");
}

const char* PathStatusName(lb::NavMeshPathStatus s) {
  switch (s) {
    case lb::NavMeshPathStatus::PathComplete:
      return "PathComplete";
    case lb::NavMeshPathStatus::PathPartial:
      return "PathPartial";
    case lb::NavMeshPathStatus::PathInvalid:
      return "PathInvalid";
  }
  return "?";
}

}  // namespace

void VelmoraController::Reflect(lb::ComponentTypeBuilder<VelmoraController>& b) {
  b.Field("patrolSpeed", &VelmoraController::patrolSpeed);
  b.Field("walkSpeed", &VelmoraController::walkSpeed);
  b.Field("runSpeed", &VelmoraController::runSpeed);
  b.Field("turnStateCutTime", &VelmoraController::turnStateCutTime);
  b.Field("FOVAngle", &VelmoraController::FOVAngle);
  b.Field("attackColliderHeight", &VelmoraController::attackColliderHeight);
  b.Field("smoothLookAt", &VelmoraController::smoothLookAt);
  b.Field("smoothStopAgent", &VelmoraController::smoothStopAgent);
  b.Field("seeDistance", &VelmoraController::seeDistance);
  b.Field("maxTimeBeforeLoseSight", &VelmoraController::maxTimeBeforeLoseSight);
  b.Field("shortPrediction", &VelmoraController::shortPrediction);
  b.Field("notarget", &VelmoraController::notarget);
  b.Message(stalker_msg::SetStalkerActive, &VelmoraController::SetStalkerActive);
  b.Message(stalker_msg::AlertToPlayerPosition, &VelmoraController::AlertToPlayerPosition);
  b.Message(stalker_msg::HearShot, &VelmoraController::HearShot);
  b.Message(stalker_msg::HearNoiseAt, &VelmoraController::HearNoiseAt);
  b.Message(stalker_msg::StopAgent, &VelmoraController::StopAgent);
}

// ---------------------------------------------------------------- lifecycle

void VelmoraController::Awake() {
  // References that are already set are kept; the lookups just fill the gaps.
  if (!playerAgent) playerAgent = gameObject().GetComponent<lb::NavMeshAgent>();
  if (!anim) anim = gameObject().GetComponentInChildren<lb::Animator>(true);
  if (!aI) aI = gameObject().GetComponent<VelmoraAI>();
  if (!lookAtIK) lookAtIK = gameObject().GetComponentInChildren<VelmoraLookAt>(true);
  if (!playerAgent) lb::Log::Error("VelmoraController needs a NavMeshAgent on " + gameObject().name());
  if (!aI) lb::Log::Error("VelmoraController needs a VelmoraAI on " + gameObject().name());
  overlap_.reserve(16);
  VelmoraLink::Publish(gameObject());
  engine().SetStateReporter(
      "stalker", [this] { return DumpState(); }, this);
}

void VelmoraController::Start() {
  // Comes before the first state change, so that the record of that change can include the
  // player's place and what she senses.
  FindPlayer();
  power_ = engine().FindObjectOfType<Electricity>();
  lastPosition = stuckAnchor_ = transform().position();
  ChangeState(AIState::Searching, "scene started");
}

// The reporter registered in Awake() captures this object, so it must be gone before the object
// is.
void VelmoraController::OnDestroy() { engine().RemoveStateReporter("stalker"); }

// Can be called again at any time: each reference is filled when still empty. Step() repeats the
// call until a player turns up.
void VelmoraController::FindPlayer() {
  if (!playerChar) {
    if (lb::GameObject* p = engine().FindWithTag(scene_tag::Player)) playerChar = p->GetComponent<PlayerInterface>();
  }
  if (!playerChar) return;
  player = &playerChar->gameObject();
  if (aI && !aI->player) aI->player = playerChar;
  if (!playerHead) playerHead = FindDescendant(playerChar->transform(), scene_object::PlayerHead);
  if (!playerHead) lb::Log::Error("VelmoraController: the player has no \"head\"; sight aims at his root");
}

lb::GameObject* VelmoraController::PlayerObject() const { return playerChar ? &playerChar->gameObject() : nullptr; }

// Zero stands for "no player" as well as "dead", and Step() relies on that to leave early in both
// cases.
float VelmoraController::PlayerHealth() const { return playerChar ? playerChar->GetHealth() : 0.0f; }

// ---------------------------------------------------------------- state

AIState VelmoraController::state() const { return aI ? aI->state() : AIState::Idle; }

// The cue is sensed before the transition starts, so it describes the moment that led to the
// change.
void VelmoraController::ChangeState(AIState next, std::string_view why) { ChangeState(next, why, SensedNow()); }

void VelmoraController::ChangeState(AIState next, std::string_view why, VelmoraCue cue) {
  Transition(next, why, cue, true);
}

// Returns to a state without its enter step, so that whatever the step would set up is not started
// over.
void VelmoraController::ResumeState(AIState state, std::string_view why) { Transition(state, why, SensedNow(), false); }

void VelmoraController::Transition(AIState next, std::string_view why, VelmoraCue cue, bool enter) {
  if (!aI) return;
  const AIState from = aI->currentState_;
  // Changing to the current state is ignored completely: no record, no log line and no enter step.
  // Callers cannot use it to restart a state.
  if (from == next) return;
  // Set before the enter step at the end, so code called from that step sees the new state and may
  // change it again.
  aI->currentState_ = next;
  ++transitionCount_;
  // The ring takes the next free slot until it is full. Then count equals kHistory, the slot falls
  // on the oldest record, that one is overwritten and the start moves on by one. With start 0 and
  // 2 records in a ring not yet full, the new one goes to slot 2.
  const int slot = (historyStart_ + historyCount_) % kHistory;
  if (historyCount_ < kHistory)
    ++historyCount_;
  else
    historyStart_ = (historyStart_ + 1) % kHistory;
  StateRecord& r = history_[static_cast<size_t>(slot)];
  r = StateRecord{};
  r.from = from;
  r.to = next;
  r.time = time().time;
  r.cue = cue;
  // Cuts a long reason to fit and leaves one byte for the closing zero.
  const size_t n = std::min(why.size(), r.why.size() - 1);
  why.copy(r.why.data(), n);
  r.why[n] = '\0';
  RecordPlaces(r);
  // Kept apart from the ring, because the record that began a hunt could be pushed out while the
  // hunt goes on. Moving from one hunting state to another does not replace it.
  if (IsHuntingState(next) && !IsHuntingState(from)) huntStart_ = r;
  char line[192];
  std::snprintf(line, sizeof line, "Velmora: %.*s -> %.*s (%s) at %.2f s [%.*s, her %s, player %s]",
                static_cast<int>(AIStateName(from).size()), AIStateName(from).data(),
                static_cast<int>(AIStateName(next).size()), AIStateName(next).data(), r.why.data(), r.time,
                static_cast<int>(VelmoraCueName(cue).size()), VelmoraCueName(cue).data(),
                r.herPlace[0] ? r.herPlace.data() : "-", r.playerPlace[0] ? r.playerPlace.data() : "-");
  lb::Log::Info(line);
  // Last on purpose: a further change made inside the enter step is recorded after this one and
  // not before it.
  if (const auto step = VelmoraStates::Of(next).enter; step && enter) step(*this);
}

void VelmoraController::StartDialogue(AIState then, std::string_view why) {
  // Stored before the state changes, so that it is in place when the Dialogue enter step runs.
  dialogueThen_ = then;
  ChangeState(AIState::Dialogue, why);
}

VelmoraCue VelmoraController::SensedNow() const {
  if (!playerChar) return VelmoraCue::None;
  // A negative heardRunAt means nothing was heard. A run heard within kHeardRunMemory is reported
  // ahead of sight, even if she sees him too.
  if (heardRunAt >= 0.0 && time().time - heardRunAt <= kHeardRunMemory) return VelmoraCue::HeardRun;
  if (SeesPlayer()) return VelmoraCue::Saw;
  return VelmoraCue::None;
}

namespace {
// A floor tag's place: a room's name (a locker's room counts) or a hall's label.
bool PlaceOf(const CustomTag* tag, std::array<char, 16>& out) {
  out[0] = '\0';
  if (!tag) return false;
  std::string_view name;
  bool hall = false;
  // A room wins over the floor type. The result is true for a hall alone; a floor that is neither
  // leaves the text empty and gives false.
  if (tag->room) {
    name = tag->room->roomName;
  } else if (tag->aiFloorType == AIFloor::Hall) {
    name = tag->Tag;
    hall = true;
  }
  // The buffer holds 16 bytes, so a name longer than 15 characters is cut there and still ends in
  // a zero.
  const size_t n = std::min(name.size(), out.size() - 1);
  name.copy(out.data(), n);
  out[n] = '\0';
  return hall;
}
}  // namespace

void VelmoraController::RecordPlaces(StateRecord& r) const {
  r.herPlaceIsHall = PlaceOf(lastFloorTag.get(), r.herPlace);
  r.powerOff = power_ && !power_->isPoweredOn;
  if (!playerChar) return;
  const CustomTag* tag = playerChar->GetFloorTag();
  r.playerPlaceIsHall = PlaceOf(tag, r.playerPlace);
  r.playerInLocker = playerChar->isInLocker;
  // The room under his feet is preferred; currentRoom stands in when the floor tag has none. The
  // hiding count is recorded only while he is in a locker.
  const AIRoom* room = tag ? tag->room.get() : nullptr;
  if (!room) room = playerChar->currentRoom.get();
  if (r.playerInLocker && room) r.timesHiddenInRoom = room->numberOfTimeHiddenHere;
}

const VelmoraController::StateRecord& VelmoraController::historyAt(int i) const {
  // Index 0 is the oldest record and historyCount_ - 1 the newest. The modulo carries the index
  // past the end of the array, so callers need not know where the ring starts.
  return history_[static_cast<size_t>((historyStart_ + i) % kHistory)];
}

// ---------------------------------------------------------------- the physics-step frame

void VelmoraController::FixedUpdate() {
  const auto started = std::chrono::steady_clock::now();
  Step();
  stepMicros = std::chrono::duration<float, std::micro>(std::chrono::steady_clock::now() - started).count();
}

void VelmoraController::Step() {
  if (!playerChar) FindPlayer();
  // The music's danger layer follows the player being held.
  playerHeld = playerChar && playerChar->attacked;
  if (!isActive || !aI || !playerAgent || PlayerHealth() == 0.0f) return;
  if (!hasCountedDown) errands->GoToCountAndSeek(*this);
  // Scales the velocity for the animator: moving at 2.5 gives 0.5, at 5 gives 1.
  speed = playerAgent->velocity().magnitude() / 5.0f;
  if (anim) anim->SetFloat("speed", speed);
  // Findings last for one step. Without this a door or locker from an earlier step would set off
  // the probes again.
  doorToCheck = nullptr;
  lockerToCheck = nullptr;
  KnivesFollowUpperBody();
  CheckFloorTile();
  const AIState s = state();
  if (s == AIState::Attacking || s == AIState::FoundYou || s == AIState::Kill || s == AIState::RoomChase) {
    // In the closing-in states she holds while the player is near and something is in her path, or
    // while a blow is under way. The flag is written both ways here, so she moves again as soon as
    // neither is true.
    playerAgent->isStopped = (aI->DistanceReachedPlayerAndAI(kStopInPathRange) && CheckObjectInPath()) || isAttacking;
  }
  RunStateHandler();
  FrameTail();
}

void VelmoraController::RunStateHandler() {
  if (const auto run = VelmoraStates::Of(state()).run) run(*this);
}

void VelmoraController::KnivesFollowUpperBody() {
  const bool inHand =
      anim && anim->layerCount() > kUpperBody && InUpperBodyAttack(anim->GetCurrentAnimatorStateInfo(kUpperBody));
  // The two knives are opposites: while an attack clip plays on the upper body one is shown,
  // otherwise the other. Without an animator or that layer it counts as not attacking.
  if (knifes[1]) knifes[1]->SetActive(inHand);
  if (knifes[0]) knifes[0]->SetActive(!inHand);
}

void VelmoraController::AttackStop() {
  if (!anim) return;
  anim->SetBool("NewAttacking", false);
  anim->SetBool("Attacking", false);
}

void VelmoraController::FrameTail() {
  // Read again rather than passed in, because the handler may have changed the state during this
  // step.
  const AIState s = state();
  const float dt = time().deltaTime();
  // a. The attack pose while closing in; otherwise the attack cooldown runs.
  if ((s == AIState::Attacking || s == AIState::FoundYou || s == AIState::RoomChase) && timeBeforeNextAttack <= 0.0f) {
    if (anim) {
      const bool stab = currentAttackState == AttackState::Stabbing;
      // The pose not in use is switched off before the other is switched on, so the two flags do
      // not stay raised together.
      anim->SetBool(stab ? "NewAttacking" : "Attacking", false);
      anim->SetBool(stab ? "Attacking" : "NewAttacking", true);
    }
  } else {
    AttackStop();
    timeBeforeNextAttack = std::max(0.0f, timeBeforeNextAttack - dt);
  }
  // b. The searching pose.
  if (anim) {
    const bool searching = s == AIState::Searching || s == AIState::Investigating;
    if (searching) anim->SetBool("LookingLocker", false);
    anim->SetBool("Searching", searching);
  }
  // c. What her head follows.
  if (lookAtIK) {
    const bool onPlayer = enemyKnows || s == AIState::FoundYou || s == AIState::PushPlayerDown ||
                          s == AIState::WaitForPlayer || s == AIState::SlamTheDoor;
    if (onPlayer) {
      // ikActive is raised when the target switches to the head and not on each step, so something
      // else may lower it meanwhile without being overruled here.
      if (lookAtIK->target != playerHead) {
        lookAtIK->target = playerHead;
        lookAtIK->ikActive = true;
      }
    } else {
      lookAtIK->target = lookAtAnimTarget;
    }
  }
  // d. The upper body rests while she stalks, slams, peers or counts, and at his last breath.
  const bool lastBreath = PlayerHealth() <= 1.0f;
  if (anim && anim->layerCount() > kUpperBody) {
    const bool rest = s == AIState::Stalking || s == AIState::SlamTheDoor || s == AIState::LookInsideLocker ||
                      s == AIState::CountingTen || lastBreath;
    anim->SetLayerWeight(kUpperBody, rest ? 0.0f : 1.0f);
  }
  if (lastBreath) {
    if (lb::GameObject* cam = engine().FindWithTag(scene_tag::MainCamera)) {
      // Narrows the view on each step at 1 health or less. This function does not widen it again.
      if (auto* c = cam->GetComponent<lb::Camera>()) c->fieldOfView = kGrabbedFov;
    }
  }
  // e. The sight memory.
  if (s == AIState::LookInsideLocker) SightMemory(dt);
}

void VelmoraController::SightMemory(float dt) {
  if (aI->PlayerCanDetectAI() && isInSeeDistance()) {
    lastTimeDetected = 0.0f;
    enemyKnows = true;
  }
  if (!playerChar->run) lastTimeDetected += dt;
  // For shortPrediction seconds after the last detection his position is still followed, so the
  // remembered place is where he went and not just where he was last seen.
  if (lastTimeDetected <= shortPrediction) lastPlayerPos = playerChar->transform().position();
  if (lastTimeDetected > 1.0f) enemyKnows = false;
  if (lastTimeDetected >= maxTimeBeforeLoseSight && state() != AIState::MoveToLocation) {
    lb::Log::Info("memory refreshed");
    aI->RefreshWayPointMemory();
    enemyKnows = inChase = false;
    // The state changes before the destination is set, so a destination chosen by the Searching
    // enter step gives way to the last known place.
    ChangeState(AIState::Searching, "lost the player from memory");
    wayPointChosenLocation = lastPlayerPos;
    PatrolToDestination(wayPointChosenLocation);
  }
}

// ---------------------------------------------------------------- per frame

void VelmoraController::Update() {
  if (!isActive || !aI) return;
  // Turning runs per rendered frame with the frame's own time, apart from the physics step, so it
  // stays smooth when the two rates differ.
  TurnStep(time().deltaTime());
}

// The animation step's turn: towards the stalk point's facing while stalking there, towards the
// attack target while closing in; a blend by frame time x smoothLookAt about the vertical axis.
void VelmoraController::TurnStep(float dt) {
  const AIState s = state();
  lb::Vector3 facing;
  if (s == AIState::Stalking && aI->chosenStalkPoint) {
    const StalkPoint& p = *aI->chosenStalkPoint;
    // A stalk point may ask for no particular facing; she then keeps the one she has.
    if (!p.rotateTowards || !p.pointer) return;
    facing = p.pointer->transform().forward();
  } else if ((s == AIState::Attacking || s == AIState::FoundYou || s == AIState::RoomChase) && attackTarget) {
    facing = attackTarget->transform().position() - transform().position();
  } else {
    return;
  }
  facing.y = 0.0f;
  // Leaves out a direction of almost no length, as when she stands right on the target, since it
  // cannot be normalised into a heading.
  if (facing.sqrMagnitude() < 1e-6f) return;
  const lb::Quaternion target = lb::Quaternion::LookRotation(facing.normalized());
  // The factor is the share of the remaining turn made in this frame: 0.02 s with a smoothLookAt
  // of 5 gives 0.1, a tenth of it. She turns fast at first and slows as she comes round.
  const lb::Quaternion blended = lb::Quaternion::Slerp(transform().rotation(), target, dt * smoothLookAt);
  // Keeps the yaw alone, so she stays upright whatever tilt her rotation had.
  transform().SetRotation(lb::Quaternion::Euler(0.0f, blended.eulerAngles().y, 0.0f));
}

// ---------------------------------------------------------------- dump

lb::Json VelmoraController::DumpState() const {
  lb::Json j = lb::Json::object();
  const AIState s = state();
  j["state"] = std::string(AIStateName(s));
  j["prevState"] =
      historyCount_ > 0 ? lb::Json(std::string(AIStateName(historyAt(historyCount_ - 1).from))) : lb::Json(nullptr);
  j["returnState"] = aI ? lb::Json(std::string(AIStateName(errands->ReturnState()))) : lb::Json(nullptr);
  j["position"] = Vec(transform().position());
  j["yaw"] = transform().eulerAngles().y;
  // Values that do not exist at the moment are written as null, so a reader can tell "no
  // destination" from the origin.
  j["destination"] = HasDestination() ? Vec(playerAgent->destination()) : lb::Json(nullptr);
  j["pathStatus"] = playerAgent && playerAgent->hasPath() ? PathStatusName(playerAgent->pathStatus()) : "none";
  j["speed"] = playerAgent ? playerAgent->velocity().magnitude() : 0.0f;
  j["isActive"] = isActive;
  j["playerKnows"] = playerKnows;
  j["inChase"] = inChase;
  j["notarget"] = notarget;
  j["seesPlayer"] = playerChar && SeesPlayer();
  j["playerLookingAt"] = aI && aI->playerLookingAt();
  j["distanceToPlayer"] = aI && playerChar ? lb::Json(aI->GetPlayerDistance()) : lb::Json(nullptr);
  j["chosenStalkPoint"] =
      aI && aI->chosenStalkPoint ? lb::Json(aI->chosenStalkPoint->gameObject().name()) : lb::Json(nullptr);
  j["lastWaypoint"] = lastWaypoint ? lb::Json(lastWaypoint->name()) : lb::Json(nullptr);
  // A hall's waypoints share its name: where she arrived tells them apart.
  j["lastWaypointAt"] = lastWaypoint ? Vec(lastWaypoint->transform().position()) : lb::Json(nullptr);
  j["waypointArrivals"] = waypointArrivals;
  j["stuckGiveUps"] = stuckGiveUps;
  j["stepMicros"] = stepMicros;
  j["voiceLines"] = voice ? voice->totalRequested : 0;
  j["voice"] = {{"playing", voice && voice->IsLinePlaying()},
                {"text", voice ? std::string(voice->SpokenText()) : std::string()},
                {"subtitleShown", voice && voice->SubtitleShown()}};
  lb::Json records = lb::Json::array();
  for (int i = 0; i < historyCount_; ++i) {
    const StateRecord& r = historyAt(i);
    records.push_back({{"from", std::string(AIStateName(r.from))},
                       {"to", std::string(AIStateName(r.to))},
                       {"time", r.time},
                       {"why", std::string(r.why.data())}});
  }
  j["transitions"] = records;
  lb::Json recent = lb::Json::array();
  // Starts kRecentTransitions before the end, or at 0 when there are fewer records, and lists the
  // oldest first. These entries carry the places and the cue, which the full list above leaves
  // out.
  for (int i = std::max(0, historyCount_ - kRecentTransitions); i < historyCount_; ++i) {
    const StateRecord& r = historyAt(i);
    recent.push_back({{"from", std::string(AIStateName(r.from))},
                      {"to", std::string(AIStateName(r.to))},
                      {"why", std::string(r.why.data())},
                      {"time", r.time},
                      {"sensed", std::string(VelmoraCueName(r.cue))},
                      {"herPlace", std::string(r.herPlace.data())},
                      {"playerPlace", std::string(r.playerPlace.data())},
                      {"playerInLocker", r.playerInLocker},
                      {"powerOff", r.powerOff}});
  }
  j["lastTransitions"] = recent;
  // Idle as the target marks a record that was never filled, so before the first hunt this is
  // reported as null.
  if (huntStart_.to != AIState::Idle) {
    j["huntStartedBy"] = {{"from", std::string(AIStateName(huntStart_.from))},
                          {"to", std::string(AIStateName(huntStart_.to))},
                          {"why", std::string(huntStart_.why.data())},
                          {"time", huntStart_.time},
                          {"sensed", std::string(VelmoraCueName(huntStart_.cue))},
                          {"herPlace", std::string(huntStart_.herPlace.data())},
                          {"playerPlace", std::string(huntStart_.playerPlace.data())}};
  } else {
    j["huntStartedBy"] = nullptr;
  }
  j["harrassMethod"] =
      aI && aI->harrassMethodChosen == HarrassMethod::HideAndSeek ? "HideAndSeek" : "SlamPlayerWithDoor";
  j["hideRoom"] = hideRoom ? lb::Json(hideRoom->roomName) : lb::Json(nullptr);
  j["attackState"] = currentAttackState == AttackState::Stabbing ? "Stabbing" : "Slice";
  // The blow under way: its phase (windup, strike, recover; null between blows) and its clip.
  const VelmoraAttackTimeline* blow = chaseStates ? &chaseStates->attack : nullptr;
  // The phase name is null between blows, and the clip is reported only together with a phase, so
  // a finished blow's clip does not show.
  const char* phase = blow ? VelmoraAttackTimeline::Name(blow->phase) : nullptr;
  j["attackPhase"] = phase ? lb::Json(phase) : lb::Json(nullptr);
  j["attackClip"] = phase ? lb::Json(std::string(blow->clip)) : lb::Json(nullptr);
  j["isInstaKill"] = chaseStates && chaseStates->isInstaKill;
  mood->Report(j);
  errands->Report(j);
  return j;
}

// Either switch is enough: the field on this stalker or the console variable shared by all.
bool VelmoraController::IgnoresPlayer() const { return notarget || stalker_cvars::cvar_notarget.value(); }
