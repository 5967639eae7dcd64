// Doors, lockers and planks of the real school worked as the player and the stalker work them:
// the lock and key rules, what the doors tell her, and the guards she puts on them.
#include <gtest/gtest.h>

#include "bindings/BindingNames.h"
#include "building/AIInteractibleObject.h"
#include "building/AIRoom.h"
#include "game/DoorAndKeyManager.h"
#include "interfaces/GameManagerInterface.h"
#include "interfaces/WorldMessages.h"
#include "platform/animation/Animation.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/widgets/Text.h"
#include "player/PlayerController.h"
#include "support/AllocationCounter.h"
#include "support/TestEngine.h"
#include "support/game/FirstStart.h"
#include "world/DynamicObject.h"
#include "world/DynamicObjectPlank.h"
#include "world/InteractManager.h"
#include "world/WorldFixture.h"

namespace {

using lb::Vector3;
using world_fixture::School;

// The spot lies 1.5 m in front of the aim point along z and 0.2 m to its side, with the aim point
// at eye height. The tests share the pair so that the ray lands on the A2 door in each of them.
const Vector3 kHallBeforeA2{16.0f, 0.0f, 14.6f};
const Vector3 kA2DoorFace{16.2f, 1.1f, 16.1f};

// A hidden row comes back as a null pointer, so it is turned into a text that no prompt uses. A
// failed comparison then prints a readable value instead of dereferencing null.
std::string Row1(const School& s) { return s.interact->promptRow(1) ? *s.interact->promptRow(1) : "(hidden)"; }

// The hall-side standing spot of a room's main door and the middle of its doorway at eye height.
struct DoorApproach {
  Vector3 feet, face;
};
// Needs a first door whose marker has two points, one on each side of the doorway. The one farther
// from the room's centre is the hall side: with the centre at 0 and points at 4 and 6 along a
// line, 36 beats 16 and the point at 6 is taken. Squared lengths are enough because only their
// order matters. The aim point is halfway between the two, with its height replaced by 1.1.
DoorApproach ApproachOf(const AIRoom& room) {
  const AIInteractibleObject& marker = *room.door[0];
  const Vector3 a = marker.pointsOfInteraction[0]->transform().position();
  const Vector3 b = marker.pointsOfInteraction[1]->transform().position();
  const Vector3 centre = room.transform().position();
  const bool aOutside = (a - centre).sqrMagnitude() > (b - centre).sqrMagnitude();
  const Vector3 middle = (a + b) * 0.5f;
  return {aOutside ? a : b, {middle.x, 1.1f, middle.z}};
}

TEST(DoorRules, ALockedDoorRattlesWithoutItsKeyAndWithItUnlocksATenthLaterAndOpens) {
  School school;
  ASSERT_TRUE(school.player && school.interact && school.inventory);
  // One of the class rooms the key director locked for this game.
  ASSERT_NE(DoorAndKeyManager::instance, nullptr);
  ASSERT_FALSE(DoorAndKeyManager::instance->roomsSelected.empty());
  const AIRoom& lockedRoom = *DoorAndKeyManager::instance->roomsSelected.front();
  DynamicObject* door = lb::Ref<DynamicObject>(lockedRoom.door[0]->dynamicObj).get();
  ASSERT_NE(door, nullptr);
  const DoorApproach approach = ApproachOf(lockedRoom);
  ASSERT_TRUE(door->isLocked);
  ASSERT_EQ(door->keyType, Type_Key::Inventory);
  // She lurks far away: the unlock calls her out at once, the use itself is out of earshot.
  world_fixture::StandInStalker* her = school.AddStalker({0.0f, 0.0f, 45.0f});
  her->hiding = true;

  school.inventory->titled[door->keyID].Title = lockedRoom.roomName + " Door Key";
  school.StandAndLook({approach.feet.x, 0.0f, approach.feet.z}, approach.face);
  ASSERT_TRUE(school.interact->RaycastObject);
  EXPECT_EQ(school.interact->RaycastObject->name(), "door");
  // The prompt says it is locked and what opens it, before anyone has tried it.
  const std::string room = lockedRoom.roomName;
  EXPECT_EQ(Row1(school), "Locked");
  EXPECT_EQ(school.interact->promptInfo(), "Needs the " + room + " key");
  EXPECT_EQ(school.interact->shownCrosshair(), "Crosshair/Open");

  school.Console("use");
  EXPECT_TRUE(door->FoundLocked);
  // Tried without the key, it says so in words.
  EXPECT_EQ(GameManagerInterface::instance->HintText->text, "Locked. Needs the " + room + " key");
  EXPECT_TRUE(door->m_Animation->IsPlaying("DoorLockedRattle"));
  school.Step(0.5f);
  EXPECT_TRUE(door->isLocked);
  EXPECT_FALSE(door->isOpened);
  EXPECT_EQ(school.interact->shownCrosshair(), "Crosshair/Locked");

  school.inventory->items[door->keyID] = 2;  // two keys of the same id
  school.Step(0.05f);
  EXPECT_EQ(Row1(school), "Unlock " + room);
  EXPECT_TRUE(school.interact->promptInfo().empty());
  EXPECT_EQ(school.interact->shownCrosshair(), "Crosshair/Unlock");
  door->gameObject().GetComponent<AIInteractibleObject>()->room->isLockedRoom = true;

  school.Console("use");
  EXPECT_EQ(school.inventory->items[door->keyID], 1) << "one key is used, the other stays";
  school.Step(0.05f);
  EXPECT_TRUE(door->isLocked) << "not before a tenth of a second";
  school.Step(0.1f);
  EXPECT_FALSE(door->isLocked);
  EXPECT_TRUE(door->isOpened);
  EXPECT_FALSE(door->gameObject().GetComponent<AIInteractibleObject>()->room->isLockedRoom);
  EXPECT_EQ(her->forcedAlerts, 1);
  EXPECT_EQ(her->noiseAlerts, 0);
  school.Step(1.5f);
  EXPECT_NEAR(door->LocalYaw(), 270.0f, 0.5f) << "swung 90 degrees into the room";
  EXPECT_EQ(door->useType, Type_Use::Normal) << "an unlocked door stays unlocked for the save";
}

TEST(DoorRules, ADoorUsedWithin30MetresOfHerAlertsHerAndItsSwingFeedsHerMood) {
  struct Case {
    float metres;
    int alerts;
  };
  // The two distances sit on either side of the 30 m hearing limit: 25 is inside and gives one
  // alert, 31 is outside and gives none.
  for (const Case c : {Case{25.0f, 1}, Case{31.0f, 0}}) {
    SCOPED_TRACE(c.metres);
    // A new school for each case gives a shut door and counters at zero, so nothing carries over
    // from the first distance to the second.
    School school;
    ASSERT_TRUE(school.player);
    // The player is placed before she is added, because her position is given as an offset from
    // the player.
    school.StandAndLook(kHallBeforeA2, kA2DoorFace);
    world_fixture::StandInStalker* her = school.AddStalker({c.metres, 0.0f, 0.0f});
    DynamicObject* door = school.Dynamic("A2 door");
    ASSERT_NE(door, nullptr);
    ASSERT_FALSE(door->isOpened);
    school.Console("use");
    EXPECT_TRUE(door->isOpened);
    // Checked without a step, since the noise alert goes out with the use itself. The door event
    // comes from the swing, so it is counted only after 1.5 s of stepping.
    EXPECT_EQ(her->noiseAlerts, c.alerts);
    school.Step(1.5f);
    EXPECT_EQ(her->doorEvents, 1) << "the open event reaches her whatever the distance";
    EXPECT_EQ(her->slams, 0) << "an ordinary opening never slams";
  }
}

TEST(DoorRules, EnragedWithin3MetresSheBarsThePlayerButHerForcefulOpeningSlams) {
  School school;
  ASSERT_TRUE(school.player);
  school.StandAndLook(kHallBeforeA2, kA2DoorFace);
  world_fixture::StandInStalker* her = school.AddStalker({2.5f, 0.0f, 0.0f});
  // Both conditions are met here: she is enraged, and 2.5 m is inside the 3 m limit. The player's
  // use must therefore leave the door shut even after time for a full swing.
  her->enraged = true;
  DynamicObject* door = school.Dynamic("A2 door");
  ASSERT_NE(door, nullptr);
  school.Console("use");
  school.Step(1.5f);
  EXPECT_FALSE(door->isOpened);

  // Her own message goes straight to the door and is not held back by the guard that stopped the
  // player, although she is still enraged and just as near.
  door->gameObject().SendMessage(world_msg::VelmoraUseObject, false);
  EXPECT_TRUE(door->isOpened);
  EXPECT_TRUE(door->isVelmoraSlam);
  // 0.8 s is roughly half the 1.5 s given to an ordinary swing, so the door reaches its final yaw
  // in time only because she opens it faster.
  school.Step(0.8f);
  EXPECT_EQ(her->slams, 1);
  EXPECT_FALSE(door->isVelmoraSlam) << "the open event ends the slam window";
  EXPECT_NEAR(door->LocalYaw(), 270.0f, 0.5f) << "her swing runs at double speed";
}

TEST(DoorRules, ALockerCannotBePulledShutWithHerWithin2MetresButOpensWithHerThere) {
  School school;
  ASSERT_TRUE(school.player);
  DynamicObject* locker = nullptr;
  // Keeps the first locker found; the later ones are passed over. The next check relies on lockers
  // standing open at the start.
  for (DynamicObject* d : school.engine->FindObjectsOfType<DynamicObject>())
    if (d->IsLocker() && !locker) locker = d;
  ASSERT_NE(locker, nullptr);
  ASSERT_TRUE(locker->isOpened);
  world_fixture::StandInStalker* her = school.AddStalker({1.5f, 0.0f, 0.0f});
  // Using the locker directly skips the ray, so the player need not stand before it. The guard
  // goes by her distance to the player, not to the locker: 1.5 m is inside the limit of 2 and the
  // locker stays open.
  locker->UseObject(false);
  school.Step(1.0f);
  EXPECT_TRUE(locker->isOpened) << "she is at arm's length";

  // Half a metre beyond the limit, the very same call now shuts the locker, which proves that her
  // nearness alone refused it before.
  her->transform().SetPosition(school.player->transform().position() + Vector3{2.5f, 0.0f, 0.0f});
  locker->UseObject(false);
  school.Step(1.0f);
  EXPECT_FALSE(locker->isOpened);
  EXPECT_NEAR(locker->LocalYaw(), 0.0f, 0.5f);

  // She is back inside the limit, yet the use succeeds because the guard covers closing only. The
  // state flips within the call, so no step is needed.
  her->transform().SetPosition(school.player->transform().position() + Vector3{1.5f, 0.0f, 0.0f});
  locker->UseObject(false);
  EXPECT_TRUE(locker->isOpened);
}

TEST(DoorRules, AJammedDoorStaysLockedUntilItsLastPlankIsKnockedOff) {
  School school;
  DynamicObject* door = school.Dynamic("SideRoom1 door");
  ASSERT_NE(door, nullptr);
  ASSERT_EQ(door->Planks.size(), 3u);
  // The objects are collected before the first knock because the plank component vanishes from
  // each one as it comes off. The objects themselves stay, so these pointers remain usable through
  // the loop.
  std::vector<lb::GameObject*> planks;
  for (const auto& p : door->Planks) planks.push_back(&p->gameObject());
  for (size_t i = 0; i < planks.size(); ++i) {
    // Read before each knock, so the lock is seen holding with 0, 1 and 2 planks off. Only after
    // the third does the check below the loop expect it to be gone.
    EXPECT_TRUE(door->isLocked) << i << " planks off";
    planks[i]->SendMessage(world_msg::UseObject, false);
    school.Step(0.1f);
    EXPECT_EQ(planks[i]->GetComponent<DynamicObjectPlank>(), nullptr) << "a knocked plank is no longer one";
    // A loose plank must be moved by physics, so its body may no longer be kinematic.
    EXPECT_FALSE(planks[i]->GetComponent<lb::Rigidbody>()->isKinematic);
  }
  EXPECT_FALSE(door->isLocked);
  door->UseObject(false);
  EXPECT_TRUE(door->isOpened);
}

// The ray, the reticle and the prompts run every frame: looking at a door (prompts and the
// game manager's prompt rows included) and at nothing allocate nothing.
TEST(InteractionRay, AFrameOnADoorOrOnNothingAllocatesNothing) {
  School school;
  ASSERT_TRUE(school.interact);
  school.StandAndLook(kHallBeforeA2, kA2DoorFace);
  ASSERT_TRUE(school.interact->RaycastObject);
  school.interact->Update();
  testing_support::AllocationCounter::Start();
  for (int i = 0; i < 60; ++i) school.interact->Update();
  EXPECT_EQ(testing_support::AllocationCounter::Stop(), 0);
  EXPECT_EQ(Row1(school), "Open");

  school.StandAndLook(kHallBeforeA2, {16.0f, 1.1f, 5.0f});  // down the hall, away from everything
  ASSERT_FALSE(school.interact->RaycastObject);
  school.interact->Update();
  testing_support::AllocationCounter::Start();
  for (int i = 0; i < 60; ++i) school.interact->Update();
  EXPECT_EQ(testing_support::AllocationCounter::Stop(), 0);
}

}  // namespace

