// PhysicsWorld: set-up, registration of colliders, bodies and hinges, and the physics step.
// Queries live in PhysicsWorld_Queries.cpp, contacts in PhysicsWorld_Contacts.cpp, the
// character capsule in PhysicsWorld_Character.cpp.
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SliderJoint.h"

namespace lb {

namespace {

// ApplyBodySettings raises smaller masses to this value and logs an error. Bullet reads a mass of
// zero as an immovable body, so a dynamic body must stay above it.
constexpr float kMinMass = 0.0001f;

// Broadphase pairing follows our rules (triggers, kinematic bodies, ignored pairs and layers)
// instead of Bullet's collision groups.
class PairFilter final : public btOverlapFilterCallback {
 public:
  explicit PairFilter(const PhysicsWorld::Impl& impl) : impl_(impl) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    // For proxies of a collision world, Bullet stores the btCollisionObject in m_clientObject,
    // which makes this cast valid. The user indices on that object then lead ShouldPair back to
    // the collider or body slot.
    return impl_.ShouldPair(static_cast<const btCollisionObject*>(p0->m_clientObject),
                            static_cast<const btCollisionObject*>(p1->m_clientObject));
  }

 private:
  const PhysicsWorld::Impl& impl_;
};

// Bullet skips narrowphase work when both objects are static, kinematic or asleep; trigger
// pairs (a static volume and the kinematic capsule, say) must still be tested.
class Dispatcher final : public btCollisionDispatcher {
 public:
  Dispatcher(btCollisionConfiguration* configuration, const PhysicsWorld::Impl& impl)
      : btCollisionDispatcher(configuration), impl_(impl) {}
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    if (impl_.IsTriggerObject(a) || impl_.IsTriggerObject(b)) return true;
    return btCollisionDispatcher::needsCollision(a, b);
  }

 private:
  const PhysicsWorld::Impl& impl_;
};

// Rotation and position only, since a btTransform pose carries no scale. BuildShape bakes the
// scale into the shape instead, which is why a scale change needs a rebuild rather than a new
// pose.
btTransform PoseOf(const Transform& t) { return btTransform(ToBt(t.rotation()), ToBt(t.position())); }

Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// Bullet keeps (1 - damping)^dt of the velocity, so 1 - exp(-drag) leaves exp(-drag * dt),
// whatever the step length. Drag 1 gives about 0.632, leaving about 37% of the speed after one
// second. The upper clamp takes effect from a drag of about 6.9; zero or negative drag means no
// damping.
float DampingFor(float drag) { return drag <= 0.0f ? 0.0f : std::clamp(1.0f - std::exp(-drag), 0.0f, 0.999f); }

}  // namespace

// ---------------------------------------------------------------- set-up

PhysicsWorld::Impl::Impl(PhysicsWorld& o) : owner(o) {
  // The Bullet world takes raw pointers to the parts built before it, so they must exist first and
  // outlive it. The dispatcher and the pair filter also keep a reference to this Impl and look up
  // its slots during a step.
  configuration = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher = std::make_unique<Dispatcher>(configuration.get(), *this);
  broadphase = std::make_unique<btDbvtBroadphase>();
  solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  world =
      std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), configuration.get());
  world->setGravity(btVector3(0, -9.81f, 0));
  // Static colliders only get new bounds when they move (we update those ourselves).
  world->setForceUpdateAllAabbs(false);
  pairFilter = std::make_unique<PairFilter>(*this);
  broadphase->getOverlappingPairCache()->setOverlapFilterCallback(pairFilter.get());
  querySphere = std::make_unique<btSphereShape>(1.0f);
  queryObject = std::make_unique<btCollisionObject>();
  queryObject->setCollisionShape(querySphere.get());
  // The query object is tagged so that ShouldPair refuses it before LayerOf or the slot lookups
  // see it, as it has no collider or body slot behind it.
  queryObject->setUserIndex2(kOwnerQuery);
  colliders.reserve(512);
  bodies.reserve(128);
  pairs.reserve(512);
  scratch.reserve(512);
  events.reserve(512);
}

PhysicsWorld::Impl::~Impl() {
  // Constraints refer to the rigid bodies they connect, so joints and sliders go first, while
  // those bodies still exist. Colliders and bodies then leave the Bullet world before their slots
  // free the objects.
  for (auto& j : joints) DestroyJoint(j);
  for (auto& j : sliders) DestroySlider(j);
  for (auto& c : colliders) {
    if (c.object) world->removeCollisionObject(c.object.get());
  }
  for (auto& b : bodies) {
    if (b.rigid) world->removeRigidBody(b.rigid.get());
  }
}

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>(*this)) {}

PhysicsWorld::~PhysicsWorld() {
  // Components still pointing here (an engine torn down without its objects) must not call back.
  for (auto& c : impl_->colliders) {
    if (!c.collider) continue;
    // Resetting the link makes a later Unregister return at its first check. The listener must go
    // too, because a transform that outlives this world would otherwise still report its moves to
    // it.
    c.collider->link_.Reset();
    c.collider->transform().RemoveListener(c.collider->moveWatch_);
  }
  for (auto& b : impl_->bodies) {
    if (b.body) b.body->link_.Reset();
  }
  for (auto& j : impl_->joints) {
    if (j.joint) j.joint->link_.Reset();
  }
  for (auto& j : impl_->sliders) {
    if (j.joint) j.joint->link_.Reset();
  }
}

Vector3 PhysicsWorld::gravity() const { return FromBt(impl_->world->getGravity()); }

// ApplyBodySettings sets BT_DISABLE_WORLD_GRAVITY on the bodies, so the Bullet world does not pass
// its gravity on to them and it has to be copied here. Sleeping bodies are woken, or a resting one
// would not react to the new direction.
void PhysicsWorld::SetGravity(const Vector3& g) {
  impl_->world->setGravity(ToBt(g));
  for (auto& b : impl_->bodies) {
    if (b.rigid && b.useGravity && !b.isKinematic) {
      b.rigid->setGravity(ToBt(g));
      b.rigid->activate();
    }
  }
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) {
    Log::Error("IgnoreLayerCollision: layer out of range 0..31");
    return;
  }
  // The table is kept symmetric by writing both directions: for layers 3 and 5 this sets or clears
  // bit 5 in row 3 and bit 3 in row 5. The unsigned 1u keeps the shift valid for layer 31.
  auto set = [&](int x, int y) {
    if (ignore)
      impl_->layerIgnore[static_cast<size_t>(x)] |= 1u << y;
    else
      impl_->layerIgnore[static_cast<size_t>(x)] &= ~(1u << y);
  };
  set(a, b);
  set(b, a);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  // Layers outside 0..31 are reported as not ignored and are not looked up, which keeps the index
  // inside the table.
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
  return !impl_->LayersTouch(a, b);
}

