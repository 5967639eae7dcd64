// ZombieBehaviour: the frame, its sight, the chase and the claw, the animation selector and its
// save map.
#include "zombie/ZombieBehaviour.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>

#include "building/SceneNames.h"
#include "interfaces/PlayerInterface.h"
#include "interfaces/PlayerMessages.h"
#include "platform/animation/Animation.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/JsonValues.h"
#include "platform/core/Mathf.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "zombie/NPCHealth.h"
#include "zombie/NPCLookAt.h"
#include "zombie/ZombieMessages.h"

namespace {
// Room reserved up front in hits_, which the sight line and the claw sweep share; each cast
// overwrites the other's results.
constexpr int kMaxHits = 16;
constexpr float kCapsuleHeight = 1.8f;
}  // namespace

void ZombieBehaviour::Reflect(lb::ComponentTypeBuilder<ZombieBehaviour>& b) {
  b.Field("Waypoints", &ZombieBehaviour::Waypoints);
  b.Field("NPCHead", &ZombieBehaviour::NPCHead);
  b.Field("FOVAngle", &ZombieBehaviour::FOVAngle);
  b.Field("intelligence", &ZombieBehaviour::intelligence);
  b.Field("walkSpeed", &ZombieBehaviour::walkSpeed);
  b.Field("runSpeed", &ZombieBehaviour::runSpeed);
  b.Field("seeDistance", &ZombieBehaviour::seeDistance);
  b.Field("chaseDistance", &ZombieBehaviour::chaseDistance);
  b.Field("attackDistance", &ZombieBehaviour::attackDistance);
  b.Field("randomPatrol", &ZombieBehaviour::randomPatrol);
  b.Field("waypointPatrol", &ZombieBehaviour::waypointPatrol);
  // The claw clip's event arrives as this message, so the damage falls at that moment of the clip
  // and not when the Attack state is chosen.
  b.Message(zombie_event::AttackPlayer, &ZombieBehaviour::AttackPlayer);
}

// References that are already set are kept; only empty ones are looked up on the object.
void ZombieBehaviour::Awake() {
  if (!_agent) _agent = gameObject().GetComponent<lb::NavMeshAgent>();
  if (!npcHealth) npcHealth = gameObject().GetComponent<NPCHealth>();
  if (!capsule) capsule = gameObject().GetComponent<lb::CapsuleCollider>();
  for (PatrolPoint* p : engine().FindObjectsOfType<PatrolPoint>()) patrolPoints.emplace_back(p);
  hits_.reserve(kMaxHits);
  // Its own stream, from the run's seed and its name: reproducible under --seed, and it takes no
  // draw from the shared generator, so the rest of a seeded run draws what it drew without it.
  rand_.Seed(engine().random().seed() ^ static_cast<std::uint32_t>(std::hash<std::string>{}(gameObject().name())));
}

void ZombieBehaviour::Start() {
  if (lb::NavMeshAgent* agent = _agent.get()) {
    agent->stoppingDistance = stoppingDistance;
    agent->isStopped = false;
  }
  rootPosition = true;
  SetAnim(npcStates::Patrol);
}

// ---------------------------------------------------------------- the frame

void ZombieBehaviour::Update() {
  const auto started = std::chrono::steady_clock::now();
  Step();
  stepMicros = std::chrono::duration<float, std::micro>(std::chrono::steady_clock::now() - started).count();
}

// The player's state is refreshed before the early return, so playerDead and playerHeadPos stay
// current even when the zombie is dead. After that the order matters: npcHeadPos feeds the sight
// test, Seen or NotSeen and Reactions set rootPosition and turn, and only then is isStopped
// derived from them, so a decision takes hold in the same frame.
void ZombieBehaviour::Step() {
  // The player's rig may be built after the zombie: it is looked up until there is one.
  if (!playerObject)
    if (lb::Camera* camera = lb::Camera::main(engine())) playerObject = &camera->transform().root().gameObject();
  const PlayerInterface* player = playerObject ? playerObject->GetComponent<PlayerInterface>() : nullptr;
  playerDead = player && player->GetHealth() <= 0.0f;
  if (playerObject) {
    playerHeadPos = playerObject->transform().position();
    if (lb::Camera* camera = lb::Camera::main(engine())) playerHeadPos.y = camera->transform().position().y;
  }
  if (!npcHealth || isDead || load) return;
  npcHeadPos = transform().position() + NPCHead;
  if (SearchForPlayer())
    Seen();
  else
    NotSeen();
  Reactions();
  if (lb::NavMeshAgent* agent = _agent.get()) agent->isStopped = rootPosition || turn;
  if (lookAt) FacePlayer(time().deltaTime());
}

