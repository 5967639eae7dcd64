// PhysicsWorld: trigger and collision pairs found after each step, and their callbacks.
#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"

namespace lb {

namespace {

// Manifold points farther apart than this are near misses, not touches (metres).
constexpr float kTouchDistance = 0.002f;

bool PairLess(const ContactPair& x, const ContactPair& y) {
  if (x.a != y.a) return std::less<const Collider*>()(x.a, y.a);
  return std::less<const Collider*>()(x.b, y.b);
}
bool SameKey(const ContactPair& x, const ContactPair& y) { return x.a == y.a && x.b == y.b; }

// Calls `call` on every enabled component of the collider's object and, when its Rigidbody
// sits on a parent, of the body's object too.
template <class F>
void ForReceivers(const Collider& collider, F&& call) {
  auto visit = [&](GameObject& object) {
    const auto& components = object.components();
    for (size_t i = 0; i < components.size(); ++i) {
      Component* c = components[i].get();
      if (c->enabled() && object.activeInHierarchy()) call(*c);
    }
  };
  visit(collider.gameObject());
  if (Rigidbody* rb = collider.attachedRigidbody(); rb && &rb->gameObject() != &collider.gameObject()) {
    visit(rb->gameObject());
  }
}

}  // namespace

bool PhysicsWorld::Impl::Current(const Collider* c, unsigned serial) {
  return c->inWorld() && c->link_.serial == serial;
}

void PhysicsWorld::Impl::GatherContacts() {
  scratch.clear();
  const int manifolds = dispatcher->getNumManifolds();
  for (int m = 0; m < manifolds; ++m) {
    const btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(m);
    const int points = manifold->getNumContacts();
    if (points == 0) continue;
    const btCollisionObject* o0 = manifold->getBody0();
    const btCollisionObject* o1 = manifold->getBody1();
    const bool trigger = IsTriggerObject(o0) || IsTriggerObject(o1);
    if (!trigger) {
      // Collision reports need a simulated body; the capsule reports through its own hits.
      auto character = [&](const btCollisionObject* o) {
        return o->getUserIndex2() == kOwnerCollider &&
               colliders[static_cast<size_t>(o->getUserIndex())].kind == SlotKind::Character;
      };
      if ((!IsDynamicBody(o0) && !IsDynamicBody(o1)) || character(o0) || character(o1)) continue;
    } else if (!IsMovingObject(o0) && !IsMovingObject(o1)) {
      continue;
    }
    // The points of one manifold mostly name the same two colliders: they are merged here, in
    // point order, so the sort below sees one entry per pair and manifold.
    const size_t manifoldStart = scratch.size();
    for (int p = 0; p < points; ++p) {
      const btManifoldPoint& pt = manifold->getContactPoint(p);
      if (pt.getDistance() > kTouchDistance) continue;
      Collider* c0 = ColliderOf(o0, pt.m_index0);
      Collider* c1 = ColliderOf(o1, pt.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      if (scratch.size() > manifoldStart) {
        ContactPair& last = scratch.back();
        if ((last.a == c0 && last.b == c1) || (last.a == c1 && last.b == c0)) {
          last.impulse += pt.getAppliedImpulse();
          continue;
        }
      }
      ContactPair pair;
      const bool swap = std::less<const Collider*>()(c1, c0);
      pair.a = swap ? c1 : c0;
      pair.b = swap ? c0 : c1;
      pair.serialA = pair.a->link_.serial;
      pair.serialB = pair.b->link_.serial;
      pair.trigger = trigger;
      // Bullet's normal points from body1 towards body0; ours from b towards a.
      const Vector3 n = FromBt(pt.m_normalWorldOnB);
      pair.normal = swap ? -n : n;
      pair.point = FromBt(pt.getPositionWorldOnB());
      pair.impulse = pt.getAppliedImpulse();
      scratch.push_back(pair);
    }
  }
  std::sort(scratch.begin(), scratch.end(), PairLess);
  // Merge duplicates (several points or manifolds for one pair): keep the first point, sum impulses.
  size_t out = 0;
  for (size_t i = 0; i < scratch.size(); ++i) {
    if (out > 0 && SameKey(scratch[out - 1], scratch[i])) {
      scratch[out - 1].impulse += scratch[i].impulse;
      continue;
    }
    scratch[out++] = scratch[i];
  }
  scratch.resize(out);

  // Compare with the pairs of the last step.
  events.clear();
  auto push = [&](const ContactPair& p, ContactEventKind kind) { events.push_back({p, kind}); };
  size_t i = 0, j = 0;
  while (i < pairs.size() || j < scratch.size()) {
    if (j == scratch.size() || (i < pairs.size() && PairLess(pairs[i], scratch[j]))) {
      if (pairs[i].entered()) push(pairs[i], ContactEventKind::Exit);
      ++i;
    } else if (i == pairs.size() || PairLess(scratch[j], pairs[i])) {
      scratch[j].enteredA = scratch[j].enteredB = false;
      push(scratch[j], ContactEventKind::Enter);
      ++j;
    } else {
      scratch[j].enteredA = pairs[i].enteredA;
      scratch[j].enteredB = pairs[i].enteredB;
      if (scratch[j].entered() && scratch[j].trigger)
        push(scratch[j], ContactEventKind::Stay);
      else if (!scratch[j].entered())
        push(scratch[j], ContactEventKind::Enter);
      ++i;
      ++j;
    }
  }
  pairs.swap(scratch);
}

Collision PhysicsWorld::Impl::MakeCollision(const Impl& impl, const ContactPair& p, bool forA) {
  Collision c;
  c.thisCollider = forA ? p.a : p.b;
  c.collider = forA ? p.b : p.a;
  c.point = p.point;
  c.normal = forA ? p.normal : -p.normal;
  c.impulse = p.impulse;
  auto velocityOf = [&](const Collider* col) {
    const Rigidbody* rb = col->attachedRigidbody();
    if (!rb || !rb->inWorld()) return Vector3::zero();
    return impl.bodies[static_cast<size_t>(rb->link_.slot)].preStepVelocity;
  };
  c.relativeVelocity = velocityOf(c.thisCollider) - velocityOf(c.collider);
  return c;
}

void PhysicsWorld::Impl::DeliverContacts() {
  if (events.empty()) return;
  for (size_t e = 0; e < events.size(); ++e) {
    const ContactEvent ev = events[e];
    const ContactPair& p = ev.pair;
    if (!Current(p.a, p.serialA) || !Current(p.b, p.serialB)) continue;
    // Each side is marked entered just before it hears so, so a handler that ends the pair
    // half-way sends exits only to a side that had its enter.
    auto markEntered = [&](bool sideA) {
      auto it = std::lower_bound(pairs.begin(), pairs.end(), p, PairLess);
      if (it == pairs.end() || !SameKey(*it, p)) return false;
      bool& flag = sideA ? it->enteredA : it->enteredB;
      if (flag) return false;
      flag = true;
      return true;
    };
    if (p.trigger) {
      switch (ev.kind) {
        case ContactEventKind::Enter:
          if (markEntered(true)) ForReceivers(*p.a, [&](Component& c) { c.OnTriggerEnter(*p.b); });
          if (Current(p.a, p.serialA) && Current(p.b, p.serialB) && markEntered(false)) {
            ForReceivers(*p.b, [&](Component& c) { c.OnTriggerEnter(*p.a); });
          }
          break;
        case ContactEventKind::Stay:
          ForReceivers(*p.a, [&](Component& c) {
            if (c.type().callbacks() & kHasTriggerStay) c.OnTriggerStay(*p.b);
          });
          if (Current(p.a, p.serialA) && Current(p.b, p.serialB)) {
            ForReceivers(*p.b, [&](Component& c) {
              if (c.type().callbacks() & kHasTriggerStay) c.OnTriggerStay(*p.a);
            });
          }
          break;
        case ContactEventKind::Exit:
          if (p.enteredA) ForReceivers(*p.a, [&](Component& c) { c.OnTriggerExit(*p.b); });
          if (p.enteredB && Current(p.a, p.serialA) && Current(p.b, p.serialB)) {
            ForReceivers(*p.b, [&](Component& c) { c.OnTriggerExit(*p.a); });
          }
          break;
      }
    } else {
      const Collision forA = MakeCollision(*this, p, true);
      const Collision forB = MakeCollision(*this, p, false);
      if (ev.kind == ContactEventKind::Enter) {
        if (markEntered(true)) ForReceivers(*p.a, [&](Component& c) { c.OnCollisionEnter(forA); });
        if (Current(p.a, p.serialA) && Current(p.b, p.serialB) && markEntered(false)) {
          ForReceivers(*p.b, [&](Component& c) { c.OnCollisionEnter(forB); });
        }
      } else if (ev.kind == ContactEventKind::Exit) {
        if (p.enteredA) ForReceivers(*p.a, [&](Component& c) { c.OnCollisionExit(forA); });
        if (p.enteredB && Current(p.a, p.serialA) && Current(p.b, p.serialB)) {
          ForReceivers(*p.b, [&](Component& c) { c.OnCollisionExit(forB); });
        }
      }
    }
  }
  events.clear();
}

void PhysicsWorld::Impl::DropPairsOf(Collider& gone) {
  // Re-scan after every delivery: a callback may drop or add other pairs.
  for (;;) {
    auto it =
        std::find_if(pairs.begin(), pairs.end(), [&](const ContactPair& p) { return p.a == &gone || p.b == &gone; });
    if (it == pairs.end()) return;
    const ContactPair p = *it;
    pairs.erase(it);
    // Only the side that stays in the world hears about it; the leaving side may be mid tear-down.
    Collider& other = p.a == &gone ? *p.b : *p.a;
    if (!(p.a == &gone ? p.enteredB : p.enteredA)) continue;
    if (p.trigger) {
      ForReceivers(other, [&](Component& c) { c.OnTriggerExit(gone); });
    } else {
      const Collision collision = MakeCollision(*this, p, &other == p.a);
      ForReceivers(other, [&](Component& c) { c.OnCollisionExit(collision); });
    }
  }
}

}  // namespace lb
