#pragma once
// Bullet side of the physics world, shared by the physics library's sources (and benchmarks
// that time the bare Bullet calls). Gameplay never includes this header.
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Quaternion.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"

namespace lb {

class HingeJoint;
class SliderJoint;

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

// Tags in btCollisionObject::userIndex2 telling what userIndex indexes.
enum ObjectOwner : int { kOwnerNone = 0, kOwnerCollider = 1, kOwnerBody = 2, kOwnerQuery = 3 };

enum class SlotKind { Static, Trigger, BodyChild, Character };

struct ColliderSlot {
  Collider* collider = nullptr;  // null: free slot
  unsigned serial = 0;
  SlotKind kind = SlotKind::Static;
  Rigidbody* body = nullptr;  // attached rigid body (also for triggers that follow one)
  int bodySlot = -1;          // BodyChild: owning body slot
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleMesh> mesh;
  std::unique_ptr<btCollisionObject> object;        // Static, Trigger, Character
  btTransform offset = btTransform::getIdentity();  // shape pose in its object's (or body's) frame
  ColliderShape built;
  Vector3 builtScale{1, 1, 1};
  bool builtTrigger = false;
  unsigned syncedVersion = ~0u;
  bool pendingAdd = false;  // registered, built at the next flush
  bool queued = false;      // in dirtyColliders
};

struct BodySlot {
  Rigidbody* body = nullptr;  // null: free slot
  unsigned serial = 0;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> rigid;
  std::vector<int> children;  // collider slot per compound child index
  unsigned syncedVersion = ~0u;
  // Settings last applied to Bullet, compared every step.
  float mass = -1.0f, drag = -1.0f, angularDrag = -1.0f;
  bool useGravity = true, isKinematic = false;
  unsigned constraints = 0;
  CollisionDetectionMode ccd = CollisionDetectionMode::Discrete;
  Vector3 velocity, angularVelocity;  // as written back; a different value was set by gameplay
  Vector3 preStepVelocity;            // for contact reports
};

struct JointSlot {
  HingeJoint* joint = nullptr;  // null: free slot
  std::unique_ptr<btHingeConstraint> constraint;
  Rigidbody* bodyA = nullptr;
  Rigidbody* bodyB = nullptr;
  Vector3 builtAnchor, builtAxis;
  Quaternion restRelative;  // inverse(rotB) * rotA at connection
  Vector3 axisInB;          // hinge axis in B's frame (world frame when hinged to the world)
};

struct SliderSlot {
  SliderJoint* joint = nullptr;  // null: free slot
  std::unique_ptr<btSliderConstraint> constraint;
  Rigidbody* bodyA = nullptr;
  Rigidbody* bodyB = nullptr;
  Vector3 builtAxis;
  Vector3 axisInB;  // slide axis in B's frame (world frame when sliding along the world)
  Vector3 restInB;  // A's position in B's frame at connection
};

// A touching pair of colliders, a < b by address.
struct ContactPair {
  Collider* a = nullptr;
  Collider* b = nullptr;
  unsigned serialA = 0, serialB = 0;
  bool trigger = false;
  bool enteredA = false, enteredB = false;  // enter has been delivered to that side
  bool entered() const { return enteredA || enteredB; }
  Vector3 point, normal;  // normal from b towards a
  float impulse = 0.0f;
};

enum class ContactEventKind { Enter, Stay, Exit };
struct ContactEvent {
  ContactPair pair;
  ContactEventKind kind = ContactEventKind::Enter;
};

struct PhysicsWorld::Impl {
  explicit Impl(PhysicsWorld& owner);
  ~Impl();

  PhysicsWorld& owner;
  std::unique_ptr<btDefaultCollisionConfiguration> configuration;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btDbvtBroadphase> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<btDiscreteDynamicsWorld> world;
  std::unique_ptr<btOverlapFilterCallback> pairFilter;

  std::vector<ColliderSlot> colliders;
  std::vector<int> freeColliders;
  // Colliders enabled since the last flush. They are built on first use (a step, a query or a
  // move), so settings written right after AddComponent are part of the first build.
  std::vector<int> pendingAdds;
  // Colliders whose shape, trigger flag or transform changed since the last step, each once.
  std::vector<int> dirtyColliders;
  bool writingBack = false;  // WriteBack is moving bodies to their simulated poses
  // Opt-in accounting for benchmarks: wall time spent bringing colliders up to date before steps.
  bool timeColliderSync = false;
  double colliderSyncSeconds = 0.0;
  long long collidersSynced = 0;
  std::vector<BodySlot> bodies;
  std::vector<int> freeBodies;
  std::vector<JointSlot> joints;
  std::vector<int> freeJoints;
  std::vector<SliderSlot> sliders;
  std::vector<int> freeSliders;
  unsigned nextSerial = 1;

