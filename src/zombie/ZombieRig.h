#pragma once
// Builds a zombie: the school's old janitor, dead a while — stooped, grey-green skin, stained
// blue overalls, a cap, a key ring on the belt, one boot dragging. The root (tag "Zombie", feet at
// its origin, +z forward) carries ZombieBehaviour, NPCHealth, NPCLookAt, the navigation agent, a
// walking capsule on the "Ignore Raycast" layer (shots pass through it to the limbs), a voice and
// the clip player. Under it the named skeleton: Hips → Spine → Chest → Neck → Head, the arms
// (LeftUpperArm → LeftForearm, ...) under Chest and the legs (LeftThigh → LeftShin, ...) under
// Hips. Every limb has its collider and a kinematic body (the rag doll's, off while it walks) and,
// except the hips, a hinge to its parent limb, switched on with the rag doll.
#include <string>
#include <vector>

#include "platform/core/Vector3.h"

namespace lb {
class Engine;
class GameObject;
}  // namespace lb
class ZombieBehaviour;

namespace zombie_rig {

struct ZombieSpec {
  std::string name = "Zombie";
  lb::Vector3 feet;
  float yaw = 0.0f;
  int health = 100;
  int intelligence = 2;
  std::vector<lb::Vector3> route;  // its waypoints, walked in order
};

// The zombie's root; its route is a child object "Route" of `parent` (when given).
ZombieBehaviour* CreateZombie(lb::Engine& engine, const ZombieSpec& spec, lb::GameObject* parent);

}  // namespace zombie_rig
