#pragma once
// An agent that walks its object over the navmesh. Agents are simulated together by the
// navigation service once per physics step, after every component's FixedUpdate (gameplay sets
// destinations in FixedUpdate; the agent answers in the same step): paths are planned in the
// background of that step (pathPending stays true until then), steering avoids other agents, and
// the object's position and rotation follow the simulated position when updatePosition /
// updateRotation are set.
//
// Tunable values are plain fields read at the start of each step. An agent that is disabled (or
// whose object is inactive) leaves the simulation and keeps no path. An agent that has not moved
// 0.25 m in stuckSeconds while it should be walking re-plans; when another agent blocks it face to
// face (two agents meeting in a doorway) the one in the later simulation slot backs off to the
// side for a moment first, so the other one gets through.
#include "platform/core/Component.h"
#include "platform/core/Vector3.h"
#include "platform/navigation/NavMeshPath.h"

namespace lb {

class NavigationWorld;

class NavMeshAgent : public Component {
  LB_COMPONENT(NavMeshAgent)
 public:
  static void Reflect(ComponentTypeBuilder<NavMeshAgent>& b);

  // --- tunables (read every physics step) ---
  float speed = 3.5f;             // top speed, m/s
  float acceleration = 8.0f;      // m/s^2, for speeding up and braking
  float angularSpeed = 120.0f;    // turn rate towards the walking direction, degrees/s
  float stoppingDistance = 0.0f;  // the agent stops when this close (along the path) to its destination, m
  bool autoBraking = true;        // slow down in time to stop at the stopping distance
  bool isStopped = false;         // holds the agent (it brakes) while keeping its path
  bool updatePosition = true;     // the object's position follows the simulated position
  bool updateRotation = true;     // the object turns towards its walking direction
  float radius = 0.3f;            // m, for avoidance between agents (0.05 .. 1)
  float height = 1.8f;            // m
  float stuckSeconds = 1.0f;      // time without progress before a re-plan

  // --- destination and path ---
  // Asks for a path to the point on the navmesh nearest `target` (within 2 m sideways, 4 m up or
  // down). Returns false, leaving the current path as it was, when the agent is not on the
  // navmesh or the target is off it. The path is ready after the next physics step, a long one
  // a few steps later (pathPending stays true until then). Asking again for a point within 1 m
  // of the one being planned or followed keeps that plan and moves its end to the new point, so
  // following a moving target by asking every step still gets a path however long it is.
  // A way of more than 200 polygons (a long maze; the school's are a few dozen) is handed to
  // the simulation in legs of that many, each planned as the agent nears the end of the last; the
  // status is PathPartial while the plan behind the legs stops short of the destination.
  bool SetDestination(const Vector3& target);
  // The destination on the navmesh (the navmesh point nearest the requested one, so at floor
  // height); the agent's own position when it has none.
  Vector3 destination() const;
  // Forgets the path and the destination; the agent brakes to a stop.
  void ResetPath();
  // Computes (without following it) a path from the agent's position; see NavMesh::CalculatePath.
  bool CalculatePath(const Vector3& target, NavMeshPath& path) const;

  bool hasPath() const;
  bool pathPending() const;
  NavMeshPathStatus pathStatus() const { return s_.pathStatus; }
  // Metres left along the path to the destination; the straight distance while a path is pending,
  // 0 without a path. A way too long to be planned in one go (hundreds of polygons) is walked in
  // legs and counts the current leg along its path, then the planned rest; where even that plan
  // stops short (more than 512 polygons, or the destination out of reach) it adds the straight
  // line from there, so it is a lower bound.
  float remainingDistance() const;

  // --- motion ---
  Vector3 velocity() const;  // actual velocity of the simulated agent, m/s
  // Overrides the velocity for the next step (braking by hand, a shove); steering then
  // accelerates from it towards its own choice again.
  void SetVelocity(const Vector3& v);
  Vector3 desiredVelocity() const;  // the velocity it steers towards (after avoidance), m/s
  // The simulated position, which is the object's position when updatePosition is set.
  Vector3 nextPosition() const;
  // Moves the simulated position towards `p`, staying on the navmesh (sliding along its edges);
  // with updatePosition the object moves with it.
  void SetNextPosition(const Vector3& p);
  // Puts the agent at the navmesh point nearest `p` (within 1 m sideways, 2 m up or down) with
  // no path. Returns false, changing nothing, when there is no navmesh there.
  bool Warp(const Vector3& p);
  bool isOnNavMesh() const;

  // Diagnostics: re-plans made because the agent was stuck, and how many of them backed off.
  int stuckReplans() const { return s_.stuckReplans; }
  int yields() const { return s_.yields; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavigationWorld;
  enum class Mode { Idle, Moving, Yielding };
  // Simulation state; a cloned agent starts without any (it joins the simulation on enable).
  struct State {
    State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    NavigationWorld* world = nullptr;
    int crowdIndex = -1;  // slot in the simulation; -1 while not on a navmesh
    Mode mode = Mode::Idle;
    bool hasDestination = false;
    Vector3 destination;
    Vector3 simulatedPosition;
    Vector3 lastWrittenPosition;
    NavMeshPathStatus pathStatus = NavMeshPathStatus::PathInvalid;
    float remaining = 0.0f;
    Vector3 progressAnchor;
    float progressTimer = 0.0f;
    float yieldTimer = 0.0f;
    int stuckReplans = 0;
    int yields = 0;
    bool warnedOffMesh = false;
    // A way longer than the simulation takes in one plan is walked in legs: the simulation heads
    // for legEnd, a point on the way, and the next leg is planned as the agent nears it.
    bool onLeg = false;
    bool legPartial = false;  // the plan behind the leg stops short of the destination
    Vector3 legEnd;
    Vector3 legFrom;        // where the agent was when the leg was planned
    Vector3 legPlannedFor;  // the destination the leg was planned towards
    float legRest = 0.0f;   // metres planned beyond legEnd (straight on from where the plan stops short)
  };
  State s_;
};

}  // namespace lb