namespace {

// A drawer is a small fixture of its own: a static box with the drawer clips. A body that lands
// in it hangs under it (so it moves with it); lifted out, it goes back where it hung before.
TEST(DrawerCarry, ABodyLandingInADrawerHangsUnderItAndLiftedOutGoesBackToItsOldParent) {
  auto engine = testing_support::MakeGameEngine();
  engine->BeginSceneBuild();
  lb::GameObject* drawer = engine->CreateGameObject("Drawer");
  drawer->transform().SetPosition({0.0f, 0.5f, 0.0f});
  drawer->AddComponent<lb::BoxCollider>()->SetSize({1.0f, 0.2f, 1.0f});
  auto* clips = drawer->AddComponent<lb::Animation>();
  clips->playAutomatically = false;
  clips->clipNames = {"DrawerOpen", "DrawerClose"};
  auto* dynamic = drawer->AddComponent<DynamicObject>();
  dynamic->dynamicType = Type_Dynamic::Drawer;
  dynamic->m_Animation = clips;
  dynamic->useAnim = dynamic->useAnim2 = "DrawerOpen";
  dynamic->backUseAnim = dynamic->backUseAnim2 = "DrawerClose";
  lb::GameObject* shelf = engine->CreateGameObject("Shelf");
  lb::GameObject* box = engine->CreateGameObject("Box", &shelf->transform());
  box->transform().SetPosition({0.0f, 0.9f, 0.0f});
  box->AddComponent<lb::BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
  box->AddComponent<lb::Rigidbody>();
  engine->EndSceneBuild();

  testing_support::StepSeconds(*engine, 1.0f);
  EXPECT_EQ(box->transform().parent(), &drawer->transform()) << "landed in the drawer";
  dynamic->UseObject(false);
  EXPECT_TRUE(dynamic->isOpened);
  testing_support::StepSeconds(*engine, 0.1f);
  box->transform().SetPosition({3.0f, 3.0f, 0.0f});
  testing_support::StepSeconds(*engine, 0.2f);
  EXPECT_EQ(box->transform().parent(), &shelf->transform()) << "lifted out, back under its old parent";
}

}  // namespace