int PhysicsWorld::colliderCount() const {
  int n = 0;
  // Freed slots stay in the array for reuse, so its size is not the count. Colliders still waiting
  // in pendingAdds are counted, because Register fills in their slot at once.
  for (const auto& c : impl_->colliders) n += c.collider ? 1 : 0;
  return n;
}

int PhysicsWorld::bodyCount() const {
  int n = 0;
  for (const auto& b : impl_->bodies) n += b.body ? 1 : 0;
  return n;
}

int PhysicsWorld::contactPairCount() const { return static_cast<int>(impl_->pairs.size()); }

std::vector<std::string> PhysicsWorld::DebugListing() const {
  std::vector<std::string> lines;
  // Indexed by the numeric value of SlotKind, so the order here must follow that enum.
  static const char* kinds[] = {"static", "trigger", "body", "capsule"};
  for (const auto& c : impl_->colliders) {
    if (!c.collider) continue;
    // ColliderBounds calls Flush, so it has to run before the kind and shape of the slot are
    // printed below.
    const Bounds b = ColliderBounds(*c.collider);
    char text[256];
    std::snprintf(text, sizeof text, "%s [%s] layer %d at (%.2f, %.2f, %.2f) size (%.2f, %.2f, %.2f)%s",
                  c.collider->gameObject().name().c_str(), kinds[static_cast<int>(c.kind)],
                  c.collider->gameObject().layer(), b.center.x, b.center.y, b.center.z, b.extents.x * 2,
                  b.extents.y * 2, b.extents.z * 2, c.shape ? "" : " (no shape)");
    lines.emplace_back(text);
  }
  for (const auto& b : impl_->bodies) {
    if (!b.body) continue;
    const Vector3 v = b.body->velocity;
    char text[256];
    std::snprintf(text, sizeof text, "%s rigidbody mass %.2f%s%s v (%.2f, %.2f, %.2f)",
                  b.body->gameObject().name().c_str(), b.body->mass, b.isKinematic ? " kinematic" : "",
                  b.rigid->isActive() ? "" : " asleep", v.x, v.y, v.z);
    lines.emplace_back(text);
  }
  return lines;
}

// ---------------------------------------------------------------- slots and lookups

ColliderSlot* PhysicsWorld::Impl::SlotOf(const Collider& c) {
  // A collider linked to another world gives null, since its slot number would mean something else
  // here. The result points into the slot array; do not hold it across a Register, which may grow
  // that array.
  if (c.link_.world != &owner || c.link_.slot < 0) return nullptr;
  return &colliders[static_cast<size_t>(c.link_.slot)];
}

const ColliderSlot* PhysicsWorld::Impl::SlotOf(const Collider& c) const {
  if (c.link_.world != &owner || c.link_.slot < 0) return nullptr;
  return &colliders[static_cast<size_t>(c.link_.slot)];
}

const ColliderSlot* PhysicsWorld::Impl::ColliderSlotOf(const btCollisionObject* object, int childIndex) const {
  if (!object) return nullptr;
  // Two user indices identify the owner: getUserIndex2 says which array is meant and getUserIndex
  // gives the position in it. The code that creates a Bullet object has to set both.
  const int index = object->getUserIndex();
  switch (object->getUserIndex2()) {
    case kOwnerCollider:
      return index >= 0 && index < static_cast<int>(colliders.size()) ? &colliders[static_cast<size_t>(index)]
                                                                      : nullptr;
    case kOwnerBody: {
      if (index < 0 || index >= static_cast<int>(bodies.size())) return nullptr;
      // Child numbers reported by Bullet match this list because RebuildBody adds the shapes in
      // the same order. With children {7, 2}, child index 1 means collider slot 2. Reordering the
      // list without rebuilding the compound would blame contacts on the wrong collider.
      const auto& children = bodies[static_cast<size_t>(index)].children;
      if (children.empty()) return nullptr;
      // Some Bullet paths report no child index for a single child; take the first then.
      const int child = childIndex >= 0 && childIndex < static_cast<int>(children.size()) ? childIndex : 0;
      return &colliders[static_cast<size_t>(children[static_cast<size_t>(child)])];
    }
    default:
      return nullptr;
  }
}

Collider* PhysicsWorld::Impl::ColliderOf(const btCollisionObject* object, int childIndex) const {
  const ColliderSlot* slot = ColliderSlotOf(object, childIndex);
  return slot ? slot->collider : nullptr;
}

int PhysicsWorld::Impl::LayerOf(const btCollisionObject* object) const {
  // The index is used unchecked, so the object must belong to a live slot. A body is judged by the
  // layer of the Rigidbody's object, not by the layers of its child colliders. Objects with
  // another tag count as layer 0.
  const int index = object->getUserIndex();
  if (object->getUserIndex2() == kOwnerCollider)
    return colliders[static_cast<size_t>(index)].collider->gameObject().layer();
  if (object->getUserIndex2() == kOwnerBody) return bodies[static_cast<size_t>(index)].body->gameObject().layer();
  return 0;
}

bool PhysicsWorld::Impl::IsTriggerObject(const btCollisionObject* object) const {
  // A body's compound is not a trigger, because AddColliderToWorld gives trigger colliders an
  // object of their own even when they belong to a Rigidbody.
  return object->getUserIndex2() == kOwnerCollider &&
         colliders[static_cast<size_t>(object->getUserIndex())].kind == SlotKind::Trigger;
}

