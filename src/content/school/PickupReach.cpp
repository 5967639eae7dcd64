/*
 * Finds pickups the player could not aim at, by trying standing points around each one with
 * physics queries. Start hands its own object to Unreachable, which filters the scene's pickups
 * and asks Reachable about the rest; Reachable returns at the first standing point that works. The
 * scene is only queried, never changed, so whatever can block or hold a pickup must be in place
 * before the check runs.
 */
#include "content/school/PickupReach.h"

#include <cmath>
#include <cstdio>

#include "building/SceneNames.h"
#include "inventory/InventoryItem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "world/DynamicObject.h"

namespace content {
namespace {

// Counts `root` itself as under `root`, as the walk up starts at the object's own transform.
bool Under(const lb::GameObject& go, const lb::GameObject& root) {
  for (const lb::Transform* t = &go.transform(); t; t = t->parent())
    if (t == &root.transform()) return true;
  return false;
}

// The point of the pickup the ray aims at: the middle of its collider.
lb::Vector3 AimPoint(lb::Engine& engine, const lb::GameObject& pickup) {
  // A pickup model has its origin at its base, where a ray could graze the surface it lies on, so
  // the middle of the bounds is preferred; without a collider the position has to do.
  if (const auto* collider = pickup.GetComponent<lb::Collider>()) {
    const lb::Bounds b = engine.Get<lb::PhysicsWorld>().ColliderBounds(*collider);
    return b.center;
  }
  return pickup.transform().position();
}

}  // namespace

void PickupReach::Reflect(lb::ComponentTypeBuilder<PickupReach>&) {}

bool PickupReach::Reachable(lb::Engine& engine, const lb::GameObject& pickup) {
  lb::PhysicsWorld& physics = engine.Get<lb::PhysicsWorld>();
  const lb::Vector3 aim = AimPoint(engine, pickup);
  constexpr int kAngles = 24;
  // Even the widest ring reaches a pickup on the floor: an eye 1.9 m up and 1.7 m away is about
  // 2.55 m from it, just under kReach.
  for (float radius : {0.7f, 1.2f, 1.7f}) {
    for (int i = 0; i < kAngles; ++i) {
      const float a = static_cast<float>(i) * (360.0f / kAngles) * lb::Mathf::Deg2Rad;
      const lb::Vector3 over{aim.x + std::cos(a) * radius, aim.y + 1.5f, aim.z + std::sin(a) * radius};
      // The floor under the spot, within 3 m below the pickup's height.
      lb::RaycastHit floor;
      if (!physics.Raycast(over, lb::Vector3::down(), floor, 4.5f, lb::LayerMask::All(),
                           lb::QueryTriggerInteraction::Ignore))
        continue;
      // The lower sphere's centre is 0.45 m up with a radius of 0.4 m, so it ends 5 cm above the
      // floor; without that gap the floor itself would count as an obstacle.
      const lb::Vector3 feet = floor.point;
      // Room for the capsule: two spheres clear of everything solid.
      if (physics.CheckSphere(feet + lb::Vector3(0, kCapsuleRadius + 0.05f, 0), kCapsuleRadius, lb::LayerMask::All(),
                              lb::QueryTriggerInteraction::Ignore) ||
          physics.CheckSphere(feet + lb::Vector3(0, 1.6f, 0), kCapsuleRadius, lb::LayerMask::All(),
                              lb::QueryTriggerInteraction::Ignore))
        continue;
      const lb::Vector3 eye = feet + lb::Vector3(0, kEyeHeight, 0);
      const lb::Vector3 toward = aim - eye;
      if (toward.magnitude() > kReach) continue;
      lb::RaycastHit hit;
      if (physics.Raycast(eye, toward.normalized(), hit, kReach, lb::LayerMask::All(),
                          lb::QueryTriggerInteraction::Ignore) &&
          hit.gameObject() == &pickup)
        return true;
    }
  }
  return false;
}

std::vector<std::string> PickupReach::Unreachable(lb::Engine& engine, const lb::GameObject& root) {
  std::vector<std::string> out;
  for (const InventoryItem* item : engine.FindObjectsOfType<InventoryItem>()) {
    const lb::GameObject& go = item->gameObject();
    // A pickup in a drawer is reached once the drawer is pulled out.
    const lb::Transform* holder = go.transform().parent();
    if (holder && holder->gameObject().GetComponent<DynamicObject>()) continue;
    // Reachable comes last because it may cast dozens of rays.
    if (!Under(go, root) || Reachable(engine, go)) continue;
    const lb::Vector3 p = go.transform().position();
    char at[64];
    std::snprintf(at, sizeof at, " at %.2f %.2f %.2f", static_cast<double>(p.x), static_cast<double>(p.y),
                  static_cast<double>(p.z));
    out.push_back(go.name() + at);
  }
  return out;
}

void PickupReach::Start() {
  const std::vector<std::string> lost = Unreachable(engine(), gameObject());
  if (lost.empty()) return;
  std::string list;
  for (const std::string& s : lost) list += (list.empty() ? "" : "; ") + s;
  lb::Log::Error("Pickups out of reach of the interaction ray from any standing point: " + list);
}

}  // namespace content