float ZombieBehaviour::PlayerDistance() const {
  // Without a player the distance is beyond any range the chase compares it with.
  return playerObject ? lb::Vector3::Distance(transform().position(), playerObject->transform().position()) : 1e9f;
}

lb::Vector3 ZombieBehaviour::PlayerPosition() const {
  return playerObject ? playerObject->transform().position() : transform().position();
}

// The stalker's rule with its own forward and head: half the angle at least (1 - cos) × 90.
bool ZombieBehaviour::InFieldOfView() const {
  // With FOVAngle 110 the test is 55 >= (1 - cos) * 90, so cos must be at least 0.389: it sees
  // about 67 degrees to each side, not 55. At 180 the two agree on 90 degrees. The direction is
  // taken in 3D, so a difference in height narrows the view as well.
  const float f = std::min(FOVAngle, 359.9999f);
  const lb::Vector3 v = (playerHeadPos - npcHeadPos).normalized();
  return f / 2.0f >= (1.0f - lb::Vector3::Dot(transform().forward(), v)) * 90.0f;
}

// Works from the head positions Step has just refreshed. The distance check comes first so that a
// far player costs no ray.
bool ZombieBehaviour::SearchForPlayer() {
  if (playerDead || !playerObject) return false;
  const lb::Vector3 line = playerHeadPos - npcHeadPos;
  const float length = line.magnitude();
  if (length > seeDistance) return false;
  const auto& physics = engine().Get<lb::PhysicsWorld>();
  physics.RaycastAll(npcHeadPos, line, hits_, length, searchMask, lb::QueryTriggerInteraction::Collide);
  isBlocked = false;
  // The first hit that is not its own decides: the player ends the loop with a clear line,
  // anything else blocks it. This relies on the hits being ordered from near to far. No hits at
  // all also counts as a clear line.
  for (const lb::RaycastHit& h : hits_) {
    lb::GameObject* go = h.gameObject();
    // The hit's root is compared with its own transform, so its limbs are recognised only while
    // the zombie is itself a scene root.
    if (!go || &go->transform().root() == &transform()) continue;  // its own limbs
    if (!go->transform().root().gameObject().CompareTag(scene_tag::Player)) {
      isBlocked = true;
      return false;
    }
    break;
  }
  // Once a chase is on, a player within chaseDistance is noticed even behind its back; the line
  // must still be clear.
  return InFieldOfView() || (playerChased && length <= chaseDistance);
}

void ZombieBehaviour::Seen() {
  lastPlayerPos = PlayerPosition();
  if (auto* look = gameObject().GetComponent<NPCLookAt>()) look->lookAtTargetPosition = playerHeadPos;
  rootPosition = false;
  // Runs once per chase. Stopping the routines also stops them from lowering their own flags, so
  // these are cleared by hand; a leftover turn would hold the agent, and a leftover patrol would
  // keep NotSeen from resuming the route.
  if (!chaseBegun_) {
    chaseBegun_ = true;
    StopAllCoroutines();
    patrol = patrolPending = isTurning = turn = false;
  }
  const float d = PlayerDistance();
  const bool running = d >= chaseAttackDistance;
  if (lb::NavMeshAgent* agent = _agent.get()) {
    agent->speed = runSpeed;
    // Asked again only once he has moved: a standing player costs no path query per frame.
    if (lb::Vector3::Distance(askedFor_, lastPlayerPos) > kReplanDistance || !agent->hasPath()) {
      askedFor_ = lastPlayerPos;
      agent->SetDestination(lastPlayerPos);
    }
    if (!running) {
      // It stands to claw: braking hard rather than sliding into him.
      const float brake = std::min(1.0f, time().deltaTime() * smoothStopAgent * 10.0f);
      agent->SetVelocity(agent->velocity() * (1.0f - brake));
    }
  }
  // Two distances overlap here. With the defaults, at 1.6 it already claws (within 1.7) but still
  // closes in (not under 1.5); at 1.4 it claws standing still. The Patrol clip below is reached
  // only if attackDistance is set smaller than chaseAttackDistance and he stands between the two.
  if (d <= attackDistance) {
    SetAnim(npcStates::Attack);
    lookAt = enableLookAt;
  } else {
    lookAt = false;
    SetAnim(running ? npcStates::Run : npcStates::Patrol);
  }
  rootPosition = !running;
  playerChased = true;
  // Rearms the single run to lastPlayerPos that NotSeen starts when he is lost.
  goLastPos = false;
}

