// The janitor in the basement of the real school: sight, chase and claw, hits on his limbs, the
// fall into a rag doll that comes to rest, his save map and his console.
#include <gtest/gtest.h>

#include <string>

#include "inventory/WeaponMessages.h"
#include "platform/core/Console.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "saves/SaveObject.h"
#include "stalker/StalkerSchoolScene.h"
#include "zombie/NPCHealth.h"
#include "zombie/ZombieBehaviour.h"

namespace {

constexpr float kBasementFloor = -9.0f;

struct Basement : stalker_test::School {
  ZombieBehaviour* z = nullptr;
  Basement() {
    z = engine->FindObjectOfType<ZombieBehaviour>();
    if (she) she->gameObject().SendMessage(stalker_msg::SetStalkerActive, false);
  }
  // A shot's worth of damage on one of his limbs, as a weapon's flesh hit sends it.
  void Shoot(const char* limb, float damage) {
    for (const auto& body : z->npcHealth->RigidbodyCache)
      if (body && body->gameObject().name() == limb)
        body->gameObject().SendMessageUpwards(weapon_msg::ApplyDamage, damage);
  }
};

TEST(ZombieBasement, HeSeesAPlayerComingDownChasesAndClawsHim) {
  Basement b;
  ASSERT_TRUE(b.ready() && b.z);
  EXPECT_EQ(b.z->gameObject().name(), "Janitor");
  b.Step(1.0f);
  EXPECT_FALSE(b.z->playerChased);
  // At the foot of the ladder, in front of him.
  b.PlacePlayer({57.5f, kBasementFloor, 5.5f}, 270.0f);
  const float health = b.player->GetHealth();
  ASSERT_TRUE(b.StepUntil(3.0f, [&] { return b.z->playerChased; }));
  EXPECT_TRUE(b.StepUntil(6.0f, [&] { return b.z->animState == npcStates::Attack; }));
  EXPECT_TRUE(b.StepUntil(4.0f, [&] { return b.z->claws >= 2; }));
  EXPECT_LE(b.player->GetHealth(), health - 2.0f * ZombieBehaviour::kClawDamage);
}

TEST(ZombieBasement, ThreeBodyShotsDropHimIntoARagdollThatRestsOnTheFloor) {
  Basement b;
  ASSERT_TRUE(b.ready() && b.z);
  b.Step(0.5f);
  const lb::Json before = b.engine->DumpState()["zombies"][0];
  EXPECT_EQ(before["health"], 100);
  EXPECT_EQ(before["isDead"], false);
  for (const char* limb : {"Chest", "Hips"}) {
    b.Shoot(limb, 40.0f);
    b.Step(0.4f);
  }
  EXPECT_EQ(b.z->npcHealth->Health, 20);
  EXPECT_FALSE(b.z->isDead);
  EXPECT_EQ(b.z->npcHealth->hitsTaken, 2);  // once per hit, whichever limb
  b.Shoot("LeftThigh", 40.0f);
  b.Step(0.1f);
  EXPECT_TRUE(b.z->isDead);
  EXPECT_EQ(b.z->npcHealth->Health, 0);
  b.Shoot("Chest", 40.0f);  // a dead body takes no more
  EXPECT_EQ(b.z->npcHealth->hitsTaken, 3);
  ASSERT_TRUE(b.StepUntil(3.0f, [&] { return b.z->npcHealth->RagdollAsleep(); }));
  const lb::Vector3 hips = b.z->npcHealth->Hips->position();
  b.Step(0.1f);  // at rest, the heap lies frozen as plain colliders
  ASSERT_EQ(b.z->npcHealth->LimbCache.size(), 11u);
  for (const auto& limb : b.z->npcHealth->LimbCache) {
    ASSERT_TRUE(limb);
    EXPECT_EQ(limb->gameObject().GetComponent<lb::Rigidbody>(), nullptr) << limb->gameObject().name();
    EXPECT_LT(lb::Vector3::Distance(limb->position(), hips), 2.0f) << limb->gameObject().name();
    EXPECT_GT(limb->position().y, kBasementFloor - 0.02f) << limb->gameObject().name();
  }
  const lb::Json after = b.engine->DumpState()["zombies"][0];
  EXPECT_EQ(after["state"], "Dead");
  EXPECT_EQ(after["ragdoll"]["asleep"], true);
}

TEST(ZombieBasement, OnlyAThinkingZombieTurnsOnWhatHurtIt) {
  for (int intelligence : {0, 1}) {
    Basement b;
    ASSERT_TRUE(b.ready() && b.z);
    b.z->intelligence = intelligence;
    b.Step(0.5f);
    b.Shoot("Chest", 10.0f);
    b.Step(0.2f);
    EXPECT_EQ(b.z->isAttracted, intelligence > 0) << intelligence;
    EXPECT_EQ(b.z->npcHealth->damageTaken, intelligence == 0) << intelligence;
  }
}

TEST(ZombieBasement, JustOutsideHisViewAtThreeMetresHeTracksHimOnlyOnceChasing) {
  Basement b;
  ASSERT_TRUE(b.ready() && b.z);
  b.z->intelligence = 0;
  b.z->transform().SetPosition({52.0f, kBasementFloor, 2.5f});
  b.z->transform().SetRotation(lb::Quaternion::Euler(0.0f, 90.0f, 0.0f));  // facing +x
  b.z->StateMachine(false);  // held still: the test looks through his eyes only
  b.z->isDead = false;
  // 3 m away, 70 degrees off his nose (his field of view is 110 degrees).
  const float a = 70.0f * 0.0174533f;
  b.PlacePlayer({52.0f + 3.0f * std::cos(a), kBasementFloor, 2.5f + 3.0f * std::sin(a)}, 0.0f);
  b.Step(0.1f);
  b.z->playerChased = false;
  EXPECT_FALSE(b.z->SearchForPlayer());
  b.z->playerChased = true;
  EXPECT_TRUE(b.z->SearchForPlayer());
  b.z->chaseDistance = 2.0f;
  EXPECT_FALSE(b.z->SearchForPlayer());
}

TEST(ZombieBasement, HisSaveMapRestoresHimAndADeadOneIsRemoved) {
  Basement b;
  ASSERT_TRUE(b.ready() && b.z);
  b.Step(0.5f);
  b.Shoot("Chest", 30.0f);
  b.Step(0.1f);
  const lb::Json saved = b.z->GetNPCData();
  for (const char* key : {"position", "patrolPointPos", "lastSeenPos", "rotation", "isDead", "npcHealth", "isAttracted",
                          "path", "patrolPending", "patrol", "playerChased", "turn"})
    EXPECT_TRUE(saved.contains(key)) << key;
  EXPECT_EQ(saved.size(), 12u);
  EXPECT_EQ(saved["npcHealth"], 70);

  lb::Json moved = saved;
  moved["position"] = {{"x", 54.0}, {"y", kBasementFloor}, {"z", 4.0}};
  moved["rotation"] = 180.0;
  moved["npcHealth"] = 40;
  moved["path"] = 2;
  moved["isAttracted"] = false;
  b.z->SetNPCData(moved);
  EXPECT_NEAR(b.z->transform().position().x, 54.0f, 1e-3f);
  EXPECT_NEAR(b.z->transform().eulerAngles().y, 180.0f, 0.5f);
  EXPECT_EQ(b.z->npcHealth->Health, 40);
  EXPECT_EQ(b.z->waypoint, 2);
  moved["path"] = 99;  // a route index past the end goes back to the start
  b.z->SetNPCData(moved);
  EXPECT_EQ(b.z->waypoint, 0);
  b.z->SetNPCData(lb::Json("garbage"));  // ignored
  EXPECT_EQ(b.z->npcHealth->Health, 40);

  // A full save keeps him under his name, through the save object's NPC kind.
  auto* save = b.z->gameObject().GetComponent<SaveObject>();
  ASSERT_TRUE(save);
  lb::Json document = lb::Json::object();
  ASSERT_TRUE(save->GetObjectData(document));
  ASSERT_TRUE(document.contains("Janitor"));
  EXPECT_EQ(document["Janitor"]["NPCData"]["npcHealth"], 40);
  document["Janitor"]["NPCData"]["npcHealth"] = 25;
  save->SetObjectData(document["Janitor"]);
  EXPECT_EQ(b.z->npcHealth->Health, 25);

  moved["isDead"] = true;
  b.z->SetNPCData(moved);
  b.Step(0.1f);
  EXPECT_EQ(b.engine->FindObjectOfType<ZombieBehaviour>(), nullptr);
}

TEST(ZombieBasement, ConsoleMovesStatesAndKillsHim) {
  Basement b;
  ASSERT_TRUE(b.ready() && b.z);
  lb::Console& console = b.engine->Get<lb::Console>();
  EXPECT_TRUE(console.Execute("zombie setpos 53 -9 6"));
  b.Step(0.1f);
  EXPECT_NEAR(b.z->transform().position().z, 6.0f, 0.2f);
  EXPECT_TRUE(console.Execute("zombie state chase"));
  EXPECT_TRUE(b.z->playerChased);
  {
    lb::LogCapture quiet;
    EXPECT_FALSE(console.Execute("zombie state dance"));
    EXPECT_FALSE(console.Execute("zombie 7 kill"));
  }
  EXPECT_TRUE(console.Execute("zombie kill"));
  b.Step(0.5f);
  const lb::Json dump = b.engine->DumpState()["zombies"];
  ASSERT_EQ(dump.size(), 1u);
  EXPECT_EQ(dump[0]["isDead"], true);
  EXPECT_EQ(dump[0]["health"], 0);
  EXPECT_TRUE(dump[0]["ragdoll"].is_object());
}

}  // namespace