bool PhysicsWorld::Impl::IsMovingObject(const btCollisionObject* object) const {
  if (object->getUserIndex2() == kOwnerBody) return true;
  if (object->getUserIndex2() != kOwnerCollider) return false;
  const ColliderSlot& s = colliders[static_cast<size_t>(object->getUserIndex())];
  // A collider with its own object counts as moving when it is a character or belongs to a
  // Rigidbody, such as a sensor carried by a body. A trigger volume moved by script alone does
  // not.
  return s.kind == SlotKind::Character || s.body != nullptr;
}

// ---------------------------------------------------------------- rules

bool PhysicsWorld::Impl::Ignored(const Collider* a, const Collider* b) const {
  for (const auto& [x, y] : ignoredPairs) {
    // Pairs are stored in one order only, as IgnoreCollision received them, so both orders are
    // compared.
    if ((x == a && y == b) || (x == b && y == a)) return true;
  }
  return false;
}

bool PhysicsWorld::Impl::ObjectsIgnored(const btCollisionObject* a, const btCollisionObject* b) const {
  if (ignoredPairs.empty()) return false;
  // Maps a listed collider to the Bullet object that represents it: its own object, or the rigid
  // body whose compound holds its shape. A collider without either matches nothing.
  auto owns = [&](const btCollisionObject* object, const Collider* c) {
    const ColliderSlot* s = SlotOf(*c);
    if (!s) return false;
    if (s->object) return s->object.get() == object;
    return s->bodySlot >= 0 && bodies[static_cast<size_t>(s->bodySlot)].rigid.get() == object;
  };
  for (const auto& [x, y] : ignoredPairs) {
    if ((owns(a, x) && owns(b, y)) || (owns(a, y) && owns(b, x))) return true;
  }
  return false;
}

bool PhysicsWorld::Impl::ShouldPair(const btCollisionObject* a, const btCollisionObject* b) const {
  // This test comes first because the lookups below expect an object with a slot.
  if (a->getUserIndex2() == kOwnerQuery || b->getUserIndex2() == kOwnerQuery) return false;
  if (!LayersTouch(LayerOf(a), LayerOf(b))) return false;
  const bool triggerA = IsTriggerObject(a), triggerB = IsTriggerObject(b);
  const bool movingA = IsMovingObject(a), movingB = IsMovingObject(b);
  if (triggerA || triggerB) {
    // Two triggers meet when one of them moves (a body's sensor entering a volume).
    if (!movingA && !movingB) return false;
    return !ObjectsIgnored(a, b);
  }
  // Solid pairs: something must be simulated. Characters meet only dynamic bodies here; they
  // find static geometry with their own sweeps.
  if (!IsDynamicBody(a) && !IsDynamicBody(b)) return false;
  return !ObjectsIgnored(a, b);
}

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
  auto& list = impl_->ignoredPairs;
  const bool already = impl_->Ignored(&a, &b);
  // Returning when nothing changes keeps the list free of duplicates and avoids a needless
  // re-insertion. A collider cannot be paired with itself.
  if (ignore == already || &a == &b) return;
  if (ignore) {
    list.emplace_back(&a, &b);
  } else {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const auto& p) {
                                return (p.first == &a && p.second == &b) || (p.first == &b && p.second == &a);
                              }),
               list.end());
  }
  // Re-insert one side so the broadphase re-judges the pair now rather than when they part.
  ColliderSlot* slot = impl_->SlotOf(a);
  if (!slot) return;
  if (slot->object) {
    auto* object = slot->object.get();
    // Group and mask live in the broadphase handle, which removal destroys, so they are read
    // first. A collider still waiting to be added has neither an object nor a body slot; its pairs
    // are judged when it joins.
    const int group = object->getBroadphaseHandle()->m_collisionFilterGroup;
    const int mask = object->getBroadphaseHandle()->m_collisionFilterMask;
    impl_->world->removeCollisionObject(object);
    impl_->world->addCollisionObject(object, group, mask);
  } else if (slot->bodySlot >= 0) {
    impl_->ReaddBody(impl_->bodies[static_cast<size_t>(slot->bodySlot)]);
  }
}

bool PhysicsWorld::GetIgnoreCollision(const Collider& a, const Collider& b) const { return impl_->Ignored(&a, &b); }

// ---------------------------------------------------------------- shapes