  std::array<std::uint32_t, 32> layerIgnore{};  // bit b of entry a: layers a and b never touch
  std::vector<std::pair<const Collider*, const Collider*>> ignoredPairs;

  std::vector<ContactPair> pairs;    // touching now, sorted by (a, b)
  std::vector<ContactPair> scratch;  // this step's pairs while they are gathered
  std::vector<ContactEvent> events;  // this step's deliveries

  // Query helpers reused by OverlapSphere / CheckSphere.
  std::unique_ptr<btSphereShape> querySphere;
  std::unique_ptr<btCollisionObject> queryObject;

  void Flush() {
    if (!pendingAdds.empty()) FlushPending();
  }
  void FlushPending();

  // --- slots ---
  // A free slot of `slots` (reused from `freeList` first), reset to its default.
  template <class Slot>
  static int AllocSlot(std::vector<Slot>& slots, std::vector<int>& freeList) {
    int index;
    if (!freeList.empty()) {
      index = freeList.back();
      freeList.pop_back();
    } else {
      index = static_cast<int>(slots.size());
      slots.emplace_back();
    }
    slots[static_cast<size_t>(index)] = Slot();
    return index;
  }
  ColliderSlot* SlotOf(const Collider& c);
  const ColliderSlot* SlotOf(const Collider& c) const;
  // The collider behind a Bullet object (and compound child index), or null.
  Collider* ColliderOf(const btCollisionObject* object, int childIndex) const;
  const ColliderSlot* ColliderSlotOf(const btCollisionObject* object, int childIndex) const;
  int LayerOf(const btCollisionObject* object) const;
  bool IsTriggerObject(const btCollisionObject* object) const;
  bool IsMovingObject(const btCollisionObject* object) const;
  // A rigid body the solver moves (not kinematic).
  bool IsDynamicBody(const btCollisionObject* object) const {
    return object->getUserIndex2() == kOwnerBody && !bodies[static_cast<size_t>(object->getUserIndex())].isKinematic;
  }

  // --- building ---
  bool BuildShape(ColliderSlot& slot);
  void PlaceCollider(ColliderSlot& slot);
  // Brings one registered collider up to date with its component: rebuilt when its kind, shape or
  // scale changed, re-placed when it moved (body children move with their body instead).
  void SyncCollider(int index);
  // The world pose of the collider's shape.
  btTransform ShapePose(const ColliderSlot& slot) const;
  void AddColliderToWorld(int index);
  void RemoveColliderFromWorld(int index);
  void RebuildBody(int bodyIndex);
  void ApplyBodySettings(BodySlot& slot, bool force);
  void ReaddBody(BodySlot& slot);

  // --- rules ---
  bool LayersTouch(int a, int b) const { return (layerIgnore[static_cast<size_t>(a & 31)] & (1u << (b & 31))) == 0; }
  bool Ignored(const Collider* a, const Collider* b) const;
  bool ObjectsIgnored(const btCollisionObject* a, const btCollisionObject* b) const;
  bool ShouldPair(const btCollisionObject* a, const btCollisionObject* b) const;

  // --- stepping ---
  void QueueSync(int index) {
    ColliderSlot& slot = colliders[static_cast<size_t>(index)];
    if (slot.queued) return;
    slot.queued = true;
    dirtyColliders.push_back(index);
  }
  void SyncBeforeStep(float dt);
  // Brings the queued colliders up to date (the first part of SyncBeforeStep).
  void SyncChangedColliders();
  void SyncJoints(float dt);
  void SyncSliders();
  void BuildSlider(SliderSlot& slot);
  void DestroySlider(SliderSlot& slot);
  void WriteBack(float dt);
  void GatherContacts();
  void DeliverContacts();
  void DropPairsOf(Collider& collider);
  static bool Current(const Collider* c, unsigned serial);
  static Collision MakeCollision(const Impl& impl, const ContactPair& p, bool forA);
  void RemoveJointsOf(Rigidbody& body);
  void BuildJoint(JointSlot& slot);
  void DestroyJoint(JointSlot& slot);
};

}  // namespace lb
