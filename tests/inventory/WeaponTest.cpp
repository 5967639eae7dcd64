/*
 * Exercises the revolver in a real level: reload arithmetic, firing, marks, damage, aiming and
 * allocation-free frames. ArmedPlayer gives the weapon to the inventory, selects it through the
 * console and waits out the draw, and AddTarget puts a box in the line of fire. Shots come from
 * the console or from FirePressed, and their effects are read from the WeaponController, the state
 * dump, the inventory and, for flesh, a DamageProbe. Steps between shots must outlast the weapon's
 * pace, or the next press is ignored.
 */
#include <gtest/gtest.h>

#include <string>

#include "HeldItemsFixture.h"
#include "building/SceneNames.h"
#include "inventory/ItemSwitcher.h"
#include "inventory/WeaponController.h"
#include "inventory/WeaponMessages.h"
#include "inventory/WeaponRig.h"
#include "platform/core/Console.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "support/AllocationCounter.h"

using held_fixture::MakeLevel;
using held_fixture::Step;

// Counts the damage a flesh hit sends up to it.
class DamageProbe : public lb::Component {
  LB_COMPONENT(DamageProbe)

 public:
  static void Reflect(lb::ComponentTypeBuilder<DamageProbe>& b) {
    // Registers the handler by message name, which lets the probe receive damage without the
    // weapon knowing its type.
    b.Message(weapon_msg::ApplyDamage, &DamageProbe::ApplyDamage);
  }
  void ApplyDamage(float points) {
    total += points;
    // Counted apart from the total so that a shot delivered twice shows up as two hits.
    ++hits;
  }
  float total = 0.0f;
  int hits = 0;
};

namespace {

struct Range {
  held_fixture::Level level;
  // Points into the level held beside it, so it must not be used after that level is gone. It
  // stays null until a test looks the component up.
  WeaponController* weapon = nullptr;
};

// The player faces +z; a box 2 m wide and deep and 3 m tall stands `distance` ahead of him.
lb::GameObject* AddTarget(lb::Engine& engine, const char* name, float distance, bool body) {
  lb::GameObject* go = engine.CreateGameObject(name);
  // The distance is measured to the centre, so a target at 4.0 has its near face at 3.0. Half the
  // 3 m height puts its base at y = 0.
  go->transform().SetPosition({0.0f, 1.5f, distance});
  go->AddComponent<lb::BoxCollider>()->SetSize({2.0f, 3.0f, 2.0f});
  // A target without a body cannot be pushed; only the crate test asks for one.
  if (body) go->AddComponent<lb::Rigidbody>()->mass = 12.0f;
  return go;
}

// The revolver carried with `spare` bullets, drawn and ready.
Range ArmedPlayer(int spare) {
  Range r{MakeLevel()};
  r.level.inventory->Give("Revolver");
  if (spare > 0) r.level.inventory->Give("Bullets", spare);
  // The controller is found on the switcher's item before the weapon is selected, so the lookup
  // does not depend on the weapon being out.
  r.weapon = r.level.switcher->ItemAt(kHeldWeapon)->GetComponent<WeaponController>();
  EXPECT_TRUE(r.level.engine->Get<lb::Console>().Execute("select Revolver"));
  Step(r.level, 1.0f);
  return r;
}

TEST(Weapon, ReloadFillsTheMagazineFromWhatIsSpare) {
  struct Case {
    int remaining, perMag, spare, expected;
  };
  const Case cases[] = {
      {2, 20, 5, 7},  // 18 needed, 5 spare: what was left plus every spare bullet
      {0, 6, 12, 6},  // enough spare: full
      {3, 6, 3, 6},   // exactly enough
      {3, 6, 0, 3},   // nothing spare: unchanged
      {6, 6, 10, 6},  // full already
  };
  // Every row follows remaining + min(perMag - remaining, spare): the first gives 2 + min(18, 5) =
  // 7 and the last 6 + min(0, 10) = 6.
  for (const Case& c : cases)
    EXPECT_EQ(WeaponController::ReloadedMagazine(c.remaining, c.perMag, c.spare), c.expected)
        << c.remaining << "/" << c.perMag << " +" << c.spare;
}

TEST(Weapon, ThreeShotsPushACrateMarkItAndReloadTakesTheSpare) {
  Range r = ArmedPlayer(6);
  lb::Engine& engine = *r.level.engine;
  ASSERT_TRUE(r.weapon->selected);
  EXPECT_EQ(r.weapon->currentMode, fireMode::Semi);
  EXPECT_EQ(r.weapon->secondMode, fireMode::None);
  lb::GameObject* crate = AddTarget(engine, "Crate", 4.0f, true);
  // Lets the crate settle before its position is recorded, so that settling is not mistaken for a
  // push.
  Step(r.level, 0.2f);
  const lb::Vector3 before = crate->transform().position();
  lb::Console& console = engine.Get<lb::Console>();
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(console.Execute("fire"));
    // 0.6 s is longer than the revolver's pace, so each of the three commands fires and 6 - 3 = 3
    // bullets are left.
    Step(r.level, 0.6f);
  }
  EXPECT_GT(lb::Vector3::Distance(crate->transform().position(), before), 0.05f);
  EXPECT_EQ(r.weapon->bulletsRemaining, 3);
  EXPECT_EQ(r.weapon->markCount(), 3);
  const lb::Json dump = engine.DumpState()["weapon"];
  EXPECT_EQ(dump["magazine"], 3);
  // Firing draws on the magazine alone; spare bullets change only when a reload completes.
  EXPECT_EQ(dump["spare"], 6);
  EXPECT_EQ(dump["mode"], "Semi");
  EXPECT_EQ(dump["marks"], 3);
  EXPECT_EQ(dump["lastHit"]["object"], "Crate");
  // The crate is not tagged as flesh, so the hit marks and pushes it but reports no damage.
  EXPECT_EQ(dump["lastHit"]["damage"], 0);
  EXPECT_EQ(dump["lastHit"]["pushed"], true);
  // The inventory's revolver shows what is in the cylinder.
  EXPECT_EQ(r.level.inventory->Amount("Revolver"), 3);

