// Her errands in the real school: the counting at the start, the doors on her way (one of them
// locked), a light switch she turns off, the locker check once the player has hidden in a room
// too often, the power cut and the lurk in the dark storage room, and a dropped key she carries
// off to a room the key director names. The director is a stand-in naming a fixed room until the
// real one is in the scene; her mood is a stand-in that allows the power errand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "StalkerSchoolScene.h"
#include "building/AIInteractibleObject.h"
#include "building/AIRoom.h"
#include "building/AIRoomManager.h"
#include "building/Waypoint.h"
#include "interfaces/DirectorInterface.h"
#include "interfaces/VelmoraMessages.h"
#include "interfaces/WorldMessages.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavMeshAgent.h"
#include "player/PlayerController.h"
#include "stalker/VelmoraAI.h"
#include "stalker/VelmoraController.h"
#include "stalker/VelmoraErrands.h"
#include "support/TestEngine.h"
#include "world/DynamicObject.h"
#include "world/Electricity.h"
#include "world/LightSwitch.h"

namespace {

using lb::Vector3;

using stalker_test::kFrame;

// Allows the power errand until she reports the cut done.
class PowerMood : public VelmoraMoodHooks {
 public:
  bool allowPower = true;
  float coolDownSet = -1.0f;
  bool CanGoToPowerRoom() const override { return allowPower; }
  void SetPowerShutDownCoolDown(float seconds) override {
    coolDownSet = seconds;
    allowPower = false;
  }
};

// A voice whose every line lasts `lineSeconds` of scaled time.
class TimedVoice : public VelmoraVoiceHooks {
 public:
  explicit TimedVoice(const lb::Engine& engine, double lineSeconds) : engine_(engine), lineSeconds_(lineSeconds) {}
  bool IsLinePlaying() const override { return engine_.time().time < endsAt_; }
  void Play(VelmoraLine line, bool force) override {
    VelmoraVoiceHooks::Play(line, force);
    endsAt_ = engine_.time().time + lineSeconds_;
  }
  void PlayCounting(int index) override {
    VelmoraVoiceHooks::PlayCounting(index);
    endsAt_ = engine_.time().time + lineSeconds_;
  }

 private:
  const lb::Engine& engine_;
  double lineSeconds_;
  double endsAt_ = -1.0;
};

// Names one room for every stolen key and remembers the floor it was asked about.
class StandInDirector : public DirectorInterface {
  LB_COMPONENT(StandInDirector)

