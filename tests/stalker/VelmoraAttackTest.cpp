// Her temper and her attacks in the real school: the mood's thresholds, an enraged chase that
// ends in the neck break and the death screen, the stab torn free by the 11th alternating tap of
// the bound keys (and not by ten, nor without taps), a door slammed into a player within 4 m, a
// fall that reaches the death screen whose Retry reloads the school, and the same seed giving the
// same record of her transitions.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "StalkerSchoolScene.h"
#include "building/AIInteractibleObject.h"
#include "building/AIRoom.h"
#include "building/AIRoomManager.h"
#include "building/DynamicObjectInterface.h"
#include "building/SceneNames.h"
#include "config/GameSettings.h"
#include "content/GameScenes.h"
#include "effects/Jumpscare.h"
#include "effects/JumpscareEffects.h"
#include "game/DeathCardText.h"
#include "game/Drevn_GameManager.h"
#include "interfaces/DirectorInterface.h"
#include "interfaces/VelmoraMessages.h"
#include "interfaces/WorldMessages.h"
#include "localization/LanguageManager.h"
#include "platform/core/Console.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/ParticleSystem.h"
#include "platform/widgets/Text.h"
#include "player/CameraMotionController.h"
#include "player/MouseLook.h"
#include "player/PlayerController.h"
#include "scripts/ScriptManager.h"
#include "stalker/VelmoraAI.h"
#include "stalker/VelmoraChase.h"
#include "stalker/VelmoraController.h"
#include "stalker/VelmoraDeathCard.h"
#include "stalker/VelmoraMoodController.h"
#include "support/TestEngine.h"

namespace {

using lb::Vector3;
using stalker_test::kFrame;

// The key director's progress as a test sets it: `opened` locked doors open, and whether more than
// one key room is still locked.
class FakeDirector : public DirectorInterface {
  LB_COMPONENT(FakeDirector)

 public:
  int opened = 0;
  bool roomsStillLocked = false;
  static void Reflect(lb::ComponentTypeBuilder<FakeDirector>&) {}
  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
  bool CheckIfNumberOfKeysAreUnlocked(int number) const override { return opened >= number; }
  bool CheckIfRoomsHaveKeys() const override { return roomsStillLocked; }
  AIRoom* GetRoomToHideKey(const CustomTag*) override { return nullptr; }
};

struct School : stalker_test::School {
  VelmoraMoodController* mood = nullptr;
  VelmoraChase* chase = nullptr;
  Drevn_GameManager* gm = nullptr;
  FakeDirector* director = nullptr;

