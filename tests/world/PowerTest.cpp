// The building's power and its lamps in the real school: the lever's events, the indicator, the
// stalker's call, switches that refuse in the dark, and the stand-alone flickering lamp.
#include <gtest/gtest.h>

#include "building/AIInteractibleObject.h"
#include "effects/CCTVCameraSystem.h"
#include "interfaces/WorldMessages.h"
#include "platform/animation/Animation.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Light.h"
#include "world/DynamicObject.h"
#include "world/Electricity.h"
#include "world/Lamp.h"
#include "world/LightSwitch.h"
#include "world/WorldFixture.h"

namespace {

using world_fixture::School;

// Lights of another type are left out, so one that stays enabled can't upset the zero expected
// while the power is off.
int LitLights(const lb::Engine& engine) {
  int lit = 0;
  for (const lb::Light* light : engine.FindObjectsOfType<lb::Light>())
    if (light->enabled() && light->lightType == lb::LightType::Point) ++lit;
  return lit;
}

// The same lever call is made twice. The first use must raise the lever and the second lower it,
// and each is followed by a second of stepping because the power changes only once the handle's
// clip has run.
TEST(Power, TheLeverBringsEveryLightBackAndCallsHerAndLoweringItKillsThemAgain) {
  School school;
  ASSERT_TRUE(school.player);
  auto* power = school.engine->FindObjectOfType<Electricity>();
  ASSERT_NE(power, nullptr);
  // She is placed before the lever is touched, 40 m along x from the player, so her counter starts
  // at 0 and the first power-up must bring it to 1.
  world_fixture::StandInStalker* her = school.AddStalker({40.0f, 0.0f, 0.0f});
  const auto switches = school.engine->FindObjectsOfType<LightSwitch>();
  // Without this floor the loops over the switches would pass on an empty or nearly empty list.
  ASSERT_GT(switches.size(), 10u);
  EXPECT_FALSE(power->isPoweredOn);
  EXPECT_EQ(LitLights(*school.engine), 0);
  for (const LightSwitch* s : switches) EXPECT_EQ(s->ElectricityOffHint, Electricity::kRestoreHint);

  DynamicObject* lever = school.Dynamic("PowerSwitch");
  ASSERT_NE(lever, nullptr);
  lever->UseObject(false);
  EXPECT_FALSE(power->isPoweredOn) << "the up event waits for the handle's clip";
  school.Step(1.0f);
  EXPECT_TRUE(power->isPoweredOn);
  EXPECT_EQ(her->powerRestored, 1);
  for (const LightSwitch* s : switches) EXPECT_TRUE(s->isOn) << s->gameObject().name();
  const lb::GameObject* indicator = school.engine->Find(Electricity::kIndicatorName);
  ASSERT_NE(indicator, nullptr);
  const int lit = LitLights(*school.engine);
  EXPECT_GT(lit, 30);
  // The indicator's light sits on its first child, so front() relies on the indicator having at
  // least one child.
  EXPECT_TRUE(indicator->transform().children().front()->gameObject().GetComponent<lb::Light>()->enabled());
  auto* cctv = school.engine->FindObjectOfType<CCTVCameraSystem>();
  ASSERT_NE(cctv, nullptr);
  // Index 1 is read below, so there must be at least two cameras. The assert stops the test before
  // an index that doesn't exist is used.
  ASSERT_GT(cctv->CameraCount(), 1);
  EXPECT_TRUE(cctv->HasSignal(1));

  lever->UseObject(false);
  school.Step(1.0f);
  EXPECT_FALSE(power->isPoweredOn);
  EXPECT_EQ(LitLights(*school.engine), 0) << "switch lamps, hall circuits and the indicator";
  EXPECT_TRUE(cctv->HasSignal(0)) << "camera 0 keeps recording";
  EXPECT_FALSE(cctv->HasSignal(1));
  for (const LightSwitch* s : switches) EXPECT_FALSE(s->isOn);
  // Still 1 from the first use: only power coming back calls her, not power going out.
  EXPECT_EQ(her->powerRestored, 1);

  // In the dark a switch refuses and stays off.
  LightSwitch* a1 = nullptr;
  for (LightSwitch* s : switches)
    if (s->gameObject().name() == "A1 switch") a1 = s;
  // The pointer stays null when no switch bears that name, and it is dereferenced on the next
  // line.
  ASSERT_NE(a1, nullptr);
  a1->gameObject().SendMessage(world_msg::UseObject, false);
  EXPECT_FALSE(a1->isOn);
}

// The lever is never used here, so the school is still dark when the lamp lights up.
TEST(Power, AFlickeringLampLoopsItsFlickerWhileOnAndNeedsNoPower) {
  School school;
  Lamp* lamp = nullptr;
  // There is no break, so with several flickering lamps the last one found is tested.
  for (Lamp* l : school.engine->FindObjectsOfType<Lamp>())
    if (l->LampType == m_lampType::Flickering) lamp = l;
  ASSERT_NE(lamp, nullptr);
  ASSERT_TRUE(lamp->switchLight && lamp->animationObject);
  EXPECT_FALSE(lamp->switchLight->enabled());
  lamp->gameObject().SendMessage(world_msg::UseObject, false);
  EXPECT_TRUE(lamp->isOn);
  EXPECT_TRUE(lamp->switchLight->enabled());
  // Read before any frame is stepped, so this is the brightness before the clip has dimmed it.
  const float full = lamp->switchLight->intensity;
  float lowest = full;
  // 150 frames of 1/60 s make 2.5 s. The intensity is sampled after each frame because a dip may
  // be over within a few of them, and a single reading at the end could miss it.
  for (int frame = 0; frame < 150; ++frame) {
    school.Step(1.0f / 60.0f);
    lowest = std::min(lowest, lamp->switchLight->intensity);
  }
  EXPECT_LT(lowest, full * 0.5f) << "the clip's events dim it";
  EXPECT_TRUE(lamp->animationObject->isPlaying());
  lamp->gameObject().SendMessage(world_msg::UseObject, false);
  EXPECT_FALSE(lamp->switchLight->enabled());
  EXPECT_FALSE(lamp->animationObject->isPlaying());
}

// Furniture and other props must leave every switch usable: from its standing spot, at a
// standing player's eye height, the first thing a ray towards the switch meets is the switch.
TEST(Power, EverySwitchAndTheLeverCanBeReachedFromTheirStandingSpots) {
  School school;
  const auto& physics = school.engine->Get<lb::PhysicsWorld>();
  int checked = 0;
  for (const AIInteractibleObject* ai : school.engine->FindObjectsOfType<AIInteractibleObject>()) {
    // Objects without a standing spot are skipped as well, since the first spot is read below
    // without another check.
    if (ai->interactibleType != AIInteractibleType::Switch || ai->pointsOfInteraction.empty()) continue;
    SCOPED_TRACE(ai->gameObject().name());
    const lb::Vector3 eye = ai->pointsOfInteraction[0]->transform().position() + lb::Vector3{0.0f, 1.6f, 0.0f};
    const lb::Vector3 to = ai->transform().position() - eye;
    lb::RaycastHit hit;
    // The ray is at most 3 m long and ignores trigger volumes, so only solid colliders count as
    // obstacles. It is an assert because the hit is read on the next line and means nothing after
    // a miss.
    ASSERT_TRUE(
        physics.Raycast(eye, to.normalized(), hit, 3.0f, lb::LayerMask::All(), lb::QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.gameObject(), &ai->gameObject()) << "blocked by " << hit.gameObject()->name();
    ++checked;
  }
  // Guards against a filter that matches nothing, which would let the loop pass without casting a
  // ray.
  EXPECT_GT(checked, 10);
}

}  // namespace
