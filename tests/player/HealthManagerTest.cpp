// Health: damage, blood overlay, low-health mode, death threshold, healing limits, regeneration.
#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "building/SceneNames.h"
#include "player/CameraBloodEffect.h"
#include "player/HealthManager.h"
#include "player/PlayerController.h"
#include "support/TestEngine.h"

namespace {

// The scene holds the engine and player; hm only points into it and must not be used after the
// scene is gone.
struct Health {
  player_fixture::Scene scene;
  HealthManager* hm = nullptr;
};

Health Make() {
  Health h{player_fixture::MakeScene(), nullptr};
  h.hm = h.scene.player->GetComponent<HealthManager>();
  return h;
}

}  // namespace

// Follows one hit through its hold and fade. With 100 health at the start, 10 damage leaves 90 and
// gives a blood amount of 0.1.
TEST(PlayerHealth, AHitRaisesTheBloodWhichFadesAfterTwoSeconds) {
  auto h = Make();
  h.hm->painStopTime = 0.1f;  // a full fade takes 1 s
  h.hm->maxPainAmount = 0.8f;
  h.hm->ApplyDamage(10);
  EXPECT_FLOAT_EQ(h.hm->Health, 90.0f);
  EXPECT_FLOAT_EQ(h.hm->bloodAmount(), 0.1f);
  auto* overlay = h.scene.engine->FindWithTag(scene_tag::MainCamera)->GetComponent<CameraBloodEffect>();
  // No frame has run since the hit, so ApplyDamage itself hands the amount to the overlay on the
  // camera.
  EXPECT_FLOAT_EQ(overlay->bloodAmount, 0.1f);
  // Just inside the two-second hold, so nothing has faded yet.
  testing_support::StepSeconds(*h.scene.engine, 1.9f);
  EXPECT_FLOAT_EQ(h.hm->bloodAmount(), 0.1f);
  // 3.2 s in total: 2 s of hold, 1 s to fade 0.1 at 0.1 per second, and 0.2 s of slack.
  testing_support::StepSeconds(*h.scene.engine, 1.3f);
  EXPECT_FLOAT_EQ(h.hm->bloodAmount(), 0.0f);
  EXPECT_EQ(h.hm->HealthLabel(), "90");
}

// Entering the low-health mode happens within the hit, before any frame runs; leaving it is
// checked only after frames have passed.
TEST(PlayerHealth, LowHealthMaxesTheBloodAndSlowsThePlayerUntilHealed) {
  auto h = Make();
  h.hm->lowHealthSettings = true;
  h.hm->lowWalkSpeed = 1.5f;
  h.hm->lowRunSpeed = 2.5f;
  h.hm->maxPainAmount = 0.8f;
  // 100 - 85 = 15, so this also checks that the limit itself counts as low.
  h.hm->ApplyDamage(85);  // leaves exactly the low-health limit
  EXPECT_FLOAT_EQ(h.hm->bloodAmount(), 0.8f);
  EXPECT_TRUE(h.hm->lowHealthMode);
  EXPECT_FLOAT_EQ(h.scene.controller->walkSpeed, 1.5f);
  EXPECT_FLOAT_EQ(h.scene.controller->runSpeed, 2.5f);
  // 15 + 20 = 35, clear of the limit, so the walk and run speeds must return to the 4 and 7 they
  // had before the hit.
  h.hm->ApplyHeal(20);
  testing_support::StepFrames(*h.scene.engine, 2);
  EXPECT_FALSE(h.hm->lowHealthMode);
  EXPECT_FLOAT_EQ(h.scene.controller->walkSpeed, 4.0f);
  EXPECT_FLOAT_EQ(h.scene.controller->runSpeed, 7.0f);
}

