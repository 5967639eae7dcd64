/*
 * Puts the zombies in the state dump and adds a console command that moves, kills or redirects one
 * of them. Both look the zombies up afresh at each call, so nothing here holds on to one that has
 * gone. For a command, Pick chooses the zombie and says where the verb starts, and Command carries
 * it out, returning an empty string or a message to show.
 */
#include "zombie/ZombieConsole.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Console.h"
#include "platform/core/Engine.h"
#include "platform/core/JsonValues.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"
#include "zombie/NPCHealth.h"
#include "zombie/ZombieBehaviour.h"

namespace {

lb::Json RagdollState(const NPCHealth& health) {
  // The dump shows null until the rag doll is on. After that the distances are taken between bone
  // pivots, not between the surfaces of the limbs.
  if (!health.ragdoll || !health.Hips) return nullptr;
  const lb::Vector3 hips = health.Hips->position();
  // The lowest height starts at the hips' own, so with no limbs cached the report gives the hips'
  // height and a farthest distance of 0.
  float farthest = 0.0f, lowest = hips.y;
  for (const auto& limb : health.LimbCache) {
    if (!limb) continue;
    const lb::Vector3 at = limb->position();
    farthest = std::max(farthest, lb::Vector3::Distance(at, hips));
    lowest = std::min(lowest, at.y);
  }
  return {{"asleep", health.RagdollAsleep()},
          {"hips", lb::ToJson(hips)},
          {"farthestLimb", farthest},
          {"lowestLimbY", lowest}};
}

lb::Json ZombieState(const ZombieBehaviour& z) {
  const NPCHealth* health = z.npcHealth.get();
  lb::Json j = lb::Json::object();
  j["name"] = z.gameObject().name();
  j["state"] = z.StateName();
  j["position"] = lb::ToJson(z.transform().position());
  j["health"] = health ? health->Health : 0;
  j["isDead"] = z.isDead;
  j["attracted"] = z.isAttracted;
  j["chasing"] = z.playerChased;
  j["path"] = z.waypoint;
  j["claws"] = z.claws;
  j["stepMicros"] = z.stepMicros;
  j["hits"] = health ? health->hitsTaken : 0;
  j["ragdoll"] = health ? RagdollState(*health) : lb::Json(nullptr);
  return j;
}

// The zombie a command names: "zombie 1 kill" the second, "zombie kill" the first one alive.
ZombieBehaviour* Pick(lb::Engine& engine, const lb::Console::Words& args, std::size_t& next) {
  std::vector<ZombieBehaviour*> all = engine.FindObjectsOfType<ZombieBehaviour>();
  next = 0;
  float index = 0.0f;
  // A leading number moves the verb along by one: "zombie 1 kill" sets next to 1, "zombie kill"
  // leaves it at 0. A fraction is cut, so 1.9 means index 1, and an index out of range gives null
  // instead of falling back to another zombie.
  if (!args.empty() && lb::Console::ParseNumber(args[0], index)) {
    next = 1;
    const int i = static_cast<int>(index);
    return i >= 0 && i < static_cast<int>(all.size()) ? all[static_cast<std::size_t>(i)] : nullptr;
  }
  for (ZombieBehaviour* z : all)
    if (!z->isDead) return z;
  // With all of them dead the first one is returned, so setpos still has something to move.
  return all.empty() ? nullptr : all.front();
}

std::string Command(lb::Engine& engine, const lb::Console::Words& args) {
  std::size_t at = 0;
  ZombieBehaviour* z = Pick(engine, args, at);
  if (!z) return "no such zombie";
  const std::string verb = at < args.size() ? args[at] : "";
  if (verb == "kill") {
    // Deals all the health that is left, and at least 1, so the call never passes zero or a
    // negative amount.
    if (NPCHealth* h = z->npcHealth.get()) h->Damage(std::max(h->Health, 1));
    return "";
  }
  // The count is exact: "zombie 1 setpos 2 0 3" has at = 1 and five words. Too few or too many
  // fall through to the general usage line.
  if (verb == "setpos" && args.size() == at + 4) {
    float x = 0, y = 0, w = 0;
    if (!lb::Console::ParseNumber(args[at + 1], x) || !lb::Console::ParseNumber(args[at + 2], y) ||
        !lb::Console::ParseNumber(args[at + 3], w))
      return "usage: zombie setpos X Y Z";
    z->transform().SetPosition({x, y, w});
    // The agent is warped to the same point as the transform, so that navigation and body agree on
    // where the zombie stands.
    if (lb::NavMeshAgent* agent = z->_agent.get()) agent->Warp({x, y, w});
    return "";
  }
  if (verb == "state" && args.size() == at + 2) {
    if (z->ForceState(args[at + 1])) return "";
    return "unknown zombie state \"" + args[at + 1] + "\" (patrol, walk, chase, attracted)";
  }
  return "usage: zombie [N] setpos X Y Z | state patrol|walk|chase|attracted | kill";
}

}  // namespace

void RegisterZombieConsole(lb::Engine& engine) {
  // The reporter and the command below both capture the engine by reference, so they must not be
  // called after it is destroyed.
  engine.SetStateReporter("zombies", [&engine] {
    lb::Json list = lb::Json::array();
    for (const ZombieBehaviour* z : engine.FindObjectsOfType<ZombieBehaviour>()) list.push_back(ZombieState(*z));
    return list;
  });
  engine.Get<lb::Console>().Register(
      "zombie", "zombie [N] setpos X Y Z | state patrol|walk|chase|attracted | kill: works a zombie",
      [&engine](const lb::Console::Words& args) { return Command(engine, args); });
}
