// NavigationWorld: the agents' simulation (placement, targets, the per-step exchange with the
// crowd, braking, stuck detection and yielding).
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationNative.h"
#include "platform/navigation/NavigationWorld.h"

namespace lb {

namespace {

constexpr float kPlaceExtents[3] = {1.0f, 2.0f, 1.0f};   // agent onto the mesh (warp, enable)
constexpr float kTargetExtents[3] = {2.0f, 4.0f, 2.0f};  // destination onto the mesh
constexpr float kProgressDistance = 0.25f;               // less than this in stuckSeconds is stuck
constexpr float kYieldSeconds = 1.2f;
constexpr float kBlockingGap = 1.5f;  // m between two agents' edges that counts as blocking
constexpr float kExternalMoveEpsilon = 1e-3f;
constexpr float kExternalWarpDistance = 1.0f;  // a bigger jump of the object re-places the agent
constexpr float kFollowTargetMetres = 1.0f;    // a new target this close to the planned one keeps the plan
constexpr float kSameTargetMetres = 0.01f;
constexpr float kSlideReachMetres = 0.05f;  // the slid path end must come this close to the new target
// The simulation keeps an agent's path in a corridor of 256 polygons and aborts the process when
// a plan fills it (measured on a lane maze: our own plans of 256 polygons or more abort, 255 or
// fewer never do). A longer way is handed over in legs of this many polygons, which leaves room
// for the detours the simulation's own re-plans may take round a door carved shut.
constexpr int kLegPolys = 200;
constexpr int kNextLegPolys = 100;         // the next leg is planned when this few polygons are left of one
constexpr float kNextLegMinMetres = 1.0f;  // ...and the agent has walked at least this far on it
constexpr float kLegReplanMetres = 3.0f;   // a destination moved this far since its leg was planned re-plans it

// Metres from `from` through the first `count` corners of `verts` (x, y, z each).
float AlongCorners(const float* from, const float* verts, int count) {
  float total = 0.0f;
  for (int i = 0; i < count; ++i) {
    const float* corner = &verts[static_cast<size_t>(i) * 3];
    total += dtVdist(from, corner);
    from = corner;
  }
  return total;
}

float HorizontalDistance(const Vector3& a, const Vector3& b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

// Agent sizes as the simulation takes them.
float AgentRadius(const NavMeshAgent& agent) { return std::clamp(agent.radius, 0.05f, 1.0f); }
float AgentHeight(const NavMeshAgent& agent) { return std::max(agent.height, 0.1f); }

// Speed, acceleration and size into `params`; the query ranges scale with the radius.
void SetMotion(dtCrowdAgentParams& params, float maxSpeed, float acceleration, float radius, float height) {
  params.maxSpeed = maxSpeed;
  params.maxAcceleration = acceleration;
  params.radius = radius;
  params.height = height;
  params.collisionQueryRange = radius * 12.0f;
  params.pathOptimizationRange = radius * 30.0f;
}

bool IsPending(const dtCrowdAgent& ag) {
  return ag.targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
         ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

}  // namespace

void NavigationWorld::AddAgent(NavMeshAgent& agent) {
  if (std::find(agents_.begin(), agents_.end(), &agent) != agents_.end()) return;
  agents_.push_back(&agent);
  agent.s_.simulatedPosition = agent.transform().position();
  agent.s_.lastWrittenPosition = agent.s_.simulatedPosition;
  if (crowd_) PlaceInCrowd(agent, agent.s_.simulatedPosition);
}

void NavigationWorld::RemoveAgent(NavMeshAgent& agent) {
  LeaveCrowd(agent);
  agent.s_.hasDestination = false;
  agent.s_.mode = NavMeshAgent::Mode::Idle;
  agent.s_.pathStatus = NavMeshPathStatus::PathInvalid;
  agent.s_.remaining = 0.0f;
  auto it = std::find(agents_.begin(), agents_.end(), &agent);
  if (it != agents_.end()) agents_.erase(it);
}

bool NavigationWorld::PlaceInCrowd(NavMeshAgent& agent, const Vector3& position) {
  LeaveCrowd(agent);
  if (!crowd_) return false;
  auto& s = agent.s_;
  float nearest[3];
  if (!NearestPoly(*native_->query, position, kPlaceExtents, native_->filter, nearest)) {
    if (!s.warnedOffMesh) {
      Log::Warning("NavMeshAgent on " + agent.gameObject().name() + " is not close enough to the navmesh");
      s.warnedOffMesh = true;
    }
    return false;
  }
  dtCrowdAgentParams params;
  std::memset(&params, 0, sizeof(params));
  SetMotion(params, std::max(agent.speed, 0.0f), std::max(agent.acceleration, 0.0f), AgentRadius(agent),
            AgentHeight(agent));
  params.separationWeight = 2.0f;
  params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                       DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  params.obstacleAvoidanceType = 0;
  params.queryFilterType = 0;
  params.userData = &agent;
  const int index = crowd_->crowd->addAgent(nearest, &params);
  if (index < 0) {
    Log::Error("Navigation: more than " + std::to_string(kMaxAgents) + " agents; " + agent.gameObject().name() +
               " stays off the navmesh");
    return false;
  }
  s.crowdIndex = index;
  s.warnedOffMesh = false;
  s.mode = NavMeshAgent::Mode::Idle;
  s.simulatedPosition = ToVector(nearest);
  s.progressAnchor = s.simulatedPosition;
  s.progressTimer = 0.0f;
  return true;
}

void NavigationWorld::LeaveCrowd(NavMeshAgent& agent) {
  auto& s = agent.s_;
  if (s.crowdIndex >= 0 && crowd_) crowd_->crowd->removeAgent(s.crowdIndex);
  s.crowdIndex = -1;
  s.mode = NavMeshAgent::Mode::Idle;
  s.onLeg = false;
}

bool NavigationWorld::RequestTarget(NavMeshAgent& agent, const Vector3& target) {
  auto& s = agent.s_;
  if (s.crowdIndex < 0) {
    const Vector3 at = agent.updatePosition ? agent.transform().position() : s.simulatedPosition;
    if (!PlaceInCrowd(agent, at)) return false;
  }
  float nearest[3];
  const dtPolyRef ref = NearestPoly(*native_->query, target, kTargetExtents, native_->filter, nearest);
  if (!ref) return false;
  // Asked again for about the same point (gameplay that follows a target asks every step): the
  // path being planned or followed is kept and its end brought to the new point after the step.
  // Planning afresh every step would never let a long path finish: each new request drops the
  // one queued before it.
  if (s.mode == NavMeshAgent::Mode::Moving && s.hasDestination) {
    const dtCrowdAgent* ag = crowd_->crowd->getAgent(s.crowdIndex);
    const bool planned = IsPending(*ag) || ag->targetState == DT_CROWDAGENT_TARGET_VALID;
    // On a leg of a long way the simulation's target is the leg's end, not the destination.
    const Vector3 followed = s.onLeg ? s.destination : ToVector(ag->targetPos);
    if (planned && Vector3::Distance(ToVector(nearest), followed) <= kFollowTargetMetres) {
      s.destination = ToVector(nearest);
      return true;
    }
  }
  return PlanTo(agent, ref, nearest);
}

bool NavigationWorld::Replan(NavMeshAgent& agent) {
  auto& s = agent.s_;
  if (s.crowdIndex < 0 || !s.hasDestination) return false;
  float nearest[3];
  const dtPolyRef ref = NearestPoly(*native_->query, s.destination, kTargetExtents, native_->filter, nearest);
  return ref && PlanTo(agent, ref, nearest);
}

bool NavigationWorld::PlanTo(NavMeshAgent& agent, std::uint64_t ref, const float* at) {
  auto& s = agent.s_;
  std::uint64_t legRef = 0;
  float legEnd[3];
  const bool onLeg = PlanFirstLeg(agent, ref, at, legRef, legEnd);
  const dtPolyRef crowdRef = static_cast<dtPolyRef>(onLeg ? legRef : ref);
  if (!crowd_->crowd->requestMoveTarget(s.crowdIndex, crowdRef, onLeg ? legEnd : at)) return false;
  s.onLeg = onLeg;
  s.hasDestination = true;
  s.destination = ToVector(at);  // the destination as reached: on the mesh, at floor height
  s.mode = NavMeshAgent::Mode::Moving;
  s.progressTimer = 0.0f;
  s.progressAnchor = s.simulatedPosition;
  return true;
}

bool NavigationWorld::PlanFirstLeg(NavMeshAgent& agent, std::uint64_t ref, const float* at, std::uint64_t& legRef,
                                   float* legEnd) {
  auto& s = agent.s_;
  const dtCrowdAgent* ag = crowd_->crowd->getAgent(s.crowdIndex);
  const dtPolyRef startRef = ag->corridor.getFirstPoly();
  if (!startRef) return false;
  NavigationNative& n = *native_;
  const dtQueryFilter* filter = crowd_->crowd->getFilter(0);
  const dtPolyRef endRef = static_cast<dtPolyRef>(ref);
  int count = 0;
  // A way longer than our buffer keeps its first kMaxPathPolys polygons: it still starts the
  // right way.
  if (dtStatusFailed(n.query->findPath(startRef, endRef, ag->npos, at, filter, n.pathPolys, &count, kMaxPathPolys)) ||
      count <= kLegPolys) {
    return false;
  }
  legRef = n.pathPolys[kLegPolys - 1];
  if (dtStatusFailed(n.query->closestPointOnPoly(static_cast<dtPolyRef>(legRef), at, legEnd, nullptr))) return false;

  // Metres planned beyond the leg: along the plan's corners, then straight on to the destination
  // from wherever the plan (or the corner buffer) stops.
  float planEnd[3];
  dtVcopy(planEnd, at);
  const dtPolyRef lastRef = n.pathPolys[count - 1];
  s.legPartial = lastRef != endRef;
  if (s.legPartial) n.query->closestPointOnPoly(lastRef, at, planEnd, nullptr);
  int corners = 0;
  n.query->findStraightPath(legEnd, planEnd, n.pathPolys + (kLegPolys - 1), count - (kLegPolys - 1), n.cornerVerts,
                            n.cornerFlags, n.cornerPolys, &corners, kMaxPathCorners, 0);
  const float* last = corners > 0 ? &n.cornerVerts[static_cast<size_t>(corners - 1) * 3] : legEnd;
  s.legRest = AlongCorners(legEnd, n.cornerVerts, corners) + dtVdist(last, at);
  s.legEnd = ToVector(legEnd);
  s.legFrom = ToVector(ag->npos);
  s.legPlannedFor = ToVector(at);
  return true;
}

void NavigationWorld::FollowLegs(NavMeshAgent& agent) {
  auto& s = agent.s_;
  const dtCrowdAgent* ag = crowd_->crowd->getAgent(s.crowdIndex);
  const bool nearLegEnd = ag->corridor.getPathCount() <= kNextLegPolys &&
                          HorizontalDistance(s.simulatedPosition, s.legFrom) >= kNextLegMinMetres;
  const bool destinationMoved = Vector3::Distance(s.destination, s.legPlannedFor) > kLegReplanMetres;
  if (nearLegEnd || destinationMoved) Replan(agent);
}

void NavigationWorld::FollowMovedTarget(NavMeshAgent& agent) {
  auto& s = agent.s_;
  // A leg keeps its end; FollowLegs plans again when the destination wanders off.
  if (s.onLeg) return;
  dtCrowdAgent* ag = crowd_->crowd->getEditableAgent(s.crowdIndex);
  if (Vector3::Distance(s.destination, ToVector(ag->targetPos)) <= kSameTargetMetres) return;
  const float want[3] = {s.destination.x, s.destination.y, s.destination.z};
  if (ag->partial) {
    // The path ends short of the target anyway; the crowd plans again towards the new one as
    // the agent nears that end.
    float nearest[3];
    const dtPolyRef ref = NearestPoly(*native_->query, s.destination, kTargetExtents, native_->filter, nearest);
    if (!ref) return;
    ag->targetRef = ref;
    dtVcopy(ag->targetPos, nearest);
    return;
  }
  // Slide the path's end over the floor to the new point; a wall in between needs a new plan.
  ag->corridor.moveTargetPosition(want, native_->query, crowd_->crowd->getFilter(0));
  // Slid out to a way too long for the corridor: plan it afresh, in legs.
  if (ag->corridor.getPathCount() > kLegPolys) {
    Replan(agent);
    return;
  }
  if (Vector3::Distance(ToVector(ag->corridor.getTarget()), s.destination) <= kSlideReachMetres) {
    ag->targetRef = ag->corridor.getLastPoly();
    dtVcopy(ag->targetPos, ag->corridor.getTarget());
    return;
  }
  Replan(agent);
}

void NavigationWorld::ResetTarget(NavMeshAgent& agent) {
  auto& s = agent.s_;
  if (s.crowdIndex >= 0) crowd_->crowd->resetMoveTarget(s.crowdIndex);
  s.hasDestination = false;
  s.mode = NavMeshAgent::Mode::Idle;
  s.onLeg = false;
  s.pathStatus = NavMeshPathStatus::PathInvalid;
  s.remaining = 0.0f;
}

bool NavigationWorld::WarpAgent(NavMeshAgent& agent, const Vector3& position) {
  if (!crowd_) return false;
  float nearest[3];
  if (!NearestPoly(*native_->query, position, kPlaceExtents, native_->filter, nearest)) return false;
  if (!PlaceInCrowd(agent, ToVector(nearest))) return false;
  auto& s = agent.s_;
  s.hasDestination = false;
  s.pathStatus = NavMeshPathStatus::PathInvalid;
  s.remaining = 0.0f;
  agent.transform().SetPosition(s.simulatedPosition);
  s.lastWrittenPosition = s.simulatedPosition;
  return true;
}

void NavigationWorld::MoveAgentTo(NavMeshAgent& agent, const Vector3& position) {
  auto& s = agent.s_;
  if (s.crowdIndex < 0 || !crowd_) {
    s.simulatedPosition = position;
    return;
  }
  dtCrowdAgent* ag = crowd_->crowd->getEditableAgent(s.crowdIndex);
  const float p[3] = {position.x, position.y, position.z};
  ag->corridor.movePosition(p, native_->query, crowd_->crowd->getFilter(0));
  dtVcopy(ag->npos, ag->corridor.getPos());
  s.simulatedPosition = ToVector(ag->npos);
  if (agent.updatePosition) {
    agent.transform().SetPosition(s.simulatedPosition);
    s.lastWrittenPosition = s.simulatedPosition;
  }
}

void NavigationWorld::AgentIn(NavMeshAgent& agent) {
  auto& s = agent.s_;
  if (s.crowdIndex < 0) return;
  // Gameplay moved the object itself: follow it (a small move slides the agent along the mesh,
  // a jump re-places it and keeps its destination).
  if (agent.updatePosition) {
    const Vector3 p = agent.transform().position();
    if (Vector3::Distance(p, s.lastWrittenPosition) > kExternalMoveEpsilon) {
      if (Vector3::Distance(p, s.simulatedPosition) <= kExternalWarpDistance) {
        MoveAgentTo(agent, p);
      } else {
        const bool hadDestination = s.hasDestination;
        if (PlaceInCrowd(agent, p) && hadDestination) RequestTarget(agent, s.destination);
        if (s.crowdIndex < 0) return;
      }
      s.lastWrittenPosition = p;
    }
  }

  const dtCrowdAgent* ag = crowd_->crowd->getAgent(s.crowdIndex);
  float maxSpeed = std::max(agent.speed, 0.0f);
  const float accel = std::max(agent.acceleration, 0.0f);
  if (agent.isStopped) {
    maxSpeed = 0.0f;
  } else if (s.mode == NavMeshAgent::Mode::Moving && ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
    // Brake so that the agent comes to rest at the stopping distance, not past it.
    const float left = s.remaining - std::max(agent.stoppingDistance, 0.0f);
    if (left <= 0.0f) {
      maxSpeed = 0.0f;
    } else if (agent.autoBraking && agent.stoppingDistance > 0.0f) {
      maxSpeed = std::min(maxSpeed, std::sqrt(2.0f * accel * left));
    }
  }
  const float radius = AgentRadius(agent);
  const float height = AgentHeight(agent);
  // The simulation keeps the parameters it was given: push only a change.
  if (maxSpeed != ag->params.maxSpeed || accel != ag->params.maxAcceleration || radius != ag->params.radius ||
      height != ag->params.height) {
    dtCrowdAgentParams params = ag->params;
    SetMotion(params, maxSpeed, accel, radius, height);
    crowd_->crowd->updateAgentParameters(s.crowdIndex, &params);
  }
}

void NavigationWorld::AgentOut(NavMeshAgent& agent, float stepSeconds) {
  auto& s = agent.s_;
  if (s.crowdIndex < 0) return;
  const dtCrowdAgent* ag = crowd_->crowd->getAgent(s.crowdIndex);
  s.simulatedPosition = ToVector(ag->npos);
  Transform& t = agent.transform();
  if (agent.updatePosition) {
    t.SetPosition(s.simulatedPosition);
    s.lastWrittenPosition = s.simulatedPosition;
  }
  const Vector3 flat{ag->vel[0], 0.0f, ag->vel[2]};
  if (agent.updateRotation && flat.sqrMagnitude() > 0.01f) {
    t.SetRotation(
        Quaternion::RotateTowards(t.rotation(), Quaternion::LookRotation(flat), agent.angularSpeed * stepSeconds));
  }

  if (ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
    const bool partial = ag->partial || (s.onLeg && s.legPartial);
    s.pathStatus = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
  } else if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED) {
    s.pathStatus = NavMeshPathStatus::PathInvalid;
  }
  if (s.mode == NavMeshAgent::Mode::Moving && ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
    FollowMovedTarget(agent);
    if (s.onLeg) FollowLegs(agent);
  }
  s.remaining = AgentRemaining(agent);

  if (s.mode == NavMeshAgent::Mode::Yielding) {
    s.yieldTimer -= stepSeconds;
    if (s.yieldTimer <= 0.0f) Replan(agent);
    return;
  }
  // Stuck detection: walking, not there yet, and hardly any progress for a while.
  const bool shouldWalk = s.mode == NavMeshAgent::Mode::Moving && !agent.isStopped && agent.speed > 0.0f &&
                          ag->targetState == DT_CROWDAGENT_TARGET_VALID &&
                          s.remaining > std::max(agent.stoppingDistance, 0.0f) + 0.05f;
  if (!shouldWalk || HorizontalDistance(s.simulatedPosition, s.progressAnchor) > kProgressDistance) {
    s.progressAnchor = s.simulatedPosition;
    s.progressTimer = 0.0f;
    return;
  }
  s.progressTimer += stepSeconds;
  if (s.progressTimer >= std::max(agent.stuckSeconds, 0.1f)) {
    s.progressTimer = 0.0f;
    s.progressAnchor = s.simulatedPosition;
    HandleStuck(agent);
  }
}

void NavigationWorld::HandleStuck(NavMeshAgent& agent) {
  auto& s = agent.s_;
  s.stuckReplans++;
  const dtCrowdAgent* ag = crowd_->crowd->getAgent(s.crowdIndex);
  // Face to face with another walking agent: the later one backs off to the side for a moment.
  if (ag->nneis > 0) {
    const dtCrowdNeighbour& nei = ag->neis[0];
    const dtCrowdAgent* other = crowd_->crowd->getAgent(nei.idx);
    const auto* otherAgent = static_cast<const NavMeshAgent*>(other->params.userData);
    // Avoidance makes the two halt a little apart, so "close" is generous; "ahead" is measured
    // along the way to the next corner.
    const float gap = std::sqrt(nei.dist) - ag->params.radius - other->params.radius;
    const Vector3 toOther{other->npos[0] - ag->npos[0], 0.0f, other->npos[2] - ag->npos[2]};
    const Vector3 toCorner =
        ag->ncorners > 0 ? Vector3{ag->cornerVerts[0] - ag->npos[0], 0.0f, ag->cornerVerts[2] - ag->npos[2]} : toOther;
    const bool ahead = Vector3::Dot(toOther, toCorner) > 0.0f;
    const bool otherWalking = otherAgent && otherAgent->s_.mode != NavMeshAgent::Mode::Idle && !otherAgent->isStopped;
    const bool otherYielding = otherAgent && otherAgent->s_.mode == NavMeshAgent::Mode::Yielding;
    if (gap < kBlockingGap && ahead && otherWalking && !otherYielding && s.crowdIndex > nei.idx) {
      Vector3 away{ag->npos[0] - other->npos[0], 0.0f, ag->npos[2] - other->npos[2]};
      if (away.sqrMagnitude() < 1e-6f) away = Vector3{-ag->dvel[0], 0.0f, -ag->dvel[2]};
      away = away.normalized();
      const Vector3 side{away.z, 0.0f, -away.x};
      const Vector3 v = (away + side * 0.8f).normalized() * (std::max(agent.speed, 0.5f) * 0.8f);
      const float vel[3] = {v.x, v.y, v.z};
      if (crowd_->crowd->requestMoveVelocity(s.crowdIndex, vel)) {
        s.mode = NavMeshAgent::Mode::Yielding;
        s.yieldTimer = kYieldSeconds;
        s.yields++;
        return;
      }
    }
  }
  // Otherwise plan again from here: the corridor may lead into a hole carved since.
  Replan(agent);
}

bool NavigationWorld::AgentPathPending(const NavMeshAgent& agent) const {
  if (agent.s_.crowdIndex < 0 || !crowd_) return false;
  return IsPending(*crowd_->crowd->getAgent(agent.s_.crowdIndex));
}

Vector3 NavigationWorld::AgentVelocity(const NavMeshAgent& agent, bool desired) const {
  if (agent.s_.crowdIndex < 0 || !crowd_) return Vector3::zero();
  const dtCrowdAgent* ag = crowd_->crowd->getAgent(agent.s_.crowdIndex);
  return ToVector(desired ? ag->nvel : ag->vel);
}

void NavigationWorld::SetAgentVelocity(NavMeshAgent& agent, const Vector3& velocity) {
  if (agent.s_.crowdIndex < 0 || !crowd_) return;
  dtCrowdAgent* ag = crowd_->crowd->getEditableAgent(agent.s_.crowdIndex);
  const float v[3] = {velocity.x, velocity.y, velocity.z};
  dtVcopy(ag->vel, v);
}

float NavigationWorld::AgentRemaining(NavMeshAgent& agent) {
  auto& s = agent.s_;
  if (s.mode == NavMeshAgent::Mode::Idle || s.crowdIndex < 0) return 0.0f;
  dtCrowdAgent* ag = crowd_->crowd->getEditableAgent(s.crowdIndex);
  if (IsPending(*ag) || s.mode == NavMeshAgent::Mode::Yielding || ag->targetState != DT_CROWDAGENT_TARGET_VALID) {
    return Vector3::Distance(ToVector(ag->npos), s.destination);
  }
  // A short way is measured with the simulation's small corner buffer; a leg of a long way, which
  // winds through up to kLegPolys polygons, with the service's large one (it sits idle during the
  // step), so the figure stays the length along the way rather than a far too short straight line.
  NavigationCrowd& c = *crowd_;
  NavigationNative& nn = *native_;
  float* verts = s.onLeg ? nn.cornerVerts : c.cornerVerts;
  unsigned char* flags = s.onLeg ? nn.cornerFlags : c.cornerFlags;
  dtPolyRef* polys = s.onLeg ? nn.cornerPolys : c.cornerPolys;
  const int capacity = s.onLeg ? kMaxPathCorners : NavigationCrowd::kMaxCorners;
  const int n = ag->corridor.findCorners(verts, flags, polys, capacity, nn.query, crowd_->crowd->getFilter(0));
  float total = AlongCorners(ag->npos, verts, n);
  // More corners than the buffer holds: the rest is at least the straight line to the end.
  if (n > 0 && !(flags[n - 1] & DT_STRAIGHTPATH_END)) {
    total += dtVdist(&verts[static_cast<size_t>(n - 1) * 3], ag->corridor.getTarget());
  }
  return s.onLeg ? total + s.legRest : total;
}

}  // namespace lb