bool PhysicsWorld::Impl::BuildShape(ColliderSlot& slot) {
  Collider& c = *slot.collider;
  const ColliderShape desc = c.Shape();
  const Vector3 scale = Abs(c.transform().lossyScale());
  // The inputs are recorded before anything can fail. SyncCollider compares against them, so a
  // collider whose build failed is not built again until its shape, scale or trigger flag changes.
  slot.built = desc;
  slot.builtScale = scale;
  slot.builtTrigger = c.isTrigger();
  // The mesh shape refers to the triangle data without owning it, so the shape is released before
  // the mesh.
  slot.shape.reset();
  slot.mesh.reset();
  slot.offset = btTransform::getIdentity();
  // The centre uses the signed scale while sizes use the absolute one. With an x scale of -2, a
  // centre at x = 1 moves to -2, and a box of width 1 still gets a half width of 1.
  slot.offset.setOrigin(ToBt(Vector3::Scale(c.transform().lossyScale(), desc.center)));
  switch (desc.kind) {
    case ColliderShapeKind::Box: {
      const Vector3 half = Vector3::Scale(Abs(desc.size), scale) * 0.5f;
      slot.shape = std::make_unique<btBoxShape>(ToBt(Vector3::Max(half, Vector3(0.001f, 0.001f, 0.001f))));
      break;
    }
    case ColliderShapeKind::Sphere: {
      // A Bullet sphere cannot become an ellipsoid, so the largest axis scale wins: radius 0.5
      // under scale (1, 2, 1) gives 1.0. The lower limit keeps a zero radius or scale from
      // producing an empty shape.
      const float r = std::fabs(desc.radius) * std::max({scale.x, scale.y, scale.z});
      slot.shape = std::make_unique<btSphereShape>(std::max(r, 0.001f));
      break;
    }
    case ColliderShapeKind::Capsule: {
      const int axis = std::clamp(desc.direction, 0, 2);
      float across = 0.0f;
      for (int i = 0; i < 3; ++i) {
        if (i != axis) across = std::max(across, scale[i]);
      }
      const float r = std::max(std::fabs(desc.radius) * across, 0.001f);
      const float h = std::fabs(desc.height) * scale[axis];
      // Bullet wants the length between the cap centres, not end to end. Radius 0.5 and height 2
      // along y under scale (1, 3, 1) give r = 0.5, h = 6 and a cylinder of 5. When the height is
      // below two radii the length becomes 0 and the capsule is a sphere.
      const float cylinder = std::max(h - 2.0f * r, 0.0f);
      if (axis == 0)
        slot.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
      else if (axis == 2)
        slot.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
      else
        slot.shape = std::make_unique<btCapsuleShape>(r, cylinder);
      break;
    }
    case ColliderShapeKind::Mesh: {
      // This relies on the caller having set slot.kind before building, as AddColliderToWorld
      // does.
      if (slot.kind == SlotKind::BodyChild) {
        Log::Error("MeshCollider on " + c.gameObject().name() +
                   " moves with a Rigidbody; moving meshes are not supported");
        return false;
      }
      const auto& verts = *desc.vertices;
      const auto& idx = *desc.indices;
      auto mesh = std::make_unique<btTriangleMesh>();
      const Vector3 s = c.transform().lossyScale();
      int bad = 0;
      // One or two leftover indices at the end are ignored: seven indices give two triangles.
      for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        const int i0 = idx[i], i1 = idx[i + 1], i2 = idx[i + 2];
        const int n = static_cast<int>(verts.size());
        if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= n || i1 >= n || i2 >= n) {
          ++bad;
          continue;
        }
        // The signed scale goes straight into the vertices, so the finished mesh needs neither
        // scaling nor a centre offset.
        mesh->addTriangle(ToBt(Vector3::Scale(verts[static_cast<size_t>(i0)], s)),
                          ToBt(Vector3::Scale(verts[static_cast<size_t>(i1)], s)),
                          ToBt(Vector3::Scale(verts[static_cast<size_t>(i2)], s)));
      }
      if (bad > 0)
        Log::Error("MeshCollider on " + c.gameObject().name() + ": " + std::to_string(bad) +
                   " triangles index outside the vertex list");
      // Also reached when the index check dropped every triangle, so the BVH below is not built
      // over an empty mesh.
      if (mesh->getNumTriangles() == 0) {
        Log::Error("MeshCollider on " + c.gameObject().name() + " has no triangles");
        return false;
      }
      slot.offset = btTransform::getIdentity();
      slot.shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
      // The slot must keep the triangle data for as long as the shape lives. Moving the pointer
      // leaves the data at the address the shape already refers to.
      slot.mesh = std::move(mesh);
      break;
    }
  }
  return true;
}

void PhysicsWorld::Impl::PlaceCollider(ColliderSlot& slot) {
  // Body children have no object of their own; the compound of their body carries them.
  if (!slot.object) return;
  btTransform pose = PoseOf(slot.collider->transform()) * slot.offset;
  // The character capsule stays upright whatever its object's rotation.
  if (slot.kind == SlotKind::Character) pose.setBasis(btMatrix3x3::getIdentity());
  slot.object->setWorldTransform(pose);
  slot.object->setInterpolationWorldTransform(pose);
  // During the first placement the object is not in the world yet and has no handle; adding it
  // computes its bounds. Later moves need this call, because Bullet does not refresh the bounds of
  // inactive objects here.
  if (slot.object->getBroadphaseHandle()) world->updateSingleAabb(slot.object.get());
}

