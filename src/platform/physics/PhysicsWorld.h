#pragma once
// The physics world of an engine: colliders, rigid bodies, the character capsule and hinges on
// Bullet, created on first use through engine.Get<PhysicsWorld>().
//
// Each physics step (OnPhysicsStep, after every FixedUpdate):
//   1. moved static colliders, triggers, kinematic bodies and teleported dynamic bodies are
//      pushed into the world, together with changed settings;
//   2. the world advances by exactly one step of `dt`;
//   3. dynamic bodies write their pose and velocities back to their transforms;
//   4. trigger enter/stay/exit and collision enter/exit are delivered to the components of both
//      objects. Triggers need a Rigidbody or a CharacterController on one side.
// Nothing is delivered while Bullet iterates. Once warm, a step allocates nothing.
//
// Queries see colliders on layers in `mask`; trigger colliders only when asked (see
// QueryTriggerInteraction). Distances are metres; directions need not be unit length.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Layers.h"
#include "platform/core/Vector3.h"
#include "platform/physics/PhysicsTypes.h"

namespace lb {

class Engine;
class HingeJoint;
class SliderJoint;

class PhysicsWorld final : public EngineSystem {
 public:
  static constexpr float kInfinity = 1e30f;  // "no limit" for maxDistance; rays stop at 10 km

  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  Engine& engine() const { return engine_; }
  void OnPhysicsStep(float dt) override;

  // --- settings ---
  Vector3 gravity() const;
  void SetGravity(const Vector3& g);
  // What QueryTriggerInteraction::UseGlobal means; off by default.
  bool queriesHitTriggers = false;
  // Layers whose colliders never touch each other (contacts and the character capsule).
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;
  // Two colliders stop (or resume) touching each other. Forgotten when either leaves the world.
  void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
  bool GetIgnoreCollision(const Collider& a, const Collider& b) const;

  // --- queries ---
  // Closest hit along the ray within maxDistance.
  bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = kInfinity,
               LayerMask mask = LayerMask::All(),
               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
  bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
               LayerMask mask = LayerMask::All(),
               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
  // Every collider along the ray, nearest first, one hit per collider. `hits` is cleared first;
  // nothing is allocated while it has capacity. Returns the number of hits.
  int RaycastAll(const Vector3& origin, const Vector3& direction, std::vector<RaycastHit>& hits,
                 float maxDistance = kInfinity, LayerMask mask = LayerMask::All(),
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
  // The closest hit on the segment from `start` to `end`.
  bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, LayerMask mask = LayerMask::All(),
                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
  bool Linecast(const Vector3& start, const Vector3& end, LayerMask mask = LayerMask::All(),
                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
  // A sphere of `radius` swept from `origin`; colliders it overlaps at the start are not hit.
  // `hit.distance` is how far the sphere's centre travelled.
  bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                  float maxDistance = kInfinity, LayerMask mask = LayerMask::All(),
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
  int SphereCastAll(const Vector3& origin, float radius, const Vector3& direction, std::vector<RaycastHit>& hits,
                    float maxDistance = kInfinity, LayerMask mask = LayerMask::All(),
                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
  // Colliders touching or inside the sphere, each once. `out` is cleared first. Returns the count.
  int OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& out, LayerMask mask = LayerMask::All(),
                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
  // Colliders whose broadphase bounds (Bullet's, margins included) touch the box `min`..`max`, each
  // once; `out` is cleared first. Much cheaper than an exact query and a superset of what any
  // query inside the box can hit, with the same mask and trigger rules (a body stands for every
  // collider on it). Returns the count.
  int CollidersInBox(const Vector3& min, const Vector3& max, std::vector<Collider*>& out,
                     LayerMask mask = LayerMask::All(),
                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
  bool CheckSphere(const Vector3& center, float radius, LayerMask mask = LayerMask::All(),
                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;

  // World-space triangles of every enabled non-trigger collider without a non-kinematic
  // Rigidbody on layers in `mask`, appended to the lists (indices refer to `vertices`). Boxes
  // give 12 triangles, meshes their own, spheres and capsules a coarse hull.
  void CollectStaticGeometry(std::vector<Vector3>& vertices, std::vector<int>& indices, LayerMask mask) const;

  // One line per collider and body in the world, for the debug overlay.
  std::vector<std::string> DebugListing() const;
  int colliderCount() const;
  int bodyCount() const;
  // Trigger and collision pairs currently touching.
  int contactPairCount() const;

  // --- used by the components ---
  void Register(Collider& collider);
  void Unregister(Collider& collider);
  // The collider's shape, trigger flag or transform changed: it is brought up to date at the
  // next physics step (or character move).
  void ColliderChanged(Collider& collider);
  void Register(Rigidbody& body);
  void Unregister(Rigidbody& body);
  void Register(HingeJoint& joint);
  void Unregister(HingeJoint& joint);
  void Register(SliderJoint& joint);
  void Unregister(SliderJoint& joint);
  CollisionFlags MoveCharacter(CharacterController& controller, const Vector3& motion);
  Bounds ColliderBounds(const Collider& collider) const;
  void SleepBody(Rigidbody& body, bool sleep);
  bool BodySleeping(const Rigidbody& body) const;
  Vector3 BodyPointVelocity(const Rigidbody& body, const Vector3& point) const;
  float HingeAngle(const HingeJoint& joint) const;
  float HingeVelocity(const HingeJoint& joint) const;
  float SliderPosition(const SliderJoint& joint) const;

  // The Bullet side, for the physics library's own sources and benchmarks of the bare calls.
  struct Impl;
  Impl& impl() const { return *impl_; }

 private:
  Engine& engine_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace lb