// Handles a lost chase first, then the route. While playerChased holds, it runs to the last seen
// position and the route waits; on arrival it either searches a patrol point or drops the chase.
void ZombieBehaviour::NotSeen() {
  lookAt = false;
  if (playerChased) {
    chaseBegun_ = false;
    // goLastPos lets the run be ordered once per loss, while goingLast_ marks the leg as still
    // under way until arrival.
    if (!goLastPos) {
      goLastPos = goingLast_ = true;
      Run(lastPlayerPos);
    }
    for (const auto& p : patrolPoints)
      if (p && p->InTrigger) patrolPointPos = p->transform().position();
    if (goingLast_ && Arrived()) {
      goingLast_ = false;
      // A zero patrolPointPos stands for no point; PatrolPointSearch puts it back to zero when it
      // ends.
      const bool near = patrolPointPos != lb::Vector3::zero() &&
                        lb::Vector3::Distance(patrolPointPos, lastPlayerPos) <= patrolPointDetect;
      if (intelligence > 0 && near) {
        patrol = rootPosition = true;
        // Stopping comes before starting, or the new search would be stopped along with the old
        // routines.
        StopAllCoroutines();
        StartCoroutine(PatrolPointSearch());
        for (const auto& p : patrolPoints)
          if (p) p->zombieInTrigger = false;
      }
      playerChased = isAttracted = false;
    }
    return;
  }
  // patrol means a routine (a pause, a search or a noise reaction) is in charge, so the route must
  // not give orders over it.
  if (patrol) return;
  if (!isAttracted) {
    disablePending = false;
    WaypointWalk();
  } else if (!isTurning) {
    // Reached after a hit, once the turn towards the player has ended. Pause raises patrol, so the
    // check above keeps it from being started again each frame, and clears isAttracted when it is
    // over.
    StartCoroutine(Pause(kAttractedPause));
  }
  if (turn) rootPosition = true;
}

// Intelligence 0 ignores everything, 1 reacts to being hurt, 2 or more also to noises. A hit is
// handled first and sets isAttracted, so it wins over a noise in the same frame. A hit taken while
// already attracted keeps damageTaken raised until that reaction ends.
void ZombieBehaviour::Reactions() {
  if (intelligence <= 0) return;
  if (npcHealth && npcHealth->damageTaken && !isAttracted) {
    npcHealth->damageTaken = false;
    isAttracted = true;
    TurnTowards(PlayerPosition());
  }
  lb::Vector3 noise;
  if (intelligence >= 2 && !isAttracted && NoiseSearch(noise)) {
    isAttracted = patrol = true;
    SoundAttract(noise);
  }
}

void ZombieBehaviour::FacePlayer(float dt) {
  lb::Vector3 to = PlayerPosition() - transform().position();
  // Flattened so that it turns about the vertical only and does not tilt towards a higher or lower
  // player.
  to.y = 0.0f;
  if (to.sqrMagnitude() < 1e-4f) return;
  const lb::Quaternion goal = lb::Quaternion::LookRotation(to.normalized());
  // With smoothLookAt 3 a 0.02 s frame closes 6% of the remaining turn, so it eases in rather than
  // turning at a fixed speed.
  transform().SetRotation(lb::Quaternion::Slerp(transform().rotation(), goal, std::min(1.0f, dt * smoothLookAt)));
}

// Without an agent it never arrives, and a pending path does not count yet. Having no path does
// count, so a destination that yields none does not keep the waiting routines forever. With
// stoppingDistance 0.6 the limit is 0.7; the margin allows for an agent that halts slightly short.
bool ZombieBehaviour::Arrived() const {
  const lb::NavMeshAgent* agent = _agent.get();
  if (!agent || agent->pathPending()) return false;
  return !agent->hasPath() || agent->remainingDistance() <= std::max(stoppingDistance, 0.05f) + 0.1f;
}