void PhysicsWorld::Impl::AddColliderToWorld(int index) {
  ColliderSlot& slot = colliders[static_cast<size_t>(index)];
  Collider& c = *slot.collider;
  Rigidbody* rb = c.attachedRigidbody();
  // A Rigidbody that is not registered in this world is treated as absent, so the collider becomes
  // static. When that body registers later, it registers its colliders again and they get a new
  // kind.
  if (rb && rb->link_.world != &owner) rb = nullptr;
  slot.body = rb;
  slot.bodySlot = -1;
  // The order matters: a trigger on a Rigidbody must not become a BodyChild, or it would turn
  // solid inside the compound. It keeps slot.body, which marks it as a moving sensor.
  if (c.IsCharacter())
    slot.kind = SlotKind::Character;
  else if (c.isTrigger())
    slot.kind = SlotKind::Trigger;
  else if (rb)
    slot.kind = SlotKind::BodyChild;
  else
    slot.kind = SlotKind::Static;
  slot.syncedVersion = c.transform().version();
  // On failure the collider stays registered without a shape. It touches nothing and
  // ColliderBounds reports zero extents, but a later shape change can still bring it in through
  // SyncCollider.
  if (!BuildShape(slot)) {
    slot.shape.reset();
    return;
  }
  if (slot.kind == SlotKind::BodyChild) {
    slot.bodySlot = rb->link_.slot;
    // The index must be in the children list before the rebuild, which fills the compound from
    // that list.
    bodies[static_cast<size_t>(slot.bodySlot)].children.push_back(index);
    RebuildBody(slot.bodySlot);
    return;
  }
  slot.object = std::make_unique<btCollisionObject>();
  auto* object = slot.object.get();
  object->setCollisionShape(slot.shape.get());
  object->setUserIndex(index);
  object->setUserIndex2(kOwnerCollider);
  int flags = 0;
  if (slot.kind == SlotKind::Character || (slot.kind == SlotKind::Trigger && rb))
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  else
    flags |= btCollisionObject::CF_STATIC_OBJECT;
  if (slot.kind == SlotKind::Trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object->setCollisionFlags(flags);
  object->setFriction(0.6f);
  PlaceCollider(slot);
  // Group 1 with mask -1 lets everything through, as the pairing rules live in PairFilter. The
  // object is placed before this call so that its first bounds are right.
  world->addCollisionObject(object, 1, -1);
  // Only the capsule is refreshed by Bullet every step; static colliders and volumes are
  // refreshed by us when their transform moves.
  object->forceActivationState(slot.kind == SlotKind::Character ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
}

// Takes the collider out of Bullet but keeps its slot and link, so SyncCollider can add it again
// straight away. Unregister is what frees the slot.
void PhysicsWorld::Impl::RemoveColliderFromWorld(int index) {
  ColliderSlot& slot = colliders[static_cast<size_t>(index)];
  if (slot.object) {
    world->removeCollisionObject(slot.object.get());
    slot.object.reset();
  }
  if (slot.kind == SlotKind::BodyChild && slot.bodySlot >= 0) {
    auto& children = bodies[static_cast<size_t>(slot.bodySlot)].children;
    children.erase(std::remove(children.begin(), children.end(), index), children.end());
    const int bodyIndex = slot.bodySlot;
    slot.bodySlot = -1;
    // The compound holds a raw pointer to the child's shape. Rebuilding without this child drops
    // that pointer before the shape is freed below.
    RebuildBody(bodyIndex);
  }
  slot.shape.reset();
  slot.mesh.reset();
  slot.body = nullptr;
}

// ---------------------------------------------------------------- bodies

void PhysicsWorld::Impl::ReaddBody(BodySlot& slot) {
  // Removing the body discards its broadphase pairs, and adding it computes new bounds and judges
  // its pairs again. Bullet also sorts bodies by their flags on adding, so a kinematic switch
  // needs this too.
  world->removeRigidBody(slot.rigid.get());
  world->addRigidBody(slot.rigid.get(), 1, -1);
}

void PhysicsWorld::Impl::RebuildBody(int bodyIndex) {
  BodySlot& slot = bodies[static_cast<size_t>(bodyIndex)];
  if (!slot.rigid) return;
  auto* compound = slot.compound.get();
  while (compound->getNumChildShapes() > 0) compound->removeChildShapeByIndex(compound->getNumChildShapes() - 1);
  const btTransform bodyPose = PoseOf(slot.body->transform());
  const btTransform toBody = bodyPose.inverse();
  for (int child : slot.children) {
    ColliderSlot& c = colliders[static_cast<size_t>(child)];
    // Gives the child's pose as seen from the body. With the body at (10, 0, 0) and a child at
    // (10, 2, 0), both unrotated and with no centre offset, the shape sits at (0, 2, 0).
    const btTransform local = toBody * PoseOf(c.collider->transform()) * c.offset;
    compound->addChildShape(local, c.shape.get());
  }
  compound->recalculateLocalAabb();
  slot.mass = -1.0f;  // inertia depends on the shape: re-apply the mass
  // With force set, ApplyBodySettings leaves the re-insertion to its caller, so the body is taken
  // out and put back once, after the new mass, inertia and sweep size are in place.
  ApplyBodySettings(slot, true);
  ReaddBody(slot);
}

// The slot remembers the values last given to Bullet, and a setting is applied when the component
// differs from them or force is set. Without the comparison, bodies would be woken on every step
// and could not fall asleep. Mass comes before gravity, because Bullet turns the gravity
// acceleration into a force using the mass.
void PhysicsWorld::Impl::ApplyBodySettings(BodySlot& slot, bool force) {
  Rigidbody& rb = *slot.body;
  btRigidBody& body = *slot.rigid;
  bool readd = false;
  if (force || rb.isKinematic != slot.isKinematic) {
    int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (rb.isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    body.forceActivationState(rb.isKinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    body.setDeactivationTime(0.0f);
    // A kinematic body keeps its previous pose here so that velocity can be derived from it. Once
    // dynamic, the two poses must agree.
    if (!rb.isKinematic) body.setInterpolationWorldTransform(body.getWorldTransform());
    readd = !force && rb.isKinematic != slot.isKinematic;
    slot.isKinematic = rb.isKinematic;
    // Accepted masses are positive, so -1 forces the mass block below to run. Kinematic bodies
    // need mass 0 in Bullet and dynamic ones the real mass with inertia.
    slot.mass = -1.0f;
    slot.useGravity = !rb.useGravity;  // force the gravity update below
  }
  if (rb.mass != slot.mass) {
    if (rb.mass < kMinMass) {
      Log::Error("Rigidbody on " + rb.gameObject().name() + ": mass must be positive");
      rb.mass = kMinMass;
    }
    if (rb.isKinematic) {
      body.setMassProps(0.0f, btVector3(0, 0, 0));
    } else {
      btVector3 inertia(0, 0, 0);
      if (slot.compound->getNumChildShapes() > 0)
        slot.compound->calculateLocalInertia(rb.mass, inertia);
      else
        inertia = btVector3(1, 1, 1) * rb.mass * 0.1f;
      body.setMassProps(rb.mass, inertia);
    }
    body.updateInertiaTensor();
    slot.mass = rb.mass;
    body.activate();
  }
  if (rb.useGravity != slot.useGravity) {
    // Without this flag, Bullet would overwrite the body's gravity with the world's whenever the
    // body is added again, and a body with useGravity off would start to fall after a rebuild.
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(rb.useGravity && !rb.isKinematic ? world->getGravity() : btVector3(0, 0, 0));
    slot.useGravity = rb.useGravity;
    body.activate();
  }
  if (rb.drag != slot.drag || rb.angularDrag != slot.angularDrag) {
    body.setDamping(DampingFor(rb.drag), DampingFor(rb.angularDrag));
    slot.drag = rb.drag;
    slot.angularDrag = rb.angularDrag;
  }
  // freezeRotation is merged in as the three rotation bits, so either way of freezing leads to the
  // same factors. FreezePositionY alone gives a linear factor of (1, 0, 1).
  const unsigned constraints = static_cast<unsigned>(rb.constraints) |
                               (rb.freezeRotation ? static_cast<unsigned>(RigidbodyConstraints::FreezeRotation) : 0u);
  if (force || constraints != slot.constraints) {
    auto factor = [&](RigidbodyConstraints bit) { return (constraints & static_cast<unsigned>(bit)) ? 0.0f : 1.0f; };
    body.setLinearFactor(btVector3(factor(RigidbodyConstraints::FreezePositionX),
                                   factor(RigidbodyConstraints::FreezePositionY),
                                   factor(RigidbodyConstraints::FreezePositionZ)));
    body.setAngularFactor(btVector3(factor(RigidbodyConstraints::FreezeRotationX),
                                    factor(RigidbodyConstraints::FreezeRotationY),
                                    factor(RigidbodyConstraints::FreezeRotationZ)));
    if (constraints & static_cast<unsigned>(RigidbodyConstraints::FreezeRotation)) {
      // The factor limits what impulses can add but does not stop spin that is already there. Spin
      // about the frozen axes is removed here and the component is told, so it does not hand the
      // old value back.
      btVector3 w = body.getAngularVelocity() * body.getAngularFactor();
      body.setAngularVelocity(w);
      rb.angularVelocity = FromBt(w);
    }
    slot.constraints = constraints;
    body.activate();
  }
  if (force || rb.collisionDetectionMode != slot.ccd) {
    if (rb.collisionDetectionMode == CollisionDetectionMode::Continuous && slot.compound->getNumChildShapes() > 0) {
      btVector3 lo, hi;
      slot.compound->getAabb(btTransform::getIdentity(), lo, hi);
      const btVector3 size = hi - lo;
      // Bullet sweeps the body once it moves further than the threshold in a step. A smallest side
      // of 0.2 gives a threshold of 0.1 and a sphere radius of 0.08, which stays inside the shape.
      // A threshold of 0 turns sweeping off.
      const float smallest = std::max(std::min({size.x(), size.y(), size.z()}), 0.01f);
      body.setCcdMotionThreshold(smallest * 0.5f);
      body.setCcdSweptSphereRadius(smallest * 0.4f);
    } else {
      body.setCcdMotionThreshold(0.0f);
    }
    slot.ccd = rb.collisionDetectionMode;
  }
  if (readd) ReaddBody(slot);
}

void PhysicsWorld::Register(Rigidbody& rb) {
  if (rb.link_.slot >= 0) return;
  const int index = Impl::AllocSlot(impl_->bodies, impl_->freeBodies);
  BodySlot& slot = impl_->bodies[static_cast<size_t>(index)];
  slot.body = &rb;
  slot.serial = impl_->nextSerial++;
  slot.compound = std::make_unique<btCompoundShape>();
  // No motion state is passed, so Bullet does not move transforms by itself; SyncBeforeStep and
  // WriteBack copy the poses both ways.
  btRigidBody::btRigidBodyConstructionInfo info(rb.mass, nullptr, slot.compound.get());
  slot.rigid = std::make_unique<btRigidBody>(info);
  slot.rigid->setUserIndex(index);
  slot.rigid->setUserIndex2(kOwnerBody);
  slot.rigid->setWorldTransform(PoseOf(rb.transform()));
  slot.rigid->setInterpolationWorldTransform(slot.rigid->getWorldTransform());
  slot.rigid->setFriction(0.6f);
  slot.syncedVersion = rb.transform().version();
  rb.link_.world = this;
  rb.link_.slot = index;
  rb.link_.serial = slot.serial;
  impl_->ApplyBodySettings(slot, true);
  slot.rigid->setLinearVelocity(ToBt(rb.velocity));
  slot.rigid->setAngularVelocity(ToBt(rb.angularVelocity));
  // Storing the starting velocities makes the first SyncBeforeStep see no change unless gameplay
  // sets new ones in between.
  slot.velocity = rb.velocity;
  slot.angularVelocity = rb.angularVelocity;
  impl_->world->addRigidBody(slot.rigid.get(), 1, -1);
  // Colliders already in the world that belong to this body join it.
  for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>()) {
    if (c->inWorld() && c->attachedRigidbody() == &rb) {
      // Leaving and registering again puts the collider back in the pending queue, and
      // AddColliderToWorld then finds this body through its link. The link must therefore be set
      // before this loop.
      Unregister(*c);
      Register(*c);
    }
  }
}

void PhysicsWorld::Unregister(Rigidbody& rb) {
  if (rb.link_.world != this || rb.link_.slot < 0) return;
  const int index = rb.link_.slot;
  // The joints refer to the Bullet body, so they have to go before it is removed and destroyed.
  impl_->RemoveJointsOf(rb);
  // Colliders that moved with the body become static (or plain volumes) again.
  std::vector<Collider*> members;
  // The members are collected first, because unregistering a collider clears the slot this loop
  // reads. Sensors are included, since they record the body as well.
  for (auto& c : impl_->colliders) {
    if (c.collider && c.body == &rb) members.push_back(c.collider);
  }
  for (Collider* c : members) Unregister(*c);
  // The slot is looked up after the members have left: their trigger exits can run gameplay that
  // registers another body and moves the array.
  BodySlot& slot = impl_->bodies[static_cast<size_t>(index)];
  impl_->world->removeRigidBody(slot.rigid.get());
  slot = BodySlot();
  impl_->freeBodies.push_back(index);
  // Must happen before the members are added again, or AddColliderToWorld would attach them to the
  // freed body slot. Members that are no longer active stay out.
  rb.link_.Reset();
  for (Collider* c : members) {
    if (c->isActiveAndEnabled()) Register(*c);
  }
}

void PhysicsWorld::SleepBody(Rigidbody& rb, bool sleep) {
  if (rb.link_.world != this || rb.link_.slot < 0) return;
  BodySlot& slot = impl_->bodies[static_cast<size_t>(rb.link_.slot)];
  if (slot.isKinematic) return;
  if (sleep) {
    slot.rigid->setLinearVelocity(btVector3(0, 0, 0));
    slot.rigid->setAngularVelocity(btVector3(0, 0, 0));
    // The component and the remembered values are cleared together. If they differed, the next
    // SyncBeforeStep would take it for a velocity set by gameplay and wake the body.
    rb.velocity = rb.angularVelocity = Vector3::zero();
    slot.velocity = slot.angularVelocity = Vector3::zero();
    slot.rigid->forceActivationState(ISLAND_SLEEPING);
  } else {
    slot.rigid->activate(true);
  }
}

bool PhysicsWorld::BodySleeping(const Rigidbody& rb) const {
  if (rb.link_.world != this || rb.link_.slot < 0) return false;
  return !impl_->bodies[static_cast<size_t>(rb.link_.slot)].rigid->isActive();
}

Vector3 PhysicsWorld::BodyPointVelocity(const Rigidbody& rb, const Vector3& point) const {
  if (rb.link_.world != this || rb.link_.slot < 0) return rb.velocity;
  const btRigidBody& body = *impl_->bodies[static_cast<size_t>(rb.link_.slot)].rigid;
  // Linear velocity plus spin crossed with the arm from the centre of mass. With no linear
  // velocity, a spin of (0, 2, 0) rad/s and a point 3 m along x give (0, 0, -6) m/s.
  return FromBt(body.getVelocityInLocalPoint(ToBt(point) - body.getCenterOfMassPosition()));
}

// ---------------------------------------------------------------- colliders

void PhysicsWorld::Register(Collider& c) {
  if (c.link_.slot >= 0) return;
  const int index = Impl::AllocSlot(impl_->colliders, impl_->freeColliders);
  ColliderSlot& slot = impl_->colliders[static_cast<size_t>(index)];
  slot.collider = &c;
  slot.serial = impl_->nextSerial++;
  c.link_.world = this;
  c.link_.slot = index;
  // Slot numbers are reused through the free list while serials keep counting up, so a new
  // collider in an old slot can be told from the previous one.
  c.link_.serial = slot.serial;
  // Nothing is built yet. The collider counts as in the world from here on, but its shape is made
  // when the queue is flushed, from the values it has by then.
  slot.pendingAdd = true;
  impl_->pendingAdds.push_back(index);
  // Each slot is queued at most once, so the queue never outgrows the slots.
  impl_->dirtyColliders.reserve(impl_->colliders.size());
  c.moveWatch_.owner = &c;
  c.transform().AddListener(c.moveWatch_);
}

void PhysicsWorld::ColliderChanged(Collider& c) {
  if (c.link_.world != this || c.link_.slot < 0) return;
  // A body's pose written back after a step moves its compound's colliders with it and keeps
  // their scale: there is nothing to sync for them.
  const ColliderSlot& slot = impl_->colliders[static_cast<size_t>(c.link_.slot)];
  // A trigger carried by the body is not a BodyChild. It has its own Bullet object that must
  // follow, so it is still queued.
  if (impl_->writingBack && slot.kind == SlotKind::BodyChild && !slot.pendingAdd) return;
  impl_->QueueSync(c.link_.slot);
}

void PhysicsWorld::Impl::FlushPending() {
  // Index loop: building a collider never registers another, but keep it robust anyway.
  for (size_t i = 0; i < pendingAdds.size(); ++i) {
    const int index = pendingAdds[i];
    ColliderSlot& slot = colliders[static_cast<size_t>(index)];
    // The queue can hold stale or repeated entries. If slot 4 is registered, freed and registered
    // again before a flush, index 4 is listed twice: the first entry builds it and clears the
    // flag, the second is skipped.
    if (!slot.collider || !slot.pendingAdd) continue;
    slot.pendingAdd = false;
    AddColliderToWorld(index);
  }
  pendingAdds.clear();
}

void PhysicsWorld::Unregister(Collider& c) {
  if (c.link_.world != this || c.link_.slot < 0) return;
  const int index = c.link_.slot;
  impl_->DropPairsOf(c);  // may call gameplay, which may touch the world again
  // The callbacks above may already have unregistered this collider. Going on would then free the
  // slot a second time.
  if (c.link_.slot != index) return;
  auto& list = impl_->ignoredPairs;
  // The list holds raw pointers, so entries must not outlive the registration. An ignored pair
  // therefore has to be set again after a collider was disabled and enabled.
  list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& p) { return p.first == &c || p.second == &c; }),
             list.end());
  // Needs the kind, body slot and object still stored in the slot, so it runs before the slot is
  // cleared and offered for reuse.
  impl_->RemoveColliderFromWorld(index);
  impl_->colliders[static_cast<size_t>(index)] = ColliderSlot();
  impl_->freeColliders.push_back(index);
  c.link_.Reset();
  c.transform().RemoveListener(c.moveWatch_);
}

