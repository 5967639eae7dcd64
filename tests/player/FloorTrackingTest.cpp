// Floor tracking: the floor underfoot tells the player controller (and the stalker) the room and
// locker the player is in.
#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "building/AIInteractibleObject.h"
#include "building/AIRoom.h"
#include "building/CustomTag.h"
#include "building/SceneNames.h"
#include "platform/input/Input.h"
#include "player/Footsteps.h"
#include "player/PlayerController.h"
#include "player/PlayerRig.h"
#include "support/TestEngine.h"
#include "support/game/FirstStart.h"

using player_fixture::Box;
using player_fixture::Hold;

namespace {

// Room and locker stay null unless given, so a hall floor names neither. The rig reads this tag
// from whichever floor is under the player.
CustomTag* Tag(lb::GameObject* floor, AIFloor kind, AIRoom* room = nullptr, AIInteractibleObject* locker = nullptr) {
  auto* tag = floor->AddComponent<CustomTag>();
  tag->aiFloorType = kind;
  tag->room = room;
  tag->locker = locker;
  return tag;
}

}  // namespace

// Walks one straight line along z over three tiles that meet at z = 2 and z = 4. Each crossing
// changes the floor's kind, which is what makes the controller update its room and locker.
TEST(FloorTracking, HallToLockerToHallSetsAndClearsRoomAndLocker) {
  auto engine = testing_support::MakeGameEngine();
  // Hall floor for z < 2, a locker floor 2..4, hall again beyond (a second hall tile).
  lb::GameObject* roomObject = engine->CreateGameObject("A1");
  auto* room = roomObject->AddComponent<AIRoom>();
  room->roomName = "A1";
  auto* locker = engine->CreateGameObject(scene_object::Locker)->AddComponent<AIInteractibleObject>();
  Tag(Box(*engine, "HallFloor", {0, -0.5f, -8}, {10, 1, 20}), AIFloor::Hall);
  Tag(Box(*engine, "LockerFloor", {0, -0.5f, 3}, {10, 1, 2}), AIFloor::Locker, room, locker);
  Tag(Box(*engine, "HallFloor2", {0, -0.5f, 14}, {10, 1, 20}), AIFloor::Hall);

  // The start at z = 0 lies on the first hall tile, 2 m short of the locker floor.
  lb::GameObject* player = CreatePlayerRig(*engine, {0, 0, 0}, 0.0f);
  testing_support::GiveBindingsASettingsStore(*player);
  auto* pc = player->GetComponent<PlayerController>();
  testing_support::StepFrames(*engine, 20);
  pc->controllable = true;
  EXPECT_EQ(pc->currentRoom.get(), nullptr);
  EXPECT_FALSE(pc->isInLocker);

  // At the 4 m/s walk speed, 0.75 s ends near z = 3, the middle of the 2 m locker tile, with about
  // 1 m to spare on either side.
  Hold(*engine, 0, 1, 0.75f);  // about 3 m: onto the locker floor
  EXPECT_TRUE(pc->isInLocker);
  EXPECT_EQ(pc->currentRoom.get(), room);
  EXPECT_EQ(pc->currentLocker.get(), locker);
  // The room is told as well as the controller, so both sides must agree after a crossing.
  EXPECT_TRUE(room->playerInRoom);
  EXPECT_EQ(pc->GetFloorTag()->aiFloorType, AIFloor::Locker);

  Hold(*engine, 0, -1, 0.75f);  // back onto the hall
  EXPECT_FALSE(pc->isInLocker);
  EXPECT_EQ(pc->currentRoom.get(), nullptr);
  EXPECT_EQ(pc->currentLocker.get(), nullptr);
  EXPECT_FALSE(room->playerInRoom);
}

// Pins down that tracking reacts to a change of floor kind, not to a change of tag: both floors
// are AIFloor::Room, so crossing from A1 to A2 leaves A1 current.
TEST(FloorTracking, RoomToRoomOfTheSameKindKeepsTheFirstRoom) {
  auto engine = testing_support::MakeGameEngine();
  auto* a = engine->CreateGameObject("A1")->AddComponent<AIRoom>();
  auto* b = engine->CreateGameObject("A2")->AddComponent<AIRoom>();
  Tag(Box(*engine, "A1Floor", {0, -0.5f, -4}, {10, 1, 10}), AIFloor::Room, a);
  // The first floor spans z = -9 to 1 and this one 1 to 11, so they meet without a gap.
  Tag(Box(*engine, "A2Floor", {0, -0.5f, 6}, {10, 1, 10}), AIFloor::Room, b);
  lb::GameObject* player = CreatePlayerRig(*engine, {0, 0, 0}, 0.0f);
  testing_support::GiveBindingsASettingsStore(*player);
  auto* pc = player->GetComponent<PlayerController>();
  testing_support::StepFrames(*engine, 20);
  pc->controllable = true;
  // No frame has run since control was given, so the room was already found during the 20 settling
  // frames.
  EXPECT_EQ(pc->currentRoom.get(), a);
  Hold(*engine, 0, 1, 1.5f);  // 6 m: well onto the second room's floor
  // Proves the walk took place; a player who never left A1 would pass the next two checks too.
  EXPECT_GT(player->transform().position().z, 3.0f);
  EXPECT_EQ(pc->currentRoom.get(), a);
  EXPECT_FALSE(b->playerInRoom);
}

TEST(Footsteps, WalkingPlaysStepsAndZoomWalkingDoesNot) {
  for (bool zoom : {false, true}) {
    SCOPED_TRACE(zoom);
    auto s = player_fixture::MakeScene();
    auto* steps = s.player->GetComponent<Footsteps>();
    // The key stays down for the whole walk, so in the zoom pass no step may sound at all.
    s.engine->Get<lb::Input>().SetKeyState(s.controller->ZoomKey, zoom);
    const int before = steps->stepsPlayed();
    Hold(*s.engine, 0, 1, 2.0f);
    if (zoom) {
      EXPECT_EQ(steps->stepsPlayed(), before);
    } else {
      // One walk step per 0.75 s.
      EXPECT_GE(steps->stepsPlayed() - before, 2);
      // 2.0 s / 0.75 s is about 2.7, so the count is two or three, depending on when the first
      // step falls.
      EXPECT_LE(steps->stepsPlayed() - before, 3);
      // rfind with position 0 can match only at the start, which makes this a prefix test.
      EXPECT_EQ(steps->lastClip().rfind("Footstep_Floor_", 0), 0u);
    }
  }
}