  explicit School(unsigned seed = 7) : stalker_test::School(seed) {
    if (!she) return;
    gm = engine->FindObjectOfType<Drevn_GameManager>();
    mood = she->gameObject().GetComponent<VelmoraMoodController>();
    chase = she->gameObject().GetComponent<VelmoraChase>();
    director = engine->CreateGameObject("Director")->AddComponent<FakeDirector>();
  }
  bool ready() const { return she && mood && chase && player && gm; }
  bool DeathScreenShown() const { return gm->PlayerDeadPanel && gm->PlayerDeadPanel->activeInHierarchy(); }
};

// ---------------------------------------------------------------- the mood

TEST(VelmoraMoodController, CooldownsAndOutburstsCrossTheirThresholdsWhereTheyShould) {
  School s;
  ASSERT_TRUE(s.ready());
  // A mood just made (on an object of its own, so her running one is left alone), stepped by hand.
  VelmoraMoodController& m = *s.engine->CreateGameObject("FreshMood")->AddComponent<VelmoraMoodController>();
  EXPECT_FALSE(m.CanHarrassPlayer());
  EXPECT_FALSE(m.CanSecondHarrassPlayer());
  for (int i = 0; i < 1499; ++i) m.Tick(0.02f);  // 29.98 s
  EXPECT_FALSE(m.CanSecondHarrassPlayer());
  m.Tick(0.03f);
  EXPECT_TRUE(m.CanSecondHarrassPlayer());
  EXPECT_FALSE(m.CanHarrassPlayer());
  for (int i = 0; i < 1500; ++i) m.Tick(0.02f);
  EXPECT_TRUE(m.CanHarrassPlayer());

  for (int outburst = 1; outburst <= 5; ++outburst) {
    m.IncreaseAngerNumber();
    EXPECT_EQ(m.IsEnraged(), outburst == 5) << outburst;
    EXPECT_EQ(m.IsUpset(), outburst == 5) << outburst;
  }
  EXPECT_FLOAT_EQ(m.tempAnger, VelmoraMoodController::kTempAngerSeconds);
}

TEST(VelmoraMoodController, SheStabsOnceAKeyDoorIsOpenOrSheIsAngeredAndSlicesWhenCalmOrAmbushing) {
  struct Case {
    int keysOpened;
    int anger;
    float tempAnger;
    bool ambushing;
    AttackState expected;
  };
  const Case cases[] = {
      {0, 0, 0.0f, false, AttackState::Slice},    {0, 2, 0.0f, false, AttackState::Slice},
      {1, 0, 0.0f, false, AttackState::Stabbing}, {0, 3, 0.0f, false, AttackState::Stabbing},
      {0, 0, 5.0f, false, AttackState::Stabbing}, {1, 3, 5.0f, true, AttackState::Slice},
  };
  School s;
  ASSERT_TRUE(s.ready());
  for (const Case& c : cases) {
    s.director->opened = c.keysOpened;
    s.mood->angerLevel = c.anger;
    s.mood->tempAnger = c.tempAnger;
    s.mood->isAmbushing = c.ambushing;
    s.mood->Tick(0.02f);
    EXPECT_EQ(s.she->currentAttackState, c.expected)
        << "keys " << c.keysOpened << " anger " << c.anger << " temp " << c.tempAnger << " ambush " << c.ambushing;
  }
}

TEST(VelmoraMoodController, TwoDoorsHeardCloseByWithinThreeSecondsAngerHerAndOneOrTwoFarApartDoNot) {
  struct Case {
    float secondsBetween;  // < 0: one door only
    int angerAfter;
  };
  for (const Case c : {Case{-1.0f, 0}, Case{2.0f, 1}, Case{3.5f, 0}}) {
    School s;
    ASSERT_TRUE(s.ready());
    // She in hall D, the player 4.5 m away in class room D1 behind the hall's wall: near, unseen.
    s.Place({8.0f, 0.0f, 2.0f}, 90.0f, {8.0f, 0.0f, 6.5f}, 0.0f);
    s.Step(0.1f);
    ASSERT_FALSE(s.she->aI->PlayerCanDetectAI());
    s.mood->TriggerDoorOpenCloseEvent();
    if (c.secondsBetween >= 0.0f) {
      for (int i = 0; i < static_cast<int>(c.secondsBetween / 0.02f); ++i) s.mood->Tick(0.02f);
      s.mood->TriggerDoorOpenCloseEvent();
    }
    s.mood->Tick(0.02f);
    EXPECT_EQ(s.mood->angerLevel, c.angerAfter) << c.secondsBetween;
  }
}

TEST(VelmoraMoodController, APushFromBehindIsAllowedOncePerTwentySecondsAndEverySecondPushSteals) {
  School s;
  ASSERT_TRUE(s.ready());
  s.director->opened = 2;
  s.player->hasKeyInHand = true;
  // The player has turned to face her, 1.5 m away in the open hall.
  s.Place({20.0f, 0.0f, 2.0f}, -90.0f, {18.5f, 0.0f, 2.0f}, 90.0f);
  s.Step(0.1f);
  EXPECT_TRUE(s.mood->CanPushFromBehind());
  EXPECT_FALSE(s.mood->CanPushFromBehind()) << "the cooldown started with the first yes";
  for (int i = 0; i < 999; ++i) s.mood->Tick(0.02f);
  EXPECT_FALSE(s.mood->CanPushFromBehind());
  s.mood->Tick(0.03f);
  EXPECT_TRUE(s.mood->CanPushFromBehind());

  // Steal mode off, at most one key room still locked: the first push keeps the key, the second steals.
  s.director->roomsStillLocked = false;
  s.mood->numberOfTimePushedDown = 1;
  EXPECT_FALSE(s.mood->CanStealKey());
  s.mood->numberOfTimePushedDown = 2;
  EXPECT_TRUE(s.mood->CanStealKey());
}

// ---------------------------------------------------------------- the chase and the deaths

TEST(VelmoraAttack, AnEnragedChaseEndsInTheNeckBreakAndTheDeathScreen) {
  School s;
  ASSERT_TRUE(s.ready());
  s.mood->angerLevel = VelmoraMoodController::kEnragedAfter + 1;
  s.Place({8.0f, 0.0f, 2.0f}, 90.0f, {20.0f, 0.0f, 2.0f}, -90.0f);
  s.SwitchHerOn();
  ASSERT_TRUE(s.StepUntil(15.0f, [&] { return s.chase->neckBreaks > 0; }))
      << "state " << AIStateName(s.she->state()) << ", " << s.she->aI->GetPlayerDistance() << " m off";
  bool rage = false;
  for (int i = 0; i < s.she->historyCount(); ++i) rage = rage || s.she->historyAt(i).to == AIState::Kill;
  EXPECT_TRUE(rage);
  EXPECT_LE(s.she->aI->GetPlayerReach(), VelmoraChase::kKillRange);
  // Her lunge's wind-up comes first; the grip takes him when it lands.
  s.Step(VelmoraChase::kWindupSeconds + 0.05f);
  EXPECT_FLOAT_EQ(s.player->GetHealth(), 0.0f);
  EXPECT_EQ(s.gm->deathCause, "neckBreak");
  EXPECT_FALSE(s.DeathScreenShown());
  // About 4.5 s of sequence plus a second's glide before the screen, from the grip.
  const double broke = s.engine->time().time;
  ASSERT_TRUE(s.StepUntil(10.0f, [&] { return s.DeathScreenShown(); }));
  EXPECT_NEAR(s.engine->time().time - broke, 5.55 - 0.05, 0.25);
  EXPECT_EQ(s.engine->DumpState()["game"]["deathCause"], "neckBreak");
  EXPECT_FALSE(s.gm->deathCardText->text.empty());
}

TEST(VelmoraAttack, ACrouchedPlayerLookingUpAtHerUpCloseGetsTheNeckBreakInsteadOfAHit) {
  struct Case {
    int stance;
    float lookUpDegrees;
    bool neckBreak;
  };
  for (const Case c : {Case{1, 30.0f, true}, Case{0, 30.0f, false}, Case{1, 0.0f, false}}) {
    School s;
    ASSERT_TRUE(s.ready());
    s.Place({20.0f, 0.0f, 2.0f}, -90.0f, {18.5f, 0.0f, 2.0f}, 90.0f);
    s.player->state = c.stance;
    MouseLook* look = s.player->scriptManager->gameObject().GetComponent<MouseLook>();
    ASSERT_NE(look, nullptr);
    look->SetRotation({0.0f, c.lookUpDegrees});
    look->transform().SetLocalRotation(lb::Quaternion::AngleAxis(c.lookUpDegrees, Vector3::left()));
    s.she->ChangeState(AIState::Attacking, "test: attack");
    s.SwitchHerOn();
    ASSERT_TRUE(s.StepUntil(2.0f, [&] { return s.chase->neckBreaks + s.chase->hits > 0; }))
        << "stance " << c.stance << ", state " << AIStateName(s.she->state());
    EXPECT_EQ(s.chase->neckBreaks, c.neckBreak ? 1 : 0) << "stance " << c.stance << " up " << c.lookUpDegrees;
  }
}

TEST(VelmoraAttack, ReducedScaresLeaveOutTheShakeAndTheFlashesOfAScare) {
  for (const bool reduced : {false, true}) {
    School s;
    ASSERT_TRUE(s.ready());
    cvar_reduced_scares.Set(reduced);
    auto* rig = s.player->scriptManager->gameObject().GetComponent<CameraMotionController>();
    auto* effects = s.player->scriptManager->gameObject().GetComponent<JumpscareEffects>();
    ASSERT_TRUE(rig && effects);
    lb::GameObject* volume = s.engine->CreateGameObject("ScareVolume");
    auto* scare = volume->AddComponent<Jumpscare>();
    scare->effects = effects;
    s.Step(0.1f);
    scare->OnTriggerEnter(*s.player->controller);
    scare->OnTriggerEnter(*s.player->controller);  // once per game
    s.Step(1.0f);
    EXPECT_EQ(effects->scares, 1) << reduced;
    EXPECT_EQ(rig->shakes, reduced ? 0 : 1) << reduced;
    if (reduced)
      EXPECT_FLOAT_EQ(effects->chromatic, 0.0f);
    else
      EXPECT_GT(effects->chromatic, 0.5f);
    cvar_reduced_scares.Set(false);
  }
}

TEST(VelmoraAttack, AKeyTakenInHandCloseToHerAngersHerAndSetsHerOnThePlayer) {
  for (const float metres : {3.0f, 8.0f}) {
    School s;
    ASSERT_TRUE(s.ready());
    s.she->hasCountedDown = true;
    // Behind her back, unseen: she is still searching when the key comes out.
    s.Place({20.0f, 0.0f, 2.0f}, 90.0f, {20.0f - metres, 0.0f, 2.0f}, 90.0f);
    s.SwitchHerOn();
    s.Step(0.05f);
    ASSERT_EQ(s.she->state(), AIState::Searching) << metres;
    const int before = s.mood->angerLevel;
    s.player->HoldKey(0, "A1");
    EXPECT_EQ(s.mood->angerLevel, metres < VelmoraChase::kKeyInHandRange ? before + 1 : before) << metres;
    if (metres < VelmoraChase::kKeyInHandRange) {
      EXPECT_EQ(s.she->state(), AIState::Attacking) << metres;
      EXPECT_EQ(s.she->timeBeforeNextAttack, 0.0f);
    }
  }
}

// Taps the escape's buttons through real keys: `left`, `right`, `left`, ... `taps` times.
void TapAlternating(School& s, lb::KeyCode left, lb::KeyCode right, int taps) {
  lb::Input& input = s.engine->Get<lb::Input>();
  for (int i = 0; i < taps; ++i) {
    input.TapKey(i % 2 == 0 ? left : right);
    testing_support::StepFrames(*s.engine, 3, kFrame);
  }
}

// She stands 1.5 m in front of the player, angered enough to stab, and attacks.
void StartStab(School& s) {
  s.Place({20.0f, 0.0f, 2.0f}, -90.0f, {18.5f, 0.0f, 2.0f}, 90.0f);
  s.mood->tempAnger = 60.0f;
  s.she->ChangeState(AIState::Attacking, "test: attack");
  s.SwitchHerOn();
}

TEST(VelmoraAttack, TheStabIsTornFreeByTheEleventhAlternatingTapOnEveryDevice) {
  struct Case {
    const char* device;
    lb::KeyCode left, right;
  };
  const Case cases[] = {
      {"keys", lb::KeyCode::A, lb::KeyCode::D},
      {"arrows", lb::KeyCode::LeftArrow, lb::KeyCode::RightArrow},
      {"mouse", lb::KeyCode::Mouse0, lb::KeyCode::Mouse1},
      {"gamepad shoulders", lb::KeyCode::JoystickButton4, lb::KeyCode::JoystickButton5},
      // The touch controls up: the prompt names the two buttons; a keyboard still works.
      {"touch", lb::KeyCode::A, lb::KeyCode::D},
  };
  for (const Case& c : cases) {
    School s;
    ASSERT_TRUE(s.ready());
    const bool touch = std::string_view(c.device) == "touch";
    s.engine->Get<lb::Input>().SetTouchControlsWanted(touch);
    StartStab(s);
    ASSERT_TRUE(s.StepUntil(2.0f, [&] { return s.player->attacked; })) << c.device;
    EXPECT_EQ(s.chase->stabs, 1);
    ASSERT_TRUE(s.StepUntil(2.0f, [&] { return s.gm->quickTimeButtons[0]->activeSelf(); })) << c.device;
    EXPECT_TRUE(s.gm->quickTimePrompt->gameObject().activeInHierarchy());
    EXPECT_EQ(s.gm->quickTimePrompt->text,
              touch ? "Break free: tap the left button, then the right button, in turn"
                    : "Break free: tap A / \u2190 / left mouse button, then D / \u2192 / right mouse button, in turn");
    TapAlternating(s, c.left, c.right, 10);
    EXPECT_TRUE(s.player->attacked) << c.device << ": ten taps are not enough";
    TapAlternating(s, c.left, c.right, 2);  // one more on the expected side (the 11th), one spare
    EXPECT_FALSE(s.player->attacked) << c.device;
    EXPECT_GT(s.player->GetHealth(), 0.0f) << c.device;
    s.Step(1.0f);
    EXPECT_TRUE(s.player->controllable) << c.device;
    EXPECT_FALSE(s.chase->StabUnderWay()) << c.device;
  }
}

TEST(VelmoraAttack, WithTenTapsOrNoneTheStabbedPlayerDiesAndTheScreenNamesTheStab) {
  for (const int taps : {0, 10}) {
    School s;
    ASSERT_TRUE(s.ready());
    StartStab(s);
    // Her crazy look and its voice line come first; then the stab.
    ASSERT_TRUE(s.StepUntil(4.0f, [&] { return s.player->attacked; })) << taps;
    ASSERT_TRUE(s.StepUntil(2.0f, [&] { return s.gm->quickTimeButtons[0]->activeSelf(); }));
    TapAlternating(s, lb::KeyCode::A, lb::KeyCode::D, taps);
    ASSERT_TRUE(s.StepUntil(8.0f, [&] { return s.player->GetHealth() <= 0.0f; })) << taps;
    EXPECT_EQ(s.gm->deathCause, "stabbed") << taps;
    EXPECT_TRUE(s.StepUntil(5.0f, [&] { return s.DeathScreenShown(); })) << taps;
  }
}

TEST(VelmoraAttack, HoldingInsteadOfMashingAlsoFreesThePlayer) {
  School s;
  ASSERT_TRUE(s.ready());
  cvar_qte_hold.Set(true);  // after the scene's options have applied the stored settings
  StartStab(s);
  ASSERT_TRUE(s.StepUntil(4.0f, [&] { return s.player->attacked; }));
  ASSERT_TRUE(s.StepUntil(2.0f, [&] { return s.gm->quickTimeButtons[0]->activeSelf(); }));
  lb::Input& input = s.engine->Get<lb::Input>();
  input.SetKeyState(lb::KeyCode::A, true);
  s.Step(2.5f);  // ten taps' worth
  EXPECT_TRUE(s.player->attacked);
  s.Step(0.4f);
  input.SetKeyState(lb::KeyCode::A, false);
  EXPECT_FALSE(s.player->attacked);
  EXPECT_GT(s.player->GetHealth(), 0.0f);
  cvar_qte_hold.Set(false);
}

TEST(VelmoraAttack, ADoorSheSlamsKnocksDownAPlayerWithinFourMetresOfIt) {
  for (const float metres : {2.5f, 5.0f}) {
    School s;
    ASSERT_TRUE(s.ready());
    AIRoom* room = AIRoomManager::instance ? AIRoomManager::instance->FindRoom("D2") : nullptr;
    ASSERT_TRUE(room && !room->door.empty() && room->door[0]);
    AIInteractibleObject* door = room->door[0].get();
    const Vector3 at = door->transform().position();
    s.Place({40.0f, 0.0f, 2.0f}, 90.0f, {at.x + metres, 0.0f, 2.0f}, 0.0f);
    s.she->playerInteractedDoor = door;
    s.she->gameObject().SendMessage(stalker_msg::SlamOnPlayerFace);
    s.Step(0.3f);
    EXPECT_EQ(s.player->fellDown, metres < VelmoraChase::kSlamReach) << metres;
    EXPECT_EQ(s.chase->doorSlamsOnPlayer, metres < VelmoraChase::kSlamReach ? 1 : 0) << metres;
    if (metres >= VelmoraChase::kSlamReach) continue;
    // Down for the push's 0.6 s and the get-up, then on his feet again.
    EXPECT_FALSE(s.player->controllable);
    s.Step(3.0f);
    EXPECT_FALSE(s.player->fellDown);
    EXPECT_TRUE(s.player->controllable);
  }
}

TEST(VelmoraAttack, WaitingOutsideAClosedDoorSheKicksItIntoThePlayerStandingBehindIt) {
  School s;
  ASSERT_TRUE(s.ready());
  // A class room whose door the key director left unlocked (its doors stand open at the start;
  // the player shuts this one as he would).
  AIRoom* room = nullptr;
  for (const char* name : {"D1", "A1", "A2", "A3", "B2", "C2", "D2", "B1", "C1", "C3"}) {
    AIRoom* r = AIRoomManager::instance ? AIRoomManager::instance->FindRoom(name) : nullptr;
    if (r && !r->door.empty() && r->door[0] && r->door[0]->dynamicObj && !r->pointsForWaitingPlayer.empty() &&
        r->door[0]->dynamicObj->useType == Type_Use::Normal) {
      room = r;
      break;
    }
  }
  ASSERT_NE(room, nullptr);
  DynamicObjectInterface& leaf = *room->door[0]->dynamicObj;
  if (leaf.isOpened) leaf.gameObject().SendMessage(world_msg::UseObject, false);
  ASSERT_TRUE(s.StepUntil(3.0f, [&] { return !leaf.isOpened; }));
  s.Step(1.5f);  // the closing swing ends
  AIInteractibleObject* door = room->door[0].get();
  const Vector3 outside = room->pointsForWaitingPlayer[0]->transform().position();
  const Vector3 doorAt = door->transform().position();
  // The player 2 m inside the room, facing the door and her beyond it.
  Vector3 inward = doorAt - outside;
  inward.y = 0.0f;
  inward = inward.normalized();
  const Vector3 playerFeet{doorAt.x + inward.x * 2.0f, 0.0f, doorAt.z + inward.z * 2.0f};
  const float yawToDoor = std::atan2(-inward.x, -inward.z) * 57.29578f;
  s.Place({outside.x, 0.0f, outside.z}, yawToDoor + 180.0f, playerFeet, yawToDoor);
  s.chase->harrassRoom = room;
  s.she->hasCountedDown = true;
  s.she->ChangeState(AIState::WaitForPlayer, "test: waits outside");
  s.SwitchHerOn();
  ASSERT_TRUE(s.StepUntil(4.0f, [&] { return s.player->fellDown; }))
      << "state " << AIStateName(s.she->state()) << ", door open " << door->IsDynamicObjectOpen();
  EXPECT_TRUE(door->IsDynamicObjectOpen());
  EXPECT_EQ(s.chase->doorSlamsOnPlayer, 1);
  bool slammed = false;
  for (int i = 0; i < s.she->historyCount(); ++i) slammed = slammed || s.she->historyAt(i).to == AIState::SlamTheDoor;
  EXPECT_TRUE(slammed);
}

TEST(VelmoraAttack, AFallDeathReachesTheDeathScreenAndRetryReloadsTheSchool) {
  auto engine = testing_support::MakeEngine(3);
  stalker_test::RegisterSoundClips(*engine);
  stalker_test::EnsureSettingsFile();
  content::RegisterScenes(*engine);
  engine->scenes().LoadScene(scene_name::School);
  const auto player = [&] { return engine->FindObjectOfType<PlayerController>(); };
  const auto manager = [&] { return engine->FindObjectOfType<Drevn_GameManager>(); };
  for (int i = 0; i < 600 && !player(); ++i) testing_support::StepFrames(*engine, 1, kFrame);
  ASSERT_NE(player(), nullptr);
  testing_support::StepFrames(*engine, 10, kFrame);
  player()->ApplyFallingDamage(40.0f);  // 200 points of fall damage
  testing_support::StepFrames(*engine, 2, kFrame);
  ASSERT_LE(player()->GetHealth(), 0.0f);
  EXPECT_EQ(manager()->deathCause, "fall");
  testing_support::StepSeconds(*engine, CameraMotionController::kFinalDeathSeconds + 0.5f, kFrame);
  ASSERT_TRUE(manager()->PlayerDeadPanel->activeInHierarchy());
  EXPECT_EQ(manager()->deathCardText->text, "The fall killed you, not her");

  manager()->Retry();
  bool reloaded = false;
  // The loading scene prepares the school on its loading thread: give it wall-clock time.
  for (int i = 0; i < 2000 && !reloaded; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    testing_support::StepFrames(*engine, 1, kFrame);
    reloaded = engine->scenes().activeSceneName() == scene_name::School && player() && player()->GetHealth() > 0.0f;
  }
  ASSERT_TRUE(reloaded) << "scene " << engine->scenes().activeSceneName();
  EXPECT_FALSE(manager()->PlayerDeadPanel->activeInHierarchy());
  EXPECT_TRUE(manager()->deathCause.empty());
}

// ---------------------------------------------------------------- the death card

TEST(VelmoraDeathCard, TheCardTellsHowSheFoundThePlayerInEveryLanguage) {
  using How = DeathCardFacts::How;
  struct Case {
    DeathCardFacts facts;
    const char* cause;
    const char* english;
    const char* german;
  };
  const Case cases[] = {
      {{How::HeardRun, "B", true, 0}, "sliced", "She heard you run in hall B", "Flur B"},
      {{How::SawFromRoom, "A2", false, 0}, "stabbed", "She saw you from the door of A2", "A2"},
      {{How::CheckedLocker, "C1", false, 3}, "neckBreak", "She checked the locker you hid in three times", "dreimal"},
      {{How::WaitingInDark, "Storage", false, 0},
       "stabbed",
       "She was waiting in the dark, in the storage room",
       "Lagerraum"},
      {{How::Saw, "A", true, 0}, "fall", "The fall killed you, not her", "Sturz"},
      {{How::Unknown, "", false, 0}, "sliced", "She found you", "gefunden"},
  };
  LanguageManager::Reset();
  for (const Case& c : cases) EXPECT_EQ(DeathCardLine(c.facts, c.cause), c.english);
  // Every other language words each line itself (no English left over, no field unfilled); the
  // German lines are checked word for word.
  for (int language = 1; language < LanguageManager::LanguageCount(); ++language) {
    ASSERT_TRUE(LanguageManager::Use(language)) << LanguageManager::Code(language);
    for (const Case& c : cases) {
      const std::string line = DeathCardLine(c.facts, c.cause);
      EXPECT_NE(line, c.english) << LanguageManager::Code(language);
      EXPECT_EQ(line.find('{'), std::string::npos) << "an unfilled field: " << line;
      if (language == 1) {
        EXPECT_NE(line.find(c.german), std::string::npos) << line;
      }
    }
    EXPECT_EQ(QuickTimePrompt("A", "D", false).find('{'), std::string::npos) << LanguageManager::Code(language);
  }
  LanguageManager::Reset();
}

TEST(VelmoraDeathCard, TheRecordKeepsTheRunSheHeardInHallBAndTheLockerSheCameFrom) {
  School s;
  ASSERT_TRUE(s.ready());
  // She walks hall B facing away; the player runs 14 m behind her back.
  s.Place({36.0f, 0.0f, 14.0f}, -90.0f, {50.0f, 0.0f, 14.0f}, -90.0f);
  s.player->canRun = false;
  s.player->run = true;
  s.Step(0.2f);
  s.she->hasCountedDown = true;  // straight to her search: the count is not what this is about
  s.SwitchHerOn();
  ASSERT_TRUE(s.StepUntil(6.0f, [&] { return s.she->huntStart().to != AIState::Idle; }));
  const DeathCardFacts heard = ReadDeathCard(*s.she);
  EXPECT_EQ(heard.how, DeathCardFacts::How::HeardRun) << VelmoraCueName(s.she->huntStart().cue);
  EXPECT_EQ(heard.place, "B");
  EXPECT_TRUE(heard.placeIsHall);
  EXPECT_EQ(s.engine->DumpState()["stalker"]["huntStartedBy"]["sensed"], "heardRun");

  // A later hunt that begins at a locker she looked into replaces it.
  s.she->ChangeState(AIState::Searching, "test: lost him");
  s.she->ChangeState(AIState::LookInsideLocker, "test: looks into a locker");
  s.she->ChangeState(AIState::FoundYou, "test: he was inside");
  EXPECT_EQ(ReadDeathCard(*s.she).how, DeathCardFacts::How::CheckedLocker);
  const lb::Json recent = s.engine->DumpState()["stalker"]["lastTransitions"];
  ASSERT_TRUE(recent.is_array());
  EXPECT_LE(recent.size(), 10u);
  EXPECT_EQ(recent.back()["from"], "LookInsideLocker");
  EXPECT_EQ(recent.back()["why"], "test: he was inside");
}

// ---------------------------------------------------------------- one seed, one story

std::vector<std::string> TranscriptOfAStandingPlayer(unsigned seed) {
  School s(seed);
  if (!s.ready()) return {};
  s.Place({8.0f, 0.0f, 2.0f}, 90.0f, {22.0f, 0.0f, 2.0f}, -90.0f);
  s.SwitchHerOn();
  // Her count comes first; the ring keeps her latest changes only, so it is read early too.
  s.Step(10.0f);
  bool counted = false;
  for (int i = 0; i < s.she->historyCount(); ++i) counted = counted || s.she->historyAt(i).to == AIState::CountingTen;
  s.Step(30.0f);
  std::vector<std::string> lines;
  for (int i = 0; i < s.she->historyCount(); ++i) {
    const auto& r = s.she->historyAt(i);
    char line[160];
    std::snprintf(line, sizeof line, "%s>%s %.3f %s %s", std::string(AIStateName(r.from)).c_str(),
                  std::string(AIStateName(r.to)).c_str(), r.time, r.why.data(),
                  std::string(VelmoraCueName(r.cue)).c_str());
    lines.push_back(line);
  }
  lines.push_back("health " + std::to_string(s.player->GetHealth()) + " cause " + s.gm->deathCause + " hits " +
                  std::to_string(s.chase->hits) + (counted ? " counted" : " no count"));
  return lines;
}

TEST(VelmoraAttack, TheSameSeedTellsTheSameStoryOfAStandingPlayer) {
  const std::vector<std::string> a = TranscriptOfAStandingPlayer(11);
  const std::vector<std::string> b = TranscriptOfAStandingPlayer(11);
  ASSERT_GE(a.size(), 3u);
  EXPECT_EQ(a, b);
  // She counted first, then found him and her knife reached him.
  EXPECT_NE(a.back().find(" counted"), std::string::npos) << a.back();
  EXPECT_EQ(a.back().find(" hits 0 "), std::string::npos) << a.back();
}

}  // namespace