Bounds PhysicsWorld::ColliderBounds(const Collider& c) const {
  impl_->Flush();
  const ColliderSlot* slot = impl_->SlotOf(c);
  if (!slot || !slot->shape) return Bounds{c.transform().position(), Vector3::zero()};
  btVector3 lo, hi;
  slot->shape->getAabb(impl_->ShapePose(*slot), lo, hi);
  // Bullet's bounds include the shape's collision margin.
  const Vector3 mn = FromBt(lo), mx = FromBt(hi);
  return Bounds{(mn + mx) * 0.5f, (mx - mn) * 0.5f};
}

// ---------------------------------------------------------------- the step

btTransform PhysicsWorld::Impl::ShapePose(const ColliderSlot& slot) const {
  // A body child has no Bullet object, so its pose comes from its transform; other built colliders
  // use the pose they were last placed at.
  return slot.object ? slot.object->getWorldTransform() : PoseOf(slot.collider->transform()) * slot.offset;
}

void PhysicsWorld::Impl::SyncCollider(int index) {
  ColliderSlot& slot = colliders[static_cast<size_t>(index)];
  Collider& c = *slot.collider;
  const unsigned version = c.transform().version();
  const bool moved = version != slot.syncedVersion;
  // The version changes with the world scale too, so an unmoved collider kept its scale.
  const bool reshaped = c.isTrigger() != slot.builtTrigger || !(c.Shape() == slot.built) ||
                        (moved && !(Abs(c.transform().lossyScale()) == slot.builtScale));
  if (reshaped) {
    // Kind, shape or scale changed: leave and re-join (a body child rebuilds its body).
    RemoveColliderFromWorld(index);
    AddColliderToWorld(index);
  } else if (moved && slot.kind != SlotKind::BodyChild) {
    PlaceCollider(slot);
    slot.syncedVersion = version;
  }
}

