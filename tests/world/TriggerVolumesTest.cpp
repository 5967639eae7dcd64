// The trigger volumes with the real player rig on a small floor: the water slows and wets the
// player, the exit volume ends the game only once the exit door is unlocked, the one-shot and
// repeating volumes fire as often as their mode says, and the ambience zone waits for a fade-in.
#include <gtest/gtest.h>

#include "bindings/BindingNames.h"
#include "building/DynamicObjectInterface.h"
#include "building/SceneNames.h"
#include "effects/AudioZoneTrigger.h"
#include "effects/EndGameTrigger.h"
#include "effects/TriggerEvent.h"
#include "effects/TriggerSound.h"
#include "effects/WaterTrigger.h"
#include "effects/WorldEffectsMessages.h"
#include "game/Drevn_GameManager.h"
#include "game/GameManagerRig.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "player/Footsteps.h"
#include "player/PlayerController.h"
#include "player/PlayerRig.h"
#include "support/TestEngine.h"
#include "support/game/FirstStart.h"

namespace {

// Supplies the useType that the exit volume's test sets to Locked or Normal, without the content
// of a real door.
class StandInExitDoor : public DynamicObjectInterface {
  LB_COMPONENT(StandInExitDoor)
};

// Counts the scene-event calls a TriggerEvent sends it.
class EventCounter : public lb::Component {
  LB_COMPONENT(EventCounter)

 public:
  static void Reflect(lb::ComponentTypeBuilder<EventCounter>& b) {
    // The test names its event by the string "PlayAnimation", which must match the message bound
    // here, or the count stays at 0.
    b.Message(world_effects_msg::PlayAnimation, &EventCounter::Count);
  }
  void Count() { ++calls; }
  int calls = 0;
};

// `center` is the middle of the box, not its base: the ground at y -0.5 with height 1 has its top
// at exactly 0. Solid boxes get the Floor tag, triggers stay Untagged.
lb::GameObject* Box(lb::Engine& engine, const std::string& name, const lb::Vector3& center, const lb::Vector3& size,
                    bool trigger) {
  lb::GameObject* g = engine.CreateGameObject(name);
  g->SetTag(trigger ? scene_tag::Untagged : scene_tag::Floor);
  g->transform().SetPosition(center);
  auto* box = g->AddComponent<lb::BoxCollider>();
  box->SetSize(size);
  box->SetIsTrigger(trigger);
  return g;
}

// The engine owns the objects, and the raw pointers are valid only as long as it lives. Each Scene
// has its own engine, so nothing carries over from one test to the next.
struct Scene {
  std::unique_ptr<lb::Engine> engine = testing_support::MakeGameEngine();
  lb::GameObject* player = nullptr;
  PlayerController* controller = nullptr;