namespace {

// Her hit draws blood: a shown copy of the blood template where the template stands, whatever
// the template looks like (its look is the template's own); without a template a hit still lands.
TEST(VelmoraAttack, AHitShowsACopyOfTheBloodTemplateWhereItStands) {
  School s;
  ASSERT_TRUE(s.ready());
  s.SwitchHerOn();
  s.Place({8.0f, 0.0f, 2.0f}, 90.0f, {9.5f, 0.0f, 2.0f}, -90.0f);
  // Her rig's own blood: a hidden spray in her knife hand, shown as a copy by the hit.
  ASSERT_TRUE(s.chase->bloodFx) << "the rig gives her a blood template";
  EXPECT_FALSE(s.chase->bloodFx->activeSelf());
  float health = s.player->GetHealth();
  s.chase->AttackPlayer(true);
  EXPECT_LT(s.player->GetHealth(), health);
  lb::GameObject* spray = s.engine->Find("BloodFx(Clone)");
  ASSERT_NE(spray, nullptr);
  EXPECT_TRUE(spray->activeInHierarchy());
  EXPECT_NE(spray->GetComponent<lb::ParticleSystem>(), nullptr);

  s.chase->bloodFx = {};
  health = s.player->GetHealth();
  s.chase->AttackPlayer(true);
  EXPECT_LT(s.player->GetHealth(), health) << "no template: the hit lands all the same";
  EXPECT_EQ(s.engine->Find("BloodTemplate"), nullptr);

  lb::GameObject* blood = s.engine->CreateGameObject("BloodTemplate");
  blood->transform().SetPosition({9.5f, 1.6f, 2.0f});
  blood->SetActive(false);
  s.chase->bloodFx = blood;
  s.chase->AttackPlayer(true);
  lb::GameObject* shown = s.engine->Find("BloodTemplate(Clone)");
  ASSERT_NE(shown, nullptr) << "a shown copy";
  EXPECT_NE(shown, blood);
  EXPECT_LT(Vector3::Distance(shown->transform().position(), blood->transform().position()), 1e-4f);
  EXPECT_EQ(s.chase->bloodSpawned, 3);
}

}  // namespace