void PhysicsWorld::Impl::SyncChangedColliders() {
  // Only colliders told to have changed: every other one is as it was built and placed. Index
  // loop, as a rebuild may queue again; a slot freed (or reused) since it was queued is skipped
  // (or synced once more, which finds nothing to do).
  for (size_t i = 0; i < dirtyColliders.size(); ++i) {
    const int index = dirtyColliders[i];
    ColliderSlot& slot = colliders[static_cast<size_t>(index)];
    // Cleared before syncing, so a change made during the rebuild can queue the slot again.
    // Colliders still pending are skipped, as they will be built from their current state.
    slot.queued = false;
    if (slot.collider && !slot.pendingAdd) SyncCollider(index);
  }
  collidersSynced += static_cast<long long>(dirtyColliders.size());
  dirtyColliders.clear();
}

// Carries what gameplay changed since the last step into Bullet. New and changed colliders come
// first, because they can rebuild a body's compound; then each body takes its settings, pose,
// velocities and pending forces, in that order.
void PhysicsWorld::Impl::SyncBeforeStep(float dt) {
  Flush();
  if (timeColliderSync) {
    const auto started = std::chrono::steady_clock::now();
    SyncChangedColliders();
    colliderSyncSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  } else {
    SyncChangedColliders();
  }
  for (auto& slot : bodies) {
    if (!slot.body) continue;
    Rigidbody& rb = *slot.body;
    ApplyBodySettings(slot, false);
    if (rb.hasMovePosition_ || rb.hasMoveRotation_) {
      // When only one of the two was requested, the other is taken from the transform as it is
      // now. The move goes through the transform, so the version check below passes it on to
      // Bullet.
      const Vector3 p = rb.hasMovePosition_ ? rb.movePosition_ : rb.transform().position();
      const Quaternion q = rb.hasMoveRotation_ ? rb.moveRotation_ : rb.transform().rotation();
      rb.hasMovePosition_ = rb.hasMoveRotation_ = false;
      rb.transform().SetPositionAndRotation(p, q);
    }
    btRigidBody& body = *slot.rigid;
    const unsigned version = rb.transform().version();
    // WriteBack stores the version after its own write, so a difference here means that something
    // other than the simulation moved the object.
    if (version != slot.syncedVersion) {
      body.setWorldTransform(PoseOf(rb.transform()));
      // Kinematic bodies keep their previous pose so Bullet derives their velocity from the move.
      if (!slot.isKinematic) {
        body.setInterpolationWorldTransform(body.getWorldTransform());
        body.activate(true);
      }
      slot.syncedVersion = version;
    }
    if (slot.isKinematic) continue;
    // slot.velocity is what the last step wrote back, so a difference means gameplay assigned a
    // new one. An untouched body is not woken.
    if (!(rb.velocity == slot.velocity)) {
      body.setLinearVelocity(ToBt(rb.velocity));
      body.activate(true);
    }
    if (!(rb.angularVelocity == slot.angularVelocity)) {
      body.setAngularVelocity(ToBt(rb.angularVelocity) * body.getAngularFactor());
      body.activate(true);
    }
    // Bullet scales a force by the step and divides by mass, while an impulse is divided by mass
    // at once. For 2 kg and a 0.02 s step, 10 N adds 0.1 m/s, but an impulse of 10 adds 5 m/s.
    // Each case wakes the body, since a sleeping one is not integrated.
    if (rb.pendingForce_.sqrMagnitude() > 0.0f) {
      body.applyCentralForce(ToBt(rb.pendingForce_));
      body.activate(true);
    }
    if (rb.pendingTorque_.sqrMagnitude() > 0.0f) {
      body.applyTorque(ToBt(rb.pendingTorque_));
      body.activate(true);
    }
    if (rb.pendingImpulse_.sqrMagnitude() > 0.0f) {
      body.applyCentralImpulse(ToBt(rb.pendingImpulse_));
      body.activate(true);
    }
    if (rb.pendingTorqueImpulse_.sqrMagnitude() > 0.0f) {
      body.applyTorqueImpulse(ToBt(rb.pendingTorqueImpulse_));
      body.activate(true);
    }
    // These two ignore inertia, so they go directly into the angular velocity: 5 rad/s^2 over 0.02
    // s adds 0.1 rad/s. The factor keeps frozen axes still.
    const Vector3 dw = rb.pendingAngularVelocityChange_ + rb.pendingAngularAcceleration_ * dt;
    if (dw.sqrMagnitude() > 0.0f) {
      body.setAngularVelocity(body.getAngularVelocity() + ToBt(dw) * body.getAngularFactor());
      body.activate(true);
    }
    // The requests are used up by this step; left in place they would be applied again in the next
    // one.
    rb.pendingForce_ = rb.pendingTorque_ = rb.pendingImpulse_ = rb.pendingTorqueImpulse_ = Vector3::zero();
    rb.pendingAngularAcceleration_ = rb.pendingAngularVelocityChange_ = Vector3::zero();
    slot.preStepVelocity = rb.velocity;
  }
}

