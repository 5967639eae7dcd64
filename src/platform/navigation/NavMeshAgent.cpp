/*
 * Connects a component to the NavigationWorld that simulates it. Enabling adds the agent to that
 * world and disabling removes it. Commands such as a new destination or a warp are passed on to
 * the world, while the getters either ask the world or read the state struct it shares as a
 * friend. Before a world has been looked up, commands do nothing or fail and velocities read as
 * zero.
 */
#include "platform/navigation/NavMeshAgent.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavigationWorld.h"

namespace lb {

void NavMeshAgent::Reflect(ComponentTypeBuilder<NavMeshAgent>& b) {
  b.Field("speed", &NavMeshAgent::speed);
  b.Field("acceleration", &NavMeshAgent::acceleration);
  b.Field("angularSpeed", &NavMeshAgent::angularSpeed);
  b.Field("stoppingDistance", &NavMeshAgent::stoppingDistance);
  b.Field("autoBraking", &NavMeshAgent::autoBraking);
  b.Field("isStopped", &NavMeshAgent::isStopped);
  b.Field("updatePosition", &NavMeshAgent::updatePosition);
  b.Field("updateRotation", &NavMeshAgent::updateRotation);
  b.Field("radius", &NavMeshAgent::radius);
  b.Field("height", &NavMeshAgent::height);
  b.Field("stuckSeconds", &NavMeshAgent::stuckSeconds);
}

void NavMeshAgent::Awake() { s_.world = &engine().Get<NavigationWorld>(); }

void NavMeshAgent::OnEnable() {
  // Keeps the pointer found in Awake and looks the world up only if there is none, so joining does
  // not depend on Awake having run.
  if (!s_.world) s_.world = &engine().Get<NavigationWorld>();
  s_.world->AddAgent(*this);
}

void NavMeshAgent::OnDisable() {
  if (s_.world) s_.world->RemoveAgent(*this);
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
  if (!s_.world || !isActiveAndEnabled()) {
    Log::Error("SetDestination needs an active NavMeshAgent (" + gameObject().name() + ")");
    return false;
  }
  return s_.world->RequestTarget(*this, target);
}

Vector3 NavMeshAgent::destination() const { return s_.hasDestination ? s_.destination : nextPosition(); }

void NavMeshAgent::ResetPath() {
  if (s_.world) s_.world->ResetTarget(*this);
}

bool NavMeshAgent::CalculatePath(const Vector3& target, NavMeshPath& path) const {
  if (!s_.world) {
    // Clears the caller's path so that corners from an earlier query are not mistaken for this
    // one's result.
    path.ClearCorners();
    return false;
  }
  return s_.world->CalculatePath(nextPosition(), target, kNavMeshAllAreas, path);
}

bool NavMeshAgent::hasPath() const {
  if (s_.mode == Mode::Idle || s_.crowdIndex < 0 || pathPending()) return false;
  // A yielding agent counts as having a path whatever its status says, because it is only stepping
  // aside. A moving one with PathInvalid does not.
  return s_.mode == Mode::Yielding || s_.pathStatus != NavMeshPathStatus::PathInvalid;
}

bool NavMeshAgent::pathPending() const { return s_.world && s_.world->AgentPathPending(*this); }

float NavMeshAgent::remainingDistance() const { return s_.remaining; }

Vector3 NavMeshAgent::velocity() const { return s_.world ? s_.world->AgentVelocity(*this, false) : Vector3::zero(); }

void NavMeshAgent::SetVelocity(const Vector3& v) {
  if (s_.world) s_.world->SetAgentVelocity(*this, v);
}

Vector3 NavMeshAgent::desiredVelocity() const {
  return s_.world ? s_.world->AgentVelocity(*this, true) : Vector3::zero();
}

Vector3 NavMeshAgent::nextPosition() const {
  // The transform is used only off the navmesh with updatePosition set. With updatePosition off,
  // the object may stand elsewhere, so the simulated position is the answer even without a slot.
  return s_.crowdIndex >= 0 || !updatePosition ? s_.simulatedPosition : transform().position();
}

void NavMeshAgent::SetNextPosition(const Vector3& p) {
  if (s_.world) s_.world->MoveAgentTo(*this, p);
}

bool NavMeshAgent::Warp(const Vector3& p) {
  if (!s_.world || !isActiveAndEnabled()) return false;
  return s_.world->WarpAgent(*this, p);
}

bool NavMeshAgent::isOnNavMesh() const { return s_.crowdIndex >= 0; }

}  // namespace lb
