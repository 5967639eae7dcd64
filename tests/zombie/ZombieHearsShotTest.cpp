// A shot carries: the janitor comes to where it was fired from when it is within his hearing and
// he thinks enough to care; a dead one, a dull one and a far one stay where they are.
#include <gtest/gtest.h>

#include "inventory/WeaponMessages.h"
#include "platform/core/Console.h"
#include "platform/core/Transform.h"
#include "stalker/StalkerSchoolScene.h"
#include "zombie/ZombieBehaviour.h"

namespace {

constexpr float kBasementFloor = -9.0f;

struct Basement : stalker_test::School {
  ZombieBehaviour* z = nullptr;
  Basement() {
    z = engine->FindObjectOfType<ZombieBehaviour>();
    if (she) she->gameObject().SendMessage(stalker_msg::SetStalkerActive, false);
  }
  float Flat(const lb::Vector3& a, const lb::Vector3& b) const {
    return lb::Vector3::Distance({a.x, 0.0f, a.z}, {b.x, 0.0f, b.z});
  }
};

TEST(ZombieHearsShot, WithinHisHearingAThinkingZombieGoesToTheShot) {
  struct Case {
    const char* what;
    int intelligence;
    bool upstairs;  // fired by the player's start, far above the basement
    bool dead;
    bool heard;
  };
  const Case cases[] = {
      {"heard", 2, false, false, true},         // at the foot of the ladder
      {"dull", 1, false, false, false},         // he reacts to hurts only
      {"dead", 2, false, true, false},          // a rag doll hears nothing
      {"out of range", 2, true, false, false},  // beyond attractionDistance
  };
  for (const Case& c : cases) {
    Basement b;
    ASSERT_TRUE(b.ready() && b.z);
    b.z->intelligence = c.intelligence;
    b.z->seeDistance = 0.0f;  // the test is about his ears
    b.Step(0.5f);
    if (c.dead) {
      ASSERT_TRUE(b.engine->Get<lb::Console>().Execute("zombie kill"));
      b.Step(0.2f);
    }
    const lb::Vector3 here = b.z->transform().position();
    const lb::Vector3 shot = c.upstairs ? b.player->transform().position() : lb::Vector3{57.5f, kBasementFloor, 5.5f};
    if (c.upstairs) {
      ASSERT_GT(lb::Vector3::Distance(here, shot), b.z->attractionDistance) << c.what;
    }
    b.z->gameObject().SendMessage(weapon_msg::HeardShot, shot);
    b.Step(0.1f);
    EXPECT_EQ(b.z->isAttracted, c.heard) << c.what;
    if (!c.heard) continue;
    const float before = b.Flat(b.z->transform().position(), shot);
    ASSERT_GT(before, ZombieBehaviour::kRunFromNoise) << c.what;  // far enough that he runs
    b.Step(4.0f);
    EXPECT_LT(b.Flat(b.z->transform().position(), shot), before - 1.0f) << c.what;
  }
}

// The whole way: the revolver fired at the foot of the ladder, his back to it, brings him over.
TEST(ZombieHearsShot, TheRevolverFiredInTheBasementBringsHim) {
  Basement b;
  ASSERT_TRUE(b.ready() && b.z);
  b.z->seeDistance = 0.0f;
  lb::Console& console = b.engine->Get<lb::Console>();
  ASSERT_TRUE(console.Execute("give Revolver"));
  ASSERT_TRUE(console.Execute("select Revolver"));
  b.PlacePlayer({57.5f, kBasementFloor, 5.5f}, 90.0f);
  b.Step(1.0f);
  ASSERT_FALSE(b.z->isAttracted);
  const float before = b.Flat(b.z->transform().position(), b.player->transform().position());
  ASSERT_LT(before, b.z->attractionDistance);
  ASSERT_TRUE(console.Execute("fire"));
  b.Step(0.1f);
  EXPECT_TRUE(b.z->isAttracted);
  EXPECT_EQ(b.engine->DumpState()["zombies"][0]["attracted"], true);
  b.Step(4.0f);
  EXPECT_LT(b.Flat(b.z->transform().position(), b.player->transform().position()), before - 1.0f);
}

}  // namespace