void ZombieBehaviour::Walk(const lb::Vector3& to) {
  // With walkInPlace the walk clip plays while Step holds the agent.
  rootPosition = walkInPlace;
  if (lb::NavMeshAgent* agent = _agent.get()) {
    agent->speed = walkSpeed;
    agent->SetDestination(to);
  }
  SetAnim(npcStates::Walk);
}

void ZombieBehaviour::Run(const lb::Vector3& to) {
  rootPosition = false;
  if (lb::NavMeshAgent* agent = _agent.get()) {
    agent->speed = runSpeed;
    agent->SetDestination(to);
  }
  SetAnim(npcStates::Run);
}

// ---------------------------------------------------------------- animation

void ZombieBehaviour::SetAnim(npcStates state) {
  // The same state is skipped only while something is playing, so a clip that has run out is
  // started again.
  if (state == animState && _Animator && _Animator->isPlaying()) return;
  // Recorded even without an animation or a matching clip, because WaypointWalk reads animState to
  // tell whether a walk was already ordered.
  animState = state;
  lb::Animation* anim = _Animator.get();
  if (!anim) return;
  const std::string* clip = &patrolClip;
  if (state == npcStates::Walk) clip = &walkClip;
  if (state == npcStates::Run) clip = &runClip;
  if (state == npcStates::Attack) clip = &attackClip;
  if (anim->GetClip(*clip)) anim->CrossFade(*clip, 0.25f);
}

void ZombieBehaviour::Flinch() {
  if (_Animator && _Animator->GetClip(hitClip)) {
    _Animator->CrossFade(hitClip, 0.05f);
    animState = npcStates::Patrol;  // the selector picks its clip again when the flinch ends
  }
}

const char* ZombieBehaviour::StateName() const {
  if (isDead) return "Dead";
  // The value serves as the index, so the LB_ENUM_NAMES list must stay in the order of the enum
  // values, starting at 0.
  return lb::EnumNames<npcStates>()[static_cast<std::size_t>(animState)].name;
}

// ---------------------------------------------------------------- claw and switches

bool ZombieBehaviour::inAttackCollider() {
  if (playerDead || !playerObject) return false;
  const float height = capsule ? capsule->height() : kCapsuleHeight;
  // The sweep starts at half height, 0.35 behind its centre, and runs that much longer: 2.05 in
  // all with attackDistance 1.7, so the sphere's centre still ends 1.7 ahead.
  const lb::Vector3 from =
      transform().position() + lb::Vector3::up() * (height * 0.5f) - transform().forward() * kClawBack;
  const auto& physics = engine().Get<lb::PhysicsWorld>();
  physics.SphereCastAll(from, attackColliderHeight, transform().forward(), hits_, attackDistance + kClawBack,
                        searchMask, lb::QueryTriggerInteraction::Ignore);
  for (const lb::RaycastHit& h : hits_)
    if (lb::GameObject* go = h.gameObject(); go && &go->transform().root().gameObject() == playerObject.get())
      return true;
  return false;
}

void ZombieBehaviour::AttackPlayer() {
  if (isDead) return;
  // Reach is tested again when the event fires, so a player who has stepped away since the swing
  // began takes no damage. The sound below plays whether it hits or misses.
  if (inAttackCollider()) {
    ++claws;
    playerObject->SendMessage(player_msg::ApplyDamage, kClawDamage);
  }
  if (AttackSound.empty()) return;
  const std::string& name = AttackSound[static_cast<std::size_t>(rand_.Range(0, static_cast<int>(AttackSound.size())))];
  const auto& library = engine().Get<lb::AudioLibrary>();
  if (library.Has(name)) lb::AudioSource::PlayClipAtPoint(engine(), library.Get(name), transform().position(), 1.0f);
}

// Stopping the routines keeps a pending one from walking or turning it after death, and isDead
// makes Step return early. The agent is halted before it is disabled; once enabled again, the next
// full Step sets isStopped anew.
void ZombieBehaviour::StateMachine(bool enabled) {
  isDead = !enabled;
  if (!enabled) StopAllCoroutines();
  if (_Animator) _Animator->SetEnabled(enabled);
  if (lb::NavMeshAgent* agent = _agent.get()) {
    if (!enabled) agent->isStopped = true;
    agent->SetEnabled(enabled);
  }
  if (capsule) capsule->SetEnabled(enabled);
  if (auto* look = gameObject().GetComponent<NPCLookAt>()) look->SetEnabled(enabled);
}