void PhysicsWorld::Impl::WriteBack(float) {
  // While this is set, ColliderChanged ignores the moves of body children caused by the writes
  // below. It must be cleared at the end, or real moves by gameplay would be missed.
  writingBack = true;
  for (auto& slot : bodies) {
    if (!slot.body) continue;
    Rigidbody& rb = *slot.body;
    btRigidBody& body = *slot.rigid;
    // Sleeping bodies have not moved, so their transforms are left alone and no listeners run for
    // them. Kinematic bodies are driven by their transform, not the other way round.
    if (!slot.isKinematic && body.isActive()) {
      const btTransform& pose = body.getWorldTransform();
      rb.transform().SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
      slot.syncedVersion = rb.transform().version();
    }
    // Stored in both places so that the next SyncBeforeStep can recognise a velocity set by
    // gameplay. Kinematic bodies are included and report the velocity Bullet derived from their
    // move.
    rb.velocity = slot.velocity = FromBt(body.getLinearVelocity());
    rb.angularVelocity = slot.angularVelocity = FromBt(body.getAngularVelocity());
  }
  writingBack = false;
}

void PhysicsWorld::OnPhysicsStep(float dt) {
  if (dt <= 0.0f) return;
  impl_->SyncBeforeStep(dt);
  impl_->SyncJoints(dt);
  impl_->SyncSliders();
  // With the fixed step equal to dt and one substep allowed, Bullet advances by exactly dt and
  // does not interpolate. Changes must be synced before this call. Write-back follows directly, so
  // contacts are gathered once transforms and velocities show the new state.
  impl_->world->stepSimulation(dt, 1, dt);
  impl_->WriteBack(dt);
  impl_->GatherContacts();
  impl_->DeliverContacts();
}

}  // namespace lb