  engine.Get<lb::Input>().TapKey(lb::KeyCode::G);  // the "Reload" binding
  Step(r.level, 0.5f);
  EXPECT_TRUE(r.weapon->reloading);
  EXPECT_EQ(r.weapon->bulletsRemaining, 3);  // not before the motion ends
  Step(r.level, 2.0f);
  EXPECT_FALSE(r.weapon->reloading);
  EXPECT_EQ(r.weapon->bulletsRemaining, 6);
  // Three bullets were missing, so three of the six spare ones moved into the cylinder.
  EXPECT_EQ(r.level.inventory->Amount("Bullets"), 3);
}

TEST(Weapon, NothingFiresWhileDrawingOrWhenEmptyAndShotsArePaced) {
  Range r{MakeLevel()};
  r.level.inventory->Give("Revolver");
  r.weapon = r.level.switcher->ItemAt(kHeldWeapon)->GetComponent<WeaponController>();
  lb::Console& console = r.level.engine->Get<lb::Console>();
  ASSERT_TRUE(console.Execute("select Revolver"));
  Step(r.level, 0.1f);
  r.weapon->FirePressed();  // mid-draw
  EXPECT_EQ(r.weapon->shotsFired(), 0);
  Step(r.level, 1.0f);
  // Two presses inside the revolver's pace fire once.
  r.weapon->FirePressed();
  r.weapon->FirePressed();
  EXPECT_EQ(r.weapon->shotsFired(), 1);
  // Presses 0.5 s apart are slow enough to fire. One shot is already gone, so five of these eight
  // fire and three find the cylinder empty.
  for (int i = 0; i < 8; ++i) {
    Step(r.level, 0.5f);
    r.weapon->FirePressed();
  }
  EXPECT_EQ(r.weapon->shotsFired(), 6);  // the cylinder holds six; the rest click
  EXPECT_EQ(r.weapon->bulletsRemaining, 0);
  // With no spare bullets a reload changes nothing.
  r.weapon->StartReload();
  // The same 2.5 s completes a reload in the crate test, so the result is not just a motion still
  // running.
  Step(r.level, 2.5f);
  EXPECT_EQ(r.weapon->bulletsRemaining, 0);
}