// Clears whatever is running before it enters the named state. An unknown name returns false, but
// by then the routines are already stopped and the flags lowered.
bool ZombieBehaviour::ForceState(const std::string& name) {
  if (isDead) return false;
  StopAllCoroutines();
  patrol = patrolPending = isTurning = turn = false;
  if (name == "patrol") {
    playerChased = isAttracted = false;
    // patrolPending is false here, so Pause does not advance the route: afterwards WaypointWalk
    // heads for the same waypoint.
    StartCoroutine(Pause(patrolPointTime));
  } else if (name == "walk") {
    playerChased = isAttracted = false;
    Walk(WaypointPosition(waypoint));
  } else if (name == "chase") {
    playerChased = true;
    // If he is out of sight, NotSeen then runs to the position stored below; if he is in sight,
    // Seen takes over.
    goLastPos = false;
    lastPlayerPos = PlayerPosition();
  } else if (name == "attracted") {
    SoundAttract(PlayerPosition());
  } else {
    return false;
  }
  return true;
}

// ---------------------------------------------------------------- the save map

lb::Json ZombieBehaviour::GetNPCData() const {
  lb::Json j = lb::Json::object();
  j["position"] = lb::ToJson(transform().localPosition());
  j["patrolPointPos"] = lb::ToJson(patrolPointPos);
  j["lastSeenPos"] = lb::ToJson(lastPlayerPos);
  j["rotation"] = transform().eulerAngles().y;
  j["isDead"] = isDead;
  j["npcHealth"] = npcHealth ? npcHealth->Health : 0;
  j["isAttracted"] = isAttracted;
  j["path"] = waypoint;
  j["patrolPending"] = patrolPending;
  j["patrol"] = patrol;
  j["playerChased"] = playerChased;
  j["turn"] = turn;
  return j;
}

void ZombieBehaviour::SetNPCData(const lb::Json& data) {
  if (!data.is_object()) return;
  load = true;
  // A missing key or a value of the wrong type gives the fallback instead of failing the load.
  auto flag = [&](const char* key, bool fallback) {
    return data.contains(key) && data[key].is_boolean() ? data[key].get<bool>() : fallback;
  };
  auto vec = [&](const char* key, const lb::Vector3& fallback) {
    lb::Vector3 v = fallback;
    std::string error;
    // A failed conversion may have written part of v, so it is reset to the fallback.
    if (data.contains(key) && !lb::FromJson(data[key], v, error)) v = fallback;
    return v;
  };
  const bool dead = flag("isDead", false);
  patrol = flag("patrol", false);
  patrolPending = flag("patrolPending", false);
  playerChased = flag("playerChased", false);
  turn = flag("turn", false);
  if (dead) {
    load = false;
    engine().Destroy(&gameObject());
    return;
  }
  const lb::Vector3 at = vec("position", transform().localPosition());
  transform().SetLocalPosition(at);
  // The agent is moved as well, with the world position, which is valid only after the local one
  // has been set.
  if (lb::NavMeshAgent* agent = _agent.get()) agent->Warp(transform().position());
  if (data.contains("rotation") && data["rotation"].is_number()) {
    const lb::Vector3 e = transform().eulerAngles();
    transform().SetRotation(lb::Quaternion::Euler(e.x, data["rotation"].get<float>(), e.z));
  }
  if (npcHealth && data.contains("npcHealth") && data["npcHealth"].is_number_integer())
    npcHealth->Health = data["npcHealth"].get<int>();
  patrolPointPos = vec("patrolPointPos", patrolPointPos);
  lastPlayerPos = vec("lastSeenPos", lastPlayerPos);
  isAttracted = flag("isAttracted", false);
  if (data.contains("path") && data["path"].is_number_integer()) {
    const int count = WaypointCount();
    const int path = data["path"].get<int>();
    // An index that does not fit the present route falls back to the first waypoint: a saved 7 on
    // a route of 5 becomes 0.
    waypoint = count > 0 && path >= 0 && path < count ? path : 0;
  }
  if (patrolPending && !patrol && !isAttracted) Walk(WaypointPosition(waypoint));
  load = false;
}