 public:
  lb::Ref<AIRoom> keyRoom;
  int asked = 0;
  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
  bool CheckIfNumberOfKeysAreUnlocked(int number) const override { return number == 0; }
  bool CheckIfRoomsHaveKeys() const override { return true; }
  AIRoom* GetRoomToHideKey(const CustomTag*) override {
    ++asked;
    return keyRoom.get();
  }
};

struct School : stalker_test::School {
  using stalker_test::School::School;
  DynamicObject* Lever() const {
    for (DynamicObject* d : engine->FindObjectsOfType<DynamicObject>())
      if (d->dynamicType == Type_Dynamic::Lever) return d;
    return nullptr;
  }
  bool PowerOn() const { return engine->DumpState()["world"]["powerOn"].get<bool>(); }
  void TurnPowerOn() {
    Lever()->gameObject().SendMessage(world_msg::UseObject, false);
    Step(2.0f);
  }
};

// The storage room's floor rectangle in the school's layout (x 44..54, z 28..36).
bool InStorage(const Vector3& p) { return p.x > 44.0f && p.x < 54.0f && p.z > 28.0f && p.z < 36.0f; }

TEST(VelmoraErrands, TheCountingRunsTenLinesThenTheHuntAndEndsAfterThirtySecondsWithoutLines) {
  struct Case {
    double lineSeconds;
    const char* endReason;
    double atLeast, atMost;  // seconds from switching her on to the hunt
  };
  for (const Case c : {Case{0.0, "counted to ten", 0.0, 12.0}, Case{1.0, "counted to ten", 10.0, 25.0},
                       Case{1000.0, "stopped counting after 30 s", 29.9, 31.0}}) {
    School s;
    ASSERT_TRUE(s.ready());
    TimedVoice voice(*s.engine, c.lineSeconds);
    s.she->voice = &voice;
    s.she->notarget = true;
    const double start = s.engine->time().time;
    s.SwitchHerOn();
    ASSERT_TRUE(s.StepUntil(35.0f, [&] {
      return s.she->state() == AIState::Searching && s.Entered(AIState::CountingTen);
    })) << s.History();
    const double took = s.engine->time().time - start;
    const auto* into = s.RecordInto(AIState::CountingTen);
    const auto* out = s.RecordInto(AIState::Searching);
    ASSERT_TRUE(into && out);
    EXPECT_EQ(out->from, AIState::CountingTen) << s.History();
    EXPECT_STREQ(out->why.data(), c.endReason) << c.lineSeconds;
    EXPECT_GE(took, c.atLeast) << c.lineSeconds;
    EXPECT_LE(took, c.atMost) << c.lineSeconds;
    EXPECT_EQ(voice.countingRequested, c.lineSeconds < 100.0 ? 10 : 1) << c.lineSeconds;
    EXPECT_EQ(voice.lastLine, VelmoraLine::DontHide) << "the hunt starts on the don't-hide line";
    s.engine.reset();  // before the stand-in voice she holds goes
  }
}

TEST(VelmoraErrands, APlayerWhoWalksUpToHerWhileSheCountsInterruptsIt) {
  School s;
  ASSERT_TRUE(s.ready());
  s.SwitchHerOn();
  ASSERT_TRUE(s.StepUntil(10.0f, [&] { return s.she->state() == AIState::CountingTen && s.she->PathCompleted(); }));
  const Vector3 her = s.she->transform().position();
  s.PlacePlayer(her + s.she->transform().forward() * 2.5f, s.she->transform().eulerAngles().y + 180.0f);
  s.Step(0.3f);
  const auto* out = s.RecordInto(AIState::Dialogue);
  ASSERT_NE(out, nullptr) << s.History();
  EXPECT_EQ(out->from, AIState::CountingTen);
  EXPECT_EQ(s.she->dialogueThen(), AIState::FoundYou);
}

// She walks from the hall into A1 through its closed door.
TEST(VelmoraErrands, SheOpensAClosedDoorOnHerWayAndMarksALockedOneAndTurnsAway) {
  for (const bool locked : {false, true}) {
    School s;
    ASSERT_TRUE(s.ready());
    AIRoom* a1 = s.Room("A1");
    ASSERT_TRUE(a1 && !a1->door.empty() && a1->door[0] && a1->roomPoint);
    AIInteractibleObject& doorMarker = *a1->door[0];
    auto* door = lb::Ref<DynamicObject>(doorMarker.dynamicObj).get();
    ASSERT_NE(door, nullptr);
    if (door->isOpened) door->UseObject(false);
    a1->isLockedRoom = false;
    door->useType = locked ? Type_Use::Locked : Type_Use::Normal;
    door->isLocked = locked;
    s.Step(1.5f);
    ASSERT_FALSE(door->isOpened);
    s.she->notarget = true;
    const Vector3 outside = doorMarker.GetNearestDoorPoint(a1->roomPoint->transform().position() + Vector3{0, 0, -20});
    s.HuntFrom(outside + Vector3{3.0f, 0.0f, 0.0f}, 270.0f);
    s.she->ChangeState(AIState::Searching, "test");
    s.she->wayPointChosenLocation = a1->roomPoint->transform().position();
    s.she->PatrolToDestination(s.she->wayPointChosenLocation);
    ASSERT_TRUE(s.StepUntil(15.0f, [&] { return s.Entered(AIState::InteractingWithDoor); })) << s.History();
    // She may ask at the door of the room first (a short Dialogue), then works it.
    ASSERT_TRUE(s.StepUntil(5.0f, [&] {
      return s.she->state() != AIState::InteractingWithDoor && s.she->state() != AIState::Dialogue;
    })) << s.History();
    EXPECT_TRUE(s.RecordInto(AIState::Dialogue) == nullptr ||
                std::string(s.RecordInto(AIState::Dialogue)->why.data()) == "asks at the door of A1");
    s.Step(1.0f);
    EXPECT_EQ(door->isOpened, !locked) << s.History();
    EXPECT_EQ(a1->isLockedRoom, locked);
    if (locked) {
      EXPECT_STREQ(s.she->historyAt(s.she->historyCount() - 1).why.data(), "found A1 locked") << s.History();
      EXPECT_GT(Vector3::Distance(s.she->wayPointChosenLocation, a1->roomPoint->transform().position()), 1.0f)
          << "she turns to another waypoint";
      // She knows now: the door is no longer one she works.
      EXPECT_FALSE(s.she->errands->IsDoorCanBeInteracted(doorMarker));
    }
  }
}

TEST(VelmoraErrands, SheTurnsOffALitClassRoomSwitchAndAsksOnlyOneTimeInFour) {
  School s;
  ASSERT_TRUE(s.ready());
  s.TurnPowerOn();
  ASSERT_TRUE(s.PowerOn());
  AIRoom* a1 = s.Room("A1");
  ASSERT_TRUE(a1 && a1->lightSwitch);
  auto* lightSwitch = lb::Ref<LightSwitch>(a1->lightSwitch->lightSwitch).get();
  ASSERT_TRUE(lightSwitch && lightSwitch->isOn);
  // The director may have locked A1 this game: open its door so nothing stands between her and
  // the switch.
  ASSERT_TRUE(!a1->door.empty() && a1->door[0]);
  auto* door = lb::Ref<DynamicObject>(a1->door[0]->dynamicObj).get();
  ASSERT_NE(door, nullptr);
  door->useType = Type_Use::Normal;
  door->isLocked = false;
  if (!door->isOpened) door->UseObject(false);
  s.Step(1.0f);
  ASSERT_TRUE(door->isOpened);
  s.she->notarget = true;
  s.HuntFrom(a1->roomPoint->transform().position(), 0.0f);
  s.PlacePlayer(s.Room("D2")->roomPoint->transform().position(), 0.0f);  // far off, not looking
  s.Step(0.2f);
  int yes = 0;
  constexpr int kAsks = 800;
  for (int i = 0; i < kAsks; ++i) yes += s.she->errands->IsSwitchCanBeInteracted(a1) ? 1 : 0;
  EXPECT_GT(yes, kAsks * 15 / 100);
  EXPECT_LT(yes, kAsks * 35 / 100);
  EXPECT_FALSE(s.she->errands->IsSwitchCanBeInteracted(s.Room("Storage"))) << "not a class room, no switch";

  s.she->ChangeState(AIState::Searching, "test");
  s.she->errands->RunSwitchOffLights(*s.she, *a1->lightSwitch);
  EXPECT_EQ(s.she->state(), AIState::InteractingWithSwitch);
  ASSERT_TRUE(s.StepUntil(15.0f, [&] { return s.she->state() == AIState::Searching; })) << s.History();
  EXPECT_FALSE(lightSwitch->isOn);
  for (int i = 0; i < 100; ++i) ASSERT_FALSE(s.she->errands->IsSwitchCanBeInteracted(a1)) << "the light is off";
}

// The player stands inside A1's first locker with its door shut; she arrives beside it.
TEST(VelmoraErrands, FromTheThirdHideInARoomSheOpensTheLockerInsteadOfPeeringIn) {
  struct Case {
    int hiddenBefore;
    AIState next;
  };
  for (const Case c : {Case{3, AIState::LockerCheckUp}, Case{1, AIState::LookInsideLocker}}) {
    School s;
    ASSERT_TRUE(s.ready());
    AIRoom* a1 = s.Room("A1");
    ASSERT_TRUE(a1 && !a1->lockers.empty());
    AIInteractibleObject& locker = *a1->lockers[0];
    ASSERT_GE(locker.pointsOfInteraction.size(), 2u);
    s.PlacePlayer(locker.transform().parent()->position(), 0.0f);
    s.Step(0.5f);
    locker.dynamicObj->gameObject().SendMessage(world_msg::UseObject, false);  // built open: shut it
    s.Step(1.5f);
    ASSERT_TRUE(s.player->isInLocker) << "the locker's floor puts him in it";
    ASSERT_FALSE(locker.IsDynamicObjectOpen());
    a1->numberOfTimeHiddenHere = c.hiddenBefore;
    const Vector3 side = locker.pointsOfInteraction[1]->transform().position();
    s.HuntFrom(side + Vector3{0.0f, 0.0f, -1.0f}, 0.0f);
    s.she->wayPointChosenLocation = side;
    s.she->ChangeState(AIState::AroundLocker, "test: saw him hide");
    s.she->playerAgent->SetDestination(side);
    ASSERT_TRUE(s.StepUntil(8.0f, [&] { return s.Entered(c.next); })) << s.History();
    if (c.next == AIState::LockerCheckUp) {
      ASSERT_TRUE(s.StepUntil(6.0f, [&] { return s.Entered(AIState::FoundYou); })) << s.History();
      EXPECT_TRUE(locker.IsDynamicObjectOpen());
      const auto* found = s.RecordInto(AIState::Dialogue);
      ASSERT_NE(found, nullptr);
      EXPECT_STREQ(found->why.data(), "checked the locker the player hid in three times");
    } else {
      EXPECT_EQ(a1->numberOfTimeHiddenHere, c.hiddenBefore + 1);
      s.player->state = 1;  // crouched: never found by peering
      ASSERT_TRUE(s.StepUntil(8.0f, [&] { return s.she->state() == AIState::Searching; })) << s.History();
      EXPECT_FALSE(locker.IsDynamicObjectOpen()) << "she only peered in";
      EXPECT_FLOAT_EQ(s.she->timeBeforeRecheckingTheLocker, VelmoraErrands::kRecheckDelay);
    }
  }
}

// The power on, the player in a lit class room far away, her mood allowing the errand: she goes
// to the storage room, pulls the lever, and hides or lurks there; a player at the lever is caught.
TEST(VelmoraErrands, SheCutsThePowerInTheStorageRoomAndWaitsThereInTheDark) {
  std::vector<float> stepMicros;
  int lurked = 0, hid = 0;
  for (const unsigned seed : {7u, 8u, 9u, 10u, 11u, 12u}) {
    PowerMood mood;  // outlives her
    School s(seed);
    ASSERT_TRUE(s.ready());
    s.TurnPowerOn();
    ASSERT_TRUE(s.PowerOn());
    s.she->mood = &mood;
    s.she->notarget = true;
    AIRoom* storage = s.Room("Storage");
    ASSERT_NE(storage, nullptr);
    s.PlacePlayer(s.Room("A1")->roomPoint->transform().position(), 0.0f);
    s.HuntFrom({40.0f, 0.0f, 26.0f}, 0.0f);  // hall B, outside every room
    const bool settled = s.StepUntil(60.0f, [&] {
      if (s.she->stepMicros > 0.0f) stepMicros.push_back(s.she->stepMicros);
      return !s.PowerOn() && s.she->PathCompleted() &&
             (s.she->state() == AIState::WaitInsideRoom || s.she->state() == AIState::HideInsideLocker);
    });
    ASSERT_TRUE(settled) << s.History();
    EXPECT_TRUE(s.Entered(AIState::MoveToLocation));
    EXPECT_TRUE(s.Entered(AIState::ShutDownPower));
    EXPECT_FLOAT_EQ(mood.coolDownSet, VelmoraErrands::kPowerCutCoolDown);
    EXPECT_FALSE(s.PowerOn());
    EXPECT_TRUE(InStorage(s.she->transform().position()))
        << s.she->transform().position().x << " " << s.she->transform().position().z;
    const lb::Json dump = s.engine->DumpState()["stalker"];
    EXPECT_EQ(dump["hideRoom"], "Storage");
    EXPECT_TRUE(s.she->IsHidingFromPlayer());

    // The player walks up to the lever (his back to her) and she comes out for him.
    s.she->notarget = false;
    const AIInteractibleObject* lever = s.she->playerInteractedDoor.get();
    ASSERT_TRUE(lever && lever->powerSwitch);
    const bool lurking = s.she->state() == AIState::WaitInsideRoom;
    (lurking ? lurked : hid)++;
    s.PlacePlayer(lever->pointsOfInteraction[0]->transform().position(), 0.0f);
    // A teleported capsule at rest touches no new floor, so the floor tracking keeps his old
    // room: tell it the room he now stands in.
    s.player->currentRoom = storage;
    ASSERT_TRUE(s.StepUntil(4.0f, [&] {
      return s.she->state() == AIState::Attacking || s.she->state() == AIState::ScarePlayer;
    })) << s.History();
    if (lurking) {
      EXPECT_EQ(s.she->state(), AIState::Attacking);
      EXPECT_STREQ(s.RecordInto(AIState::Attacking)->why.data(), "was waiting in the dark storage room");
    }
  }
  EXPECT_GT(lurked + hid, 0);
  std::sort(stepMicros.begin(), stepMicros.end());
  if (!stepMicros.empty()) {
    std::printf("her physics step on the power errand: p50 %.1f us, p99 %.1f us over %zu steps (lurked %d, hid %d)\n",
                stepMicros[stepMicros.size() / 2], stepMicros[stepMicros.size() * 99 / 100], stepMicros.size(), lurked,
                hid);
  }
}

TEST(VelmoraErrands, SheCarriesADroppedKeyToTheRoomTheDirectorNamesAndGuardsItFromALocker) {
  School s;
  ASSERT_TRUE(s.ready());
  auto* director = s.engine->CreateGameObject("KeyDirector")->AddComponent<StandInDirector>();
  AIRoom* c2 = s.Room("C2");
  ASSERT_TRUE(c2 && !c2->keySpawnPoints.empty() && !c2->lockers.empty());
  director->keyRoom = c2;
  lb::GameObject* key = s.engine->CreateGameObject("Key_A1");
  s.she->notarget = true;
  s.HuntFrom({20.0f, 0.0f, 26.0f}, 0.0f);  // hall B
  s.PlacePlayer({22.0f, 0.0f, 26.0f}, 0.0f);
  key->transform().SetPosition({21.0f, 0.05f, 26.0f});
  s.player->lastDroppedKey = key;
  s.Step(0.2f);
  s.she->errands->TakeDroppedKey(*s.she);
  EXPECT_EQ(s.she->state(), AIState::HideTheKey);
  EXPECT_FALSE(key->activeSelf()) << "she carries it";
  EXPECT_EQ(s.player->lastDroppedKey.get(), nullptr);
  s.Step(0.2f);
  EXPECT_EQ(director->asked, 1);
  lb::Json dump = s.engine->DumpState()["stalker"];
  EXPECT_EQ(dump["stolenKey"], "Key_A1");
  EXPECT_EQ(dump["hideRoom"], "C2");
  EXPECT_EQ(dump["errand"]["type"], "StealKey");
  ASSERT_TRUE(s.StepUntil(60.0f, [&] { return s.she->state() == AIState::HideInsideLocker; })) << s.History();
  EXPECT_TRUE(key->activeSelf());
  const bool onASpot = std::any_of(c2->keySpawnPoints.begin(), c2->keySpawnPoints.end(), [&](const auto& spot) {
    return spot && Vector3::Distance(spot->transform().position(), key->transform().position()) < 0.01f;
  });
  EXPECT_TRUE(onASpot) << "laid on one of C2's key spots";
  dump = s.engine->DumpState()["stalker"];
  EXPECT_TRUE(dump["stolenKey"].is_null());
  EXPECT_EQ(dump["guardKey"], "Key_A1");
  ASSERT_NE(s.she->errandStates->currentLockerForHide.get(), nullptr);
  EXPECT_EQ(s.she->errandStates->currentLockerForHide->room.get(), c2);
}

// Every room her errands go to has what they index; a room without lockers or lurking spots
// makes her lurk or wait where she stands instead of failing.
TEST(VelmoraErrands, TheRoomsHerErrandsUseHaveTheirSpotsAndARoomWithoutThemFallsBack) {
  School s;
  ASSERT_TRUE(s.ready());
  const AIRoom* storage = s.Room("Storage");
  ASSERT_NE(storage, nullptr);
  EXPECT_FALSE(storage->lockers.empty());
  EXPECT_FALSE(storage->pointsForWaitingInside.empty());
  ASSERT_NE(s.she->errands, &VelmoraErrandHooks::Defaults());
  auto* errands = dynamic_cast<VelmoraErrands*>(s.she->errands);
  ASSERT_NE(errands, nullptr);
  EXPECT_EQ(errands->StorageRoom(), storage);
  ASSERT_NE(errands->PowerSwitch(), nullptr);
  EXPECT_EQ(errands->PowerSwitch()->room.get(), storage);
  for (const auto& room : AIRoomManager::instance->rooms) {
    if (!room || room->roomType != RoomType::ClassRoom) continue;  // where keys are hidden
    EXPECT_FALSE(room->lockers.empty()) << room->roomName;
    EXPECT_FALSE(room->keySpawnPoints.empty()) << room->roomName;
    EXPECT_TRUE(room->roomPoint) << room->roomName;
  }
  AIRoom* bare = s.Room("SideRoom1");
  ASSERT_TRUE(bare && bare->lockers.empty() && bare->pointsForWaitingInside.empty());
  s.she->notarget = true;
  s.HuntFrom(bare->roomPoint->transform().position(), 0.0f);
  s.she->hideRoom = bare;
  lb::LogCapture log;
  s.she->errands->HideInsideLockerCurrentRoom(*s.she);
  EXPECT_EQ(s.she->state(), AIState::WaitInsideRoom);
  EXPECT_TRUE(
      log.Contains(lb::LogLevel::Error, "VelmoraErrands: room SideRoom1 has no locker to hide in; she lurks instead"));
  EXPECT_TRUE(log.Contains(lb::LogLevel::Error,
                           "VelmoraErrands: room SideRoom1 has no lurking spot; she waits where she stands"));
  s.Step(1.0f);
  EXPECT_EQ(s.she->state(), AIState::WaitInsideRoom);
}

}  // namespace