TEST(Weapon, FleshHitsHurtOncePerShotAndUnknownSurfacesGetOneDefaultMark) {
  Range r = ArmedPlayer(0);
  lb::Engine& engine = *r.level.engine;
  lb::GameObject* body = engine.CreateGameObject("Body");
  // The probe sits on the parent and the collider on the child, so any damage counted here must
  // have travelled up from the limb.
  auto* probe = body->AddComponent<DamageProbe>();
  lb::GameObject* limb = AddTarget(engine, "Limb", 3.0f, false);
  limb->transform().SetParent(&body->transform(), true);
  limb->SetTag(scene_tag::Flesh);
  Step(r.level, 0.1f);
  r.weapon->FirePressed();
  // Also lets the weapon's pace run out, so that the second shot below is not dropped.
  Step(r.level, 0.6f);
  EXPECT_EQ(probe->hits, 1);
  EXPECT_FLOAT_EQ(probe->total, static_cast<float>(weapon_rig::kDamage));
  EXPECT_EQ(r.weapon->lastHit().surface, scene_tag::Flesh);
  EXPECT_EQ(r.weapon->markCount(), 1);  // the wound

  // Takes the limb away with its parent; otherwise it would stand at the same distance as the
  // wall.
  body->SetActive(false);
  lb::GameObject* wall = AddTarget(engine, "Wall", 3.0f, false);
  wall->SetTag(scene_tag::Floor);  // no mark is authored for it
  Step(r.level, 0.1f);
  r.weapon->FirePressed();
  // Read with no Step after the press, so the hit is resolved within the call. The wound still
  // counts, and the wall adds one mark.
  EXPECT_EQ(r.weapon->markCount(), 2);
  EXPECT_EQ(r.weapon->lastHit().object, "Wall");
  EXPECT_EQ(r.weapon->lastHit().damage, 0);
  EXPECT_EQ(probe->hits, 1);
}

TEST(Weapon, AimingNarrowsTheViewAndConsoleRefusesWithNoWeaponOut) {
  Range r{MakeLevel()};
  lb::Console& console = r.level.engine->Get<lb::Console>();
  {
    lb::LogCapture log;
    EXPECT_FALSE(console.Execute("fire"));
    EXPECT_FALSE(console.Execute("select Revolver"));  // not carried
  }
  r.level.inventory->Give("Revolver");
  ASSERT_TRUE(console.Execute("select Revolver"));
  Step(r.level, 1.0f);
  lb::Camera* camera = lb::Camera::main(*r.level.engine);
  // Taken once the draw is over and before the button goes down, as the baseline for both later
  // comparisons.
  const float hip = camera->fieldOfView;
  // The key state is held rather than tapped because aiming lasts only while the button is down.
  r.level.engine->Get<lb::Input>().SetKeyState(lb::KeyCode::Mouse1, true);
  Step(r.level, 1.5f);
  r.weapon = r.level.switcher->ItemAt(kHeldWeapon)->GetComponent<WeaponController>();
  EXPECT_TRUE(r.weapon->aiming);
  EXPECT_LT(camera->fieldOfView, hip - 10.0f);
  EXPECT_EQ(r.level.engine->DumpState()["weapon"]["aiming"], true);
  r.level.engine->Get<lb::Input>().SetKeyState(lb::KeyCode::Mouse1, false);
  Step(r.level, 1.5f);
  EXPECT_FALSE(r.weapon->aiming);
  EXPECT_NEAR(camera->fieldOfView, hip, 1.0f);
}

TEST(Weapon, ReadyFramesDoNotAllocate) {
  Range r = ArmedPlayer(6);
  // A further second with the weapon ready, so that leftovers of the draw fall outside the count.
  Step(r.level, 1.0f);
  testing_support::AllocationCounter::Start();
  Step(r.level, 1.0f);
  EXPECT_EQ(testing_support::AllocationCounter::Stop(), 0);
}

}  // namespace