// Health is written straight to the field, so the per-frame check has to notice the death, not
// ApplyDamage.
TEST(PlayerHealth, DeathIsAtOrBelowPointNine) {
  for (float left : {0.9f, 0.95f}) {
    SCOPED_TRACE(left);
    // Death cannot be undone, so each value needs a fresh scene.
    auto h = Make();
    h.hm->Health = left;  // exact, as a hit would leave it
    testing_support::StepFrames(*h.scene.engine, 2);
    const bool dead = left <= 0.9f;
    EXPECT_EQ(h.hm->isDead, dead);
    EXPECT_EQ(h.scene.controller->controllable, !dead);
    if (dead) {
      // The remaining 0.9 is dropped to zero on death.
      EXPECT_FLOAT_EQ(h.hm->Health, 0.0f);
      // Dead is final: further damage and heals change nothing.
      h.hm->ApplyDamage(5);
      h.hm->ApplyHeal(50);
      EXPECT_FLOAT_EQ(h.hm->Health, 0.0f);
    }
  }
}

TEST(PlayerHealth, HealsClampAtTheMaximumAndAreRefusedThere) {
  auto h = Make();
  h.hm->ApplyHeal(150);
  // ApplyHeal adds the full 150 to the starting 100; the cut to 200 comes with the next frame.
  EXPECT_FLOAT_EQ(h.hm->Health, 250.0f);
  testing_support::StepFrames(*h.scene.engine, 1);
  EXPECT_FLOAT_EQ(h.hm->Health, 200.0f);
  EXPECT_TRUE(h.hm->isMaximum);
  h.hm->ApplyHeal(10);
  // Read without stepping a frame, so 200 shows that the heal was refused, not added and clamped
  // later.
  EXPECT_FLOAT_EQ(h.hm->Health, 200.0f);
}

TEST(PlayerHealth, RegenerationWaitsAfterEachHitAndStopsJustAboveItsLimit) {
  auto h = Make();
  h.hm->regeneration = true;
  h.hm->timeWaitAfterDamage = 1.0f;
  h.hm->regenerationSpeed = 10.0f;
  h.hm->ApplyDamage(30);
  testing_support::StepSeconds(*h.scene.engine, 0.9f);
  EXPECT_FLOAT_EQ(h.hm->Health, 70.0f);
  // Without a restart, 1.8 s would have passed since the first hit by the next check, and healing
  // would have begun.
  h.hm->ApplyDamage(10);  // restarts the wait
  testing_support::StepSeconds(*h.scene.engine, 0.9f);
  EXPECT_FLOAT_EQ(h.hm->Health, 60.0f);
  // The last 0.1 s of the wait, then 40 points at 10 per second, takes 4.1 s; the rest shows that
  // healing stops.
  testing_support::StepSeconds(*h.scene.engine, 6.0f);
  EXPECT_GT(h.hm->Health, 100.0f);
  // Healing ends on the frame that passes 100, so the overshoot is at most one frame's share,
  // 10/60, plus rounding.
  EXPECT_LT(h.hm->Health, 100.0f + 10.0f / 60.0f + 1e-3f);
}

namespace {

// The side a hit is marked on, from where she stood against the view (facing +z, right +x).
TEST(CameraBloodEffect, AHitIsMarkedOnTheSideSheStruckFrom) {
  lb::Engine engine;
  lb::GameObject* view = engine.CreateGameObject("View");
  view->transform().SetPositionAndRotation({0, 1.6f, 0}, lb::Quaternion::identity());
  struct Case {
    lb::Vector3 her;
    HitSide side;
  };
  // The larger horizontal offset decides: x = 2 against z = 0.5 is Right. Height plays no part, so
  // a point straight overhead has no side.
  const Case cases[] = {{{0, 1.6f, 2}, HitSide::Front},
                        {{2, 1.6f, 0.5f}, HitSide::Right},
                        {{-2, 1.2f, -0.5f}, HitSide::Left},
                        {{0.3f, 1.6f, -2}, HitSide::Behind},
                        {{0, 3.0f, 0}, HitSide::None}};
  for (const Case& c : cases) EXPECT_EQ(CameraBloodEffect::SideOf(view->transform(), c.her), c.side);
  // Turned to face +x, she at +z is on his left.
  view->transform().SetRotation(lb::Quaternion::Euler(0, 90, 0));
  // Facing +x, his right is -z, so the same +z point that was in front is now on his left.
  EXPECT_EQ(CameraBloodEffect::SideOf(view->transform(), {0, 1.6f, 2}), HitSide::Left);
}

}  // namespace