namespace {

// A release of Use while a panel owns the controls (the game manager's lock states) or while an
// object is dragged does nothing; the next release after that works. While locked no prompt shows.
TEST(InteractionRay, UseDoesNothingWhileThePanelOrADragHoldsTheHands) {
  School school;
  ASSERT_TRUE(school.interact && GameManagerInterface::instance);
  school.StandAndLook(kHallBeforeA2, kA2DoorFace);
  DynamicObject* door = school.Dynamic("A2 door");
  ASSERT_NE(door, nullptr);
  auto tapUse = [&] {
    school.engine->Get<lb::Input>().TapButton(input_button::Use);
    testing_support::StepFrames(*school.engine, 3);
  };

  GameManagerInterface::instance->LockStates(true, true, false, false, 0);
  EXPECT_TRUE(school.interact->inUse);
  testing_support::StepFrames(*school.engine, 2);
  EXPECT_EQ(school.interact->promptRow(1), nullptr);
  tapUse();
  EXPECT_FALSE(door->isOpened);
  GameManagerInterface::instance->LockStates(false, true, false, false, 0);

  school.interact->isHeld = true;
  tapUse();
  EXPECT_FALSE(door->isOpened);
  school.interact->isHeld = false;

  tapUse();
  EXPECT_TRUE(door->isOpened);
}

}  // namespace