namespace {

// A mood whose anger a test sets; nothing else rises.
class AngerMood : public VelmoraMoodHooks {
 public:
  int anger = 0;
  int AngerLevel() const override { return anger; }
};

// Her lurk ends after its authored time, longer the angrier she is, and her wait beside a locker
// the player is not in ends too: she searches again instead of standing there for the rest of the game.
TEST(VelmoraErrands, HerLurkAndHerWaitBesideAnEmptyLockerEndAfterTheirAuthoredTime) {
  struct Case {
    int anger;
    float limit;  // seconds
  };
  for (const Case c : {Case{0, VelmoraErrands::kLurkSeconds},
                       Case{2, VelmoraErrands::kLurkSeconds + 2 * VelmoraErrands::kLurkPerAnger},
                       Case{9, VelmoraErrands::kLurkMaxSeconds}}) {
    AngerMood mood;
    mood.anger = c.anger;
    School s;
    ASSERT_TRUE(s.ready());
    s.she->mood = &mood;
    s.she->notarget = true;
    AIRoom* a1 = s.Room("A1");
    ASSERT_TRUE(a1 && !a1->pointsForWaitingInside.empty());
    s.PlacePlayer(s.Room("C3")->roomPoint->transform().position(), 0.0f);
    s.HuntFrom(a1->roomPoint->transform().position(), 0.0f);
    s.she->hideRoom = a1;
    s.she->errands->WaitForAmbushInsideRoom(*s.she);
    ASSERT_EQ(s.she->state(), AIState::WaitInsideRoom);
    s.Step(c.limit - 1.0f);
    EXPECT_EQ(s.she->state(), AIState::WaitInsideRoom) << "anger " << c.anger << ": " << s.History();
    ASSERT_TRUE(s.StepUntil(2.0f, [&] { return s.she->state() == AIState::Searching; })) << s.History();
    EXPECT_TRUE(s.Entered(AIState::Searching, "gave up lurking"));
  }

  School s;
  ASSERT_TRUE(s.ready());
  s.she->notarget = true;
  AIInteractibleObject& locker = *s.Room("A1")->lockers[0];
  ASSERT_GE(locker.pointsOfInteraction.size(), 2u);
  s.PlacePlayer(s.Room("C3")->roomPoint->transform().position(), 0.0f);
  const Vector3 side = locker.pointsOfInteraction[1]->transform().position();
  s.HuntFrom(side + Vector3{0.0f, 0.0f, -1.0f}, 0.0f);
  s.she->wayPointChosenLocation = side;
  s.she->ChangeState(AIState::AroundLocker, "test: thought he hid");
  s.she->playerAgent->SetDestination(side);
  s.Step(VelmoraErrands::kAroundLockerGiveUp - 1.0f);
  EXPECT_EQ(s.she->state(), AIState::AroundLocker) << s.History();
  ASSERT_TRUE(s.StepUntil(2.0f, [&] { return s.she->state() == AIState::Searching; })) << s.History();
  EXPECT_TRUE(s.Entered(AIState::Searching, "nobody in the locker after all"));
}

}  // namespace

namespace {

// An errand dropped on the way (she saw the player far off and walked to where he stood) ends at
// that spot: she searches again rather than standing there for the rest of the game.
TEST(VelmoraErrands, AnErrandDroppedOnTheWayEndsInASearchWhereSheArrives) {
  School s;
  ASSERT_TRUE(s.ready());
  s.she->notarget = true;
  s.PlacePlayer(s.Room("C3")->roomPoint->transform().position(), 0.0f);
  s.HuntFrom({10.0f, 0.0f, 2.0f}, 90.0f);
  s.she->MoveToCertainLocation({14.0f, 0.0f, 2.0f});
  s.she->slowDownType = SlowDownType::Normal;  // as seeing him drops it
  ASSERT_EQ(s.she->state(), AIState::MoveToLocation);
  ASSERT_TRUE(s.StepUntil(8.0f, [&] { return s.she->state() == AIState::Searching; })) << s.History();
  EXPECT_TRUE(s.Entered(AIState::Searching, "her errand is off"));
}

}  // namespace