  explicit Scene(bool withGameManager = false) {
    // One scene build, as a level's: the manager's parts wake once everything is there.
    engine->BeginSceneBuild();
    Box(*engine, "Ground", {0, -0.5f, 0}, {200, 1, 200}, false);
    player = CreatePlayerRig(*engine, {0, 0, 0}, 0.0f);
    // With the manager absent, the test helper provides the settings store for the player's
    // bindings instead.
    if (withGameManager)
      CreateGameManagerObject(*engine);
    else
      testing_support::GiveBindingsASettingsStore(*player);
    engine->EndSceneBuild();
    controller = player->GetComponent<PlayerController>();
    // The player gets 30 frames to settle on the ground before control is switched on, so a
    // measured walk starts from rest.
    testing_support::StepFrames(*engine, 30);
    controller->controllable = true;
  }
  // Walks forward (+z) for `seconds`; returns the metres covered.
  float Walk(float seconds) {
    // Only z is compared, so sideways drift and height don't count. Over one second the metres
    // returned equal the average speed in metres per second.
    const float z0 = player->transform().position().z;
    auto& input = engine->Get<lb::Input>();
    input.SetAxis(input_axis::Vertical, 1.0f);
    testing_support::StepSeconds(*engine, seconds);
    // The axis keeps its value until it is set again, so without this reset the player would walk
    // on through later steps.
    input.SetAxis(input_axis::Vertical, 0.0f);
    return player->transform().position().z - z0;
  }
  // `feet` is the ground point, and the transform is placed 1 m above it. The character controller
  // is disabled while the position is written, so the jump isn't treated as a walk through what
  // lies between. The three frames at the end let volumes notice the entry or exit, and callers
  // check the result straight after.
  void Teleport(const lb::Vector3& feet) {
    controller->controller->SetEnabled(false);
    player->transform().SetPosition(feet + lb::Vector3::up());
    controller->controller->SetEnabled(true);
    testing_support::StepFrames(*engine, 3);
  }
};

TEST(TriggerVolumes, WaterSlowsThePlayerToWadingSpeedUntilTheyLeaveIt) {
  Scene s;
  const float dry = s.Walk(1.0f);
  // A pool 20 m long just ahead, its top 0.4 m above the floor.
  lb::GameObject* pool =
      Box(*s.engine, "Water", {0, 0.2f, s.player->transform().position().z + 10.5f}, {6, 0.4f, 20}, true);
  auto* water = pool->AddComponent<WaterTrigger>();
  // The pool's centre is 10.5 m ahead and its half length 10 m, so its near edge is 0.5 m away.
  // This second is partly dry and its distance is dropped; the next one lies wholly in the water.
  s.Walk(1.0f);  // into the water
  const float wet = s.Walk(1.0f);
  auto* footsteps = s.player->GetComponent<Footsteps>();
  EXPECT_TRUE(water->playerInside);
  EXPECT_TRUE(footsteps->inWater);
  EXPECT_NEAR(dry, s.controller->walkSpeed, 0.5f);
  EXPECT_NEAR(wet, s.controller->inWaterSpeed, 0.3f) << "walking speed in the water";
  ASSERT_TRUE(s.controller->emiter) << "the foam ring follows the player";
  // The surface height is the pool's centre plus half its height: 0.2 + 0.2 = 0.4.
  EXPECT_NEAR(s.controller->emiter->transform().position().y, 0.4f, 0.01f);

  // The pool lies ahead of the start, so z -20 is well outside it.
  s.Teleport({0, 0, -20});
  EXPECT_FALSE(footsteps->inWater) << "out of the water";
  EXPECT_NEAR(s.Walk(1.0f), s.controller->walkSpeed, 0.5f);
}

TEST(TriggerVolumes, DrainedWaterLetsThePlayerOutAndSwitchesItselfOff) {
  Scene s;
  lb::GameObject* pool = Box(*s.engine, "Water", {0, 0.2f, 0}, {6, 0.4f, 6}, true);
  auto* water = pool->AddComponent<WaterTrigger>();
  // The pool was created around a player already standing there, so a few frames must pass before
  // the overlap is reported.
  testing_support::StepFrames(*s.engine, 5);
  ASSERT_TRUE(s.player->GetComponent<Footsteps>()->inWater);
  // No frame is stepped between this message and the checks, so the handler itself must release
  // the player, clear its flag and deactivate the pool, without waiting for an exit event.
  pool->SendMessage(world_effects_msg::DestroyEvent);
  EXPECT_FALSE(s.player->GetComponent<Footsteps>()->inWater);
  EXPECT_FALSE(pool->activeSelf());
  EXPECT_FALSE(water->playerInside);
}

TEST(TriggerVolumes, ExitVolumeEndsTheGameOnlyOnceTheExitDoorIsUnlocked) {
  Scene s(true);
  auto* manager = s.engine->FindObjectOfType<Drevn_GameManager>();
  ASSERT_NE(manager, nullptr);
  lb::GameObject* doorObject = s.engine->CreateGameObject("ExitDoor");
  auto* door = doorObject->AddComponent<StandInExitDoor>();
  door->useType = Type_Use::Locked;
  // The volume spans -1.5 to 1.5 in x and z and 0 to 2.5 in height, so the player at the origin is
  // inside from the start.
  lb::GameObject* volume = Box(*s.engine, "ExitTrigger", {0, 1.25f, 0}, {3, 2.5f, 3}, true);
  auto* exit = volume->AddComponent<EndGameTrigger>();
  exit->exitDoor = doorObject;
  testing_support::StepFrames(*s.engine, 10);  // standing in it, door locked
  EXPECT_FALSE(exit->completed);
  EXPECT_FALSE(manager->CompletePanel->activeSelf());

  // The player leaves before the door is unlocked, so coming back is a fresh entry with the door
  // in its new state.
  s.Teleport({0, 0, -10});
  door->useType = Type_Use::Normal;
  s.Teleport({0, 0, 0});
  EXPECT_TRUE(exit->completed);
  EXPECT_TRUE(manager->CompletePanel->activeSelf()) << "the completion screen";
  EXPECT_FALSE(s.controller->controllable);
}

TEST(TriggerVolumes, OnceFiresOnTheFirstEntryOnlyMoreTimesOnEveryEntry) {
  // Each mode gets a new Scene, so a spent trigger or an old count can't reach the second pass.
  for (const auto mode : {TriggerEvent::modes::Once, TriggerEvent::modes::MoreTimes}) {
    Scene s;
    lb::GameObject* receiver = s.engine->CreateGameObject("Receiver");
    auto* counter = receiver->AddComponent<EventCounter>();
    lb::GameObject* volume = Box(*s.engine, "Event", {0, 1, 10}, {2, 2, 2}, true);
    auto* trigger = volume->AddComponent<TriggerEvent>();
    trigger->Mode = mode;
    trigger->triggerEvent.push_back({receiver, "PlayAnimation"});
    // The volume covers z 9 to 11. Each round enters at 10 and leaves to 0, so three rounds give
    // three separate entries: Once must count 1 and MoreTimes 3.
    for (int entry = 0; entry < 3; ++entry) {
      s.Teleport({0, 0, 10});
      s.Teleport({0, 0, 0});
    }
    EXPECT_EQ(counter->calls, mode == TriggerEvent::modes::Once ? 1 : 3) << static_cast<int>(mode);
  }
}

TEST(TriggerVolumes, ScareSoundPlaysOnceAndItsVolumeSwitchesOff) {
  Scene s;
  s.engine->Get<lb::AudioLibrary>().Register("JumpScare", 1.0f);
  lb::GameObject* volume = Box(*s.engine, "Scare", {0, 1, 3}, {2, 2, 1}, true);
  auto* scare = volume->AddComponent<TriggerSound>();
  scare->m_Sound = "JumpScare";
  // The volume starts at z 2.5, so 1.5 s of walking has to cover about that distance. A much
  // slower walk speed would end the walk short of it.
  s.Walk(1.5f);
  EXPECT_TRUE(scare->fired);
  EXPECT_FALSE(volume->GetComponent<lb::BoxCollider>()->enabled()) << "it never fires again";
}

TEST(TriggerVolumes, AmbienceZoneSwapsTheClipAndWaitsForARunningFadeIn) {
  Scene s;
  auto& library = s.engine->Get<lb::AudioLibrary>();
  library.Register("Wind", 10.0f);
  library.Register("Drip", 10.0f);
  lb::GameObject* ambience = s.engine->CreateGameObject("Ambience");
  auto* source = ambience->AddComponent<lb::AudioSource>();
  source->clip = library.Get("Wind");
  source->loop = true;
  source->volume = 0.4f;
  lb::GameObject* volume = Box(*s.engine, "Zone", {0, 1, 10}, {4, 2, 4}, true);
  auto* zone = volume->AddComponent<AudioZoneTrigger>();
  zone->AmbienceSource = source;
  zone->TriggerAmbience = "Drip";
  zone->TriggerAmbienceVolume = 0.8f;
  zone->TransitionSpeed = 1.0f;
  // Starts equal to the source's own volume of 0.4, which is also the level expected once the
  // player has left and the fades are over.
  zone->Volume = 0.4f;
  testing_support::StepFrames(*s.engine, 2);

  s.Teleport({0, 0, 10});
  testing_support::StepSeconds(*s.engine, 0.6f);  // faded out, swapped, fading in
  EXPECT_EQ(source->clip, library.Get("Drip"));
  EXPECT_TRUE(zone->Changed);
  // The rest of the test means something only in the middle of the fade-in. If the speed or the
  // volumes change, 0.6 s may no longer land there, and this assert then stops the test.
  ASSERT_FALSE(zone->FadedIn);
  const float fadingAt = zone->Volume;
  EXPECT_LT(fadingAt, 0.8f);
  s.Teleport({0, 0, 0});  // leaving during the fade-in: the change waits
  EXPECT_FALSE(zone->completed);
  EXPECT_EQ(source->clip, library.Get("Drip"));
  // This second lets the fade-in finish, which releases the held change. The return to Wind needs
  // its own fades, so the clip is checked only after two more seconds.
  testing_support::StepSeconds(*s.engine, 1.0f);
  EXPECT_TRUE(zone->completed) << "the fade-in ended, the waiting change began";
  testing_support::StepSeconds(*s.engine, 2.0f);
  EXPECT_EQ(source->clip, library.Get("Wind"));
  EXPECT_FALSE(zone->Changed);
  EXPECT_NEAR(source->volume, 0.4f, 1e-4f) << "back at the source's own volume";
}

}  // namespace
