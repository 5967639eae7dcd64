// The key and door director, the letters puzzle and the keypad in the real school: every layout
// can be finished, the boards show the code, the keypad takes it, and the body falls out.
#include <gtest/gtest.h>

#include <set>

#include "building/AIInteractibleObject.h"
#include "building/AIRoom.h"
#include "building/AIRoomManager.h"
#include "building/CustomTag.h"
#include "building/SceneNames.h"
#include "building/Waypoint.h"
#include "content/SchoolBuilder.h"
#include "game/DoorAndKeyManager.h"
#include "interfaces/VelmoraLink.h"
#include "interfaces/VelmoraMessages.h"
#include "interfaces/WorldMessages.h"
#include "platform/core/AssetPaths.h"
#include "platform/core/Console.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "support/TestEngine.h"
#include "support/game/FirstStart.h"
#include "world/ApplyForce.h"
#include "world/DeadBody.h"
#include "world/DynamicObject.h"
#include "world/InteractManager.h"
#include "world/Keypad.h"
#include "world/KeypadButton.h"
#include "world/LettersPuzzleBoard.h"
#include "world/LettersPuzzleManager.h"
#include "world/WorldFixture.h"

namespace {

using lb::Vector3;
using world_fixture::School;

// Reduces the live rooms to plain data, so that plans can be drawn hundreds of times without
// rebuilding the school. The order is kept, so a room index in a plan is also an index into this
// list.
std::vector<director::RoomInfo> RoomsOf(const AIRoomManager& manager) {
  std::vector<director::RoomInfo> rooms;
  for (const auto& r : manager.rooms)
    rooms.push_back({r->roomName, r->roomType, r->GetKeyID(), static_cast<int>(r->keySpawnPoints.size()),
                     static_cast<int>(r->lockers.size())});
  return rooms;
}

// Takes the room's first door, so the room must have one. The door is stored under a more general
// type, hence the cast through Ref.
DynamicObject* DoorOf(const AIRoom& room) { return lb::Ref<DynamicObject>(room.door[0]->dynamicObj).get(); }

// A stalker who is scaring the player, counting what the keypad tells her.
class ScaringStalker : public VelmoraInterface {
  LB_COMPONENT(ScaringStalker)

 public:
  // The messages reach the two counters only through these bindings. Without them both counts
  // would stay at zero and the checks for zero would pass for nothing.
  static void Reflect(lb::ComponentTypeBuilder<ScaringStalker>& b) {
    b.Message(stalker_msg::AlertToPlayerPosition, &ScaringStalker::Alert);
    b.Message(stalker_msg::AttackFromScare, &ScaringStalker::Attack);
  }
  // Always true, which keeps the keypad on the branch it takes while she is scaring the player.
  bool IsScaringPlayer() const override { return true; }
  void Alert(bool) { ++alerts; }
  void Attack() { ++attacks; }
  int alerts = 0, attacks = 0;
};

TEST(KeyDirectorPlan, EverySeedGivesASolvableLayoutWithNoKeyBehindItsOwnDoor) {
  School school;
  ASSERT_NE(AIRoomManager::instance, nullptr);
  const std::vector<director::RoomInfo> rooms = RoomsOf(*AIRoomManager::instance);
  // An empty string means the rooms meet the plan's needs; otherwise the text says what is wrong,
  // and the test prints it.
  ASSERT_EQ(director::CheckRooms(rooms), "") << "the school carries the layout";
  for (unsigned seed = 1; seed <= 200; ++seed) {
    SCOPED_TRACE(seed);
    // Draws and shuffles use two separate generators with different seeds, so one sequence does
    // not repeat the other. Both follow from the loop's seed, so a failing layout can be drawn
    // again from the number in the trace.
    lb::Random draws(seed), shuffles(seed * 7919u);
    const director::Plan plan = director::DrawPlan(rooms, draws, shuffles);
    ASSERT_TRUE(plan.valid) << plan.error;
    ASSERT_EQ(plan.lockedRooms.size(), 4u);
    ASSERT_EQ(plan.keys.size(), 4u);
    EXPECT_TRUE(director::IsSolvable(plan, static_cast<int>(rooms.size())));
    for (const auto& key : plan.keys) {
      EXPECT_NE(key.room, key.opens);
      // The index means a locker only when inLocker is set. A key at spawn point 2 does not clash
      // with a body in locker 2 of the same room.
      EXPECT_FALSE(key.inLocker && key.room == plan.bodyRoom && key.index == plan.bodyLocker) << "key with the body";
    }
    // The last key is special: it opens the last locked room and lies in the open in a utility
    // room, at spawn point 0 or 1, never in a locker.
    const director::KeyPlacement& fourth = plan.keys.back();
    EXPECT_EQ(fourth.opens, plan.lockedRooms.back());
    EXPECT_EQ(rooms[static_cast<size_t>(fourth.room)].type, RoomType::UtilityRoom);
    EXPECT_FALSE(fourth.inLocker);
    EXPECT_TRUE(fourth.index == 0 || fourth.index == 1);
  }
}

TEST(KeyDirectorPlan, TheSolvabilityCheckCatchesCyclesAndFollowsChains) {
  // Rooms 0..3 locked, 4 and 5 open. Each case: where keys for rooms 0..3 lie.
  struct Case {
    // Entry k is the room where the key of room k lies, so {4, 0, 1, 5} puts the key of room 0 in
    // room 4.
    std::vector<int> liesIn;
    bool solvable;
  } cases[] = {
      {{4, 0, 1, 5}, true},   // 1 behind 0, 2 behind 1: a chain from an open room
      {{1, 0, 4, 5}, false},  // 0 and 1 hold each other's key
      {{1, 2, 0, 5}, false},  // a three-room cycle
      {{0, 4, 4, 5}, false},  // a key in its own room
  };
  // In the first case room 4 gives key 0, room 0 gives key 1 and room 1 gives key 2, while room 5
  // gives key 3, so every door opens. In the third, keys 0, 1 and 2 lie in rooms 1, 2 and 0: only
  // room 3 can ever be opened.
  for (const Case& c : cases) {
    director::Plan plan;
    plan.lockedRooms = {0, 1, 2, 3};
    // Every key lies outside a locker at index 0, so the cases differ in nothing but the room.
    for (int k = 0; k < 4; ++k) plan.keys.push_back({k, k, c.liesIn[static_cast<size_t>(k)], false, 0});
    // Six rooms are the four locked ones plus 4 and 5. The first three entries are enough to name
    // a failed case, as in 401 or 120.
    EXPECT_EQ(director::IsSolvable(plan, 6), c.solvable) << c.liesIn[0] << c.liesIn[1] << c.liesIn[2];
  }
}

TEST(KeyDirector, ProgressQuestionsAndHidingRoomsFollowTheDoors) {
  School school;
  DoorAndKeyManager* director = DoorAndKeyManager::instance;
  ASSERT_NE(director, nullptr);
  ASSERT_EQ(director->roomsSelected.size(), 4u);
  for (const auto& room : director->roomsSelected) {
    EXPECT_TRUE(room->isLockedRoom);
    EXPECT_TRUE(DoorOf(*room)->isLocked);
    EXPECT_FALSE(DoorOf(*room)->isOpened) << "a locked door stands shut";
  }
  EXPECT_TRUE(director->CheckIfNumberOfKeysAreUnlocked(0));
  EXPECT_FALSE(director->CheckIfNumberOfKeysAreUnlocked(1));
  // The door is unlocked by message, without a key, so the count must follow the door's own state.
  // Taking the third room also shows that the order of unlocking does not matter.
  DoorOf(*director->roomsSelected[2])->gameObject().SendMessage(world_msg::UnlockDoor);
  EXPECT_TRUE(director->CheckIfNumberOfKeysAreUnlocked(1));
  EXPECT_FALSE(director->CheckIfNumberOfKeysAreUnlocked(2));

  // A bare object with a hall tag of B plays the floor the question is asked from; no player has
  // to stand there.
  lb::GameObject* floor = school.engine->CreateGameObject("HallBFloor");
  auto* hallB = floor->AddComponent<CustomTag>();
  hallB->aiFloorType = AIFloor::Hall;
  hallB->Tag = "B";
  std::set<std::string> fromHallB, fromElsewhere;
  // Rooms are drawn at random, so many draws are needed before each has surely come up. With ten
  // equally likely rooms, the chance that a given one stays out of 300 draws is 0.9 to the power
  // 300, about 2 in 10^14.
  for (int i = 0; i < 300; ++i) {
    if (AIRoom* r = director->GetRoomToHideKey(hallB)) fromHallB.insert(r->roomName);
    if (AIRoom* r = director->GetRoomToHideKey(nullptr)) fromElsewhere.insert(r->roomName);
  }
  EXPECT_FALSE(fromHallB.count("B1") || fromHallB.count("B2"));
  std::set<std::string> unlockedClassRooms;
  for (const auto& r : AIRoomManager::instance->rooms)
    if (r->roomType == RoomType::ClassRoom && !r->isLockedRoom) unlockedClassRooms.insert(r->roomName);
  // Equality proves two things at once: no locked room is ever offered, and each unlocked class
  // room can be.
  EXPECT_EQ(fromElsewhere, unlockedClassRooms);
}

TEST(KeyDirector, EachLockedRoomsBoardShowsItsDigitInItsSlot) {
  School school;
  const DoorAndKeyManager* director = DoorAndKeyManager::instance;
  ASSERT_NE(director, nullptr);
  const std::string code = director->letterPuzzleManager->CodeText();
  // Must hold before the loop below, which indexes the code by slot number.
  ASSERT_EQ(code.size(), 4u);
  // The keypad keeps the code as a number, which can match the text only because the first digit
  // is never zero: "0123" would come back as "123".
  EXPECT_EQ(std::to_string(director->letterPuzzleManager->keyPad->AccessCode), code);
  std::set<int> slotsUsed;
  int shown = 0;
  for (const auto& board : director->letterPuzzleManager->boards) {
    const bool locked = std::find(director->lockedRoomNames.begin(), director->lockedRoomNames.end(),
                                  board->roomName) != director->lockedRoomNames.end();
    for (int s = 0; s < LettersPuzzleBoard::kSlots; ++s) {
      const int digit = board->shownDigits[static_cast<size_t>(s)];
      // A negative digit marks a blank slot.
      if (digit < 0) continue;
      EXPECT_TRUE(locked) << board->roomName << " is not locked but shows a digit";
      // A digit's slot is its place in the code: with code 5831, a board that fills slot 2 must
      // show 3.
      EXPECT_EQ(digit, code[static_cast<size_t>(s)] - '0') << board->roomName << " slot " << s;
      slotsUsed.insert(s);
      ++shown;
    }
  }
  EXPECT_EQ(shown, 4);
  // Four digits in four different slots means each place of the code is shown exactly once. Two
  // boards both using slot 1 would still give four digits, but only three slots.
  EXPECT_EQ(slotsUsed.size(), 4u);
}

// What the player sees of the boards: a painted digit is drawn, every chalk triangle's front (the
// engine's winding: Cross(b - a, c - a) points out of the front) faces the room, the strokes stand
// clear of the board's surface, blank slots are not drawn, and slots 0..3 run from the viewer's
// left to right.
TEST(LettersPuzzle, ChalkDigitsFaceTheRoomInFrontOfTheBoardAndReadLeftToRight) {
  School school;
  const DoorAndKeyManager* director = DoorAndKeyManager::instance;
  ASSERT_NE(director, nullptr);
  int drawn = 0;
  for (const auto& board : director->letterPuzzleManager->boards) {
    const AIRoom* room = board->gameObject().GetComponentInParent<AIRoom>();
    ASSERT_TRUE(room && room->roomPoint) << board->roomName;
    const lb::Transform* surface = board->transform().Find("BoardSurface");
    ASSERT_NE(surface, nullptr) << board->roomName;
    const Vector3 front = board->transform().forward();
    // Distances are measured along the board's front direction. Half the surface's depth is added
    // to its centre: a centre at 10.00 with a depth of 0.04 has its face at 10.02, and chalk must
    // then lie beyond 10.025.
    const float surfaceFront = Vector3::Dot(surface->position(), front) + 0.5f * surface->lossyScale().z;
    Vector3 toRoom = room->roomPoint->transform().position() - board->transform().position();
    // Height is dropped, so only the horizontal direction decides whether the board faces its
    // room.
    toRoom.y = 0.0f;
    ASSERT_GT(Vector3::Dot(toRoom, front), 0.0f) << board->roomName << "'s board faces away from its room";
    // The viewer looks along -front, and up crossed with the view direction gives his right. For a
    // front of +z this is -x: someone facing the board sees +x on his left.
    const Vector3 viewerRight = Vector3::Cross(Vector3::up(), -front);
    // Starts far below any real position, so slot 0 passes and only slots 1 to 3 are truly
    // compared.
    float previousAcross = -1e9f;
    for (int s = 0; s < LettersPuzzleBoard::kSlots; ++s) {
      lb::MeshRenderer* renderer = board->holders[static_cast<size_t>(s)].get();
      ASSERT_NE(renderer, nullptr) << board->roomName << " slot " << s;
      const lb::Transform& slot = renderer->transform();
      const float across = Vector3::Dot(slot.position(), viewerRight);
      // Checked before blank slots are skipped, so their places must run left to right as well.
      EXPECT_GT(across, previousAcross + 0.1f) << board->roomName << " slot " << s << " is not right of slot " << s - 1;
      previousAcross = across;
      if (board->shownDigits[static_cast<size_t>(s)] < 0) {
        EXPECT_FALSE(renderer->isActiveAndEnabled()) << board->roomName << " blank slot " << s << " is drawn";
        continue;
      }
      EXPECT_TRUE(renderer->isActiveAndEnabled()) << board->roomName << " slot " << s;
      const auto* filter = renderer->gameObject().GetComponent<lb::MeshFilter>();
      // At least one whole triangle is required, or the loop below would run zero times and pass
      // an empty digit.
      ASSERT_TRUE(filter && filter->mesh && filter->mesh->indices.size() >= 3) << board->roomName;
      const lb::Mesh& mesh = *filter->mesh;
      for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        // The corners are taken into world space first, so any turn, scale or mirroring of the
        // slot counts in the winding, as it does on screen.
        const Vector3 a = slot.TransformPoint(mesh.vertices[mesh.indices[i]]);
        const Vector3 b = slot.TransformPoint(mesh.vertices[mesh.indices[i + 1]]);
        const Vector3 c = slot.TransformPoint(mesh.vertices[mesh.indices[i + 2]]);
        // The sign depends on the order of the corners: swapping b and c turns the cross product
        // round, and the triangle would face into the board.
        ASSERT_GT(Vector3::Dot(Vector3::Cross(b - a, c - a), front), 0.0f)
            << board->roomName << " slot " << s << " triangle " << i / 3 << " faces the board";
        for (const Vector3& v : {a, b, c})
          ASSERT_GT(Vector3::Dot(v, front) - surfaceFront, 0.005f)
              << board->roomName << " slot " << s << ": chalk not clear of the board's surface";
      }
      ++drawn;
    }
  }
  EXPECT_EQ(drawn, 4);
}

TEST(LettersPuzzle, CodesHaveFourDifferentDigitsAndNeverStartWithZero) {
  for (unsigned seed = 1; seed <= 200; ++seed) {
    // Each seed gets its own engine, and so its own code. The bare boards made below spare
    // building the whole school 200 times.
    auto engine = testing_support::MakeGameEngine(seed);
    std::vector<std::string> names;
    for (int b = 0; b < 4; ++b) {
      lb::GameObject* board = engine->CreateGameObject("Board");
      for (int s = 0; s < 4; ++s) {
        // A slot is a child named by the prefix and its index, with a mesh filter and a renderer
        // to draw on. The slots are made before the board component is added.
        lb::GameObject* slot =
            engine->CreateGameObject(scene_object::DigitSlotPrefix + std::to_string(s), &board->transform());
        slot->AddComponent<lb::MeshFilter>();
        slot->AddComponent<lb::MeshRenderer>();
      }
      // emplace_back returns the new string, so the same name goes into the list and onto the
      // board, which lets the puzzle match them.
      board->AddComponent<LettersPuzzleBoard>()->roomName = names.emplace_back("R" + std::to_string(b));
    }
    auto* puzzle = engine->CreateGameObject("Puzzle")->AddComponent<LettersPuzzleManager>();
    // One frame passes so that the components have started before the puzzle is set up.
    testing_support::StepFrames(*engine, 1);
    puzzle->SetupPuzzle(names);
    const std::string code = puzzle->CodeText();
    ASSERT_EQ(code.size(), 4u) << seed;
    EXPECT_NE(code[0], '0') << seed;
    // A set drops repeats, so four entries mean four different digits.
    EXPECT_EQ(std::set<char>(code.begin(), code.end()).size(), 4u) << code;
  }
}

TEST(Keypad, ExtraDigitsAreIgnoredAWrongCodeAlertsHerAndRestsTheKeysAndTheRightOneOpensTheExit) {
  School school;
  world_fixture::StandInStalker* her = school.AddStalker({0.0f, 0.0f, 40.0f});
  Keypad* pad = DoorAndKeyManager::instance->letterPuzzleManager->keyPad.get();
  ASSERT_NE(pad, nullptr);
  DynamicObject* exitDoor = school.Dynamic("ExitDoor");
  ASSERT_NE(exitDoor, nullptr);
  ASSERT_TRUE(exitDoor->isLocked);
  const std::string code = std::to_string(pad->AccessCode);
  // A wrong code of the right length: the code with its first two digits swapped.
  const std::string wrong = std::string{code[1], code[0]} + code.substr(2);

  school.Console("keypad del");  // delete on an empty display does nothing
  EXPECT_EQ(pad->numberInsert, "");
  // Five digits go in through the buttons themselves, as a player would press them, while later
  // entries use the console.
  for (char c : code + "9") pad->Button(c - '0')->UseObject(false);
  EXPECT_EQ(pad->numberInsert, code) << "the fifth digit is ignored";
  school.Console("keypad del");
  EXPECT_EQ(pad->numberInsert, code.substr(0, 3));
  // Three digits are left after the console's delete, so three more empty the display; leftovers
  // would spoil the next code.
  pad->InsertCode(Keypad::kDelete);
  pad->InsertCode(Keypad::kDelete);
  pad->InsertCode(Keypad::kDelete);

  school.Console("keypad " + wrong);
  // The short step matters: the next attempt must fall within the second of rest that follows a
  // refusal.
  school.Step(0.05f);
  EXPECT_FALSE(pad->m_accessGranted);
  EXPECT_EQ(pad->AccessCodeText->text, "DENIED");
  EXPECT_EQ(her->forcedAlerts, 1);
  EXPECT_TRUE(exitDoor->isLocked);
  school.Console("keypad " + code);  // during the second's rest: not taken
  school.Step(0.05f);
  EXPECT_FALSE(pad->m_accessGranted);
  // With the two steps of 0.05 s before it, this makes 1.1 s since the refusal, just past the
  // rest.
  school.Step(1.0f);
  school.Console("keypad " + code);
  school.Step(0.05f);
  EXPECT_TRUE(pad->m_accessGranted);
  EXPECT_EQ(pad->AccessCodeText->text, "GRANTED");
  EXPECT_FALSE(exitDoor->isLocked);
  EXPECT_EQ(her->forcedAlerts, 2) << "the right code is heard too";
  school.Console("keypad " + wrong);
  // Longer than a rest, so the keypad is shown to stay granted for good and not merely until its
  // keys wake.
  school.Step(1.1f);
  EXPECT_TRUE(pad->m_accessGranted) << "the keys stay dead once the code is accepted";
}

TEST(Keypad, WhileSheScaresThePlayerAWrongCodeMakesHerAttackAndARightOneGoesUnheard) {
  School school;
  lb::GameObject* herObject = school.engine->CreateGameObject("ScaringStalker");
  // Her object is published through the link the game uses to reach her, and the component with
  // the message counters is then added to it.
  VelmoraLink::Publish(*herObject);
  auto* her = herObject->AddComponent<ScaringStalker>();
  Keypad* pad = DoorAndKeyManager::instance->letterPuzzleManager->keyPad.get();
  const std::string code = std::to_string(pad->AccessCode);
  // A single digit is refused like any other wrong code, so it is enough to provoke her.
  school.Console("keypad 1");
  // Waits out the rest after the refusal, or the right code below would not be taken.
  school.Step(1.1f);
  EXPECT_EQ(her->attacks, 1);
  EXPECT_EQ(her->alerts, 0);
  school.Console("keypad " + code);
  school.Step(0.05f);
  EXPECT_TRUE(pad->m_accessGranted);
  // The right code leaves both counts as they were: one attack from before, and no alert.
  EXPECT_EQ(her->attacks, 1);
  EXPECT_EQ(her->alerts, 0);
}

TEST(DeadBody, StaysInItsShutLockerAndTumblesOutOnceItIsOpened) {
  School school;
  DeadBody* body = school.engine->FindObjectOfType<DeadBody>();
  ASSERT_NE(body, nullptr);
  ApplyForce* force = body->bodyForce.get();
  ASSERT_NE(force, nullptr);
  ASSERT_TRUE(force->locker);
  auto* locker = lb::Ref<DynamicObject>(force->locker).get();
  ASSERT_NE(locker, nullptr);
  EXPECT_FALSE(locker->isOpened);
  const auto* marker = locker->gameObject().GetComponent<AIInteractibleObject>();
  ASSERT_TRUE(marker && marker->hasDeadBody);
  // The door's parent is the cabinet, which stays put while the door swings, so the distance is
  // measured from there.
  const Vector3 cabinet = locker->transform().parent()->position();
  const Vector3 start = force->transform().position();
  // Two seconds give physics time to push the body about; it may not drift even a centimetre.
  school.Step(2.0f);
  EXPECT_LT((force->transform().position() - start).magnitude(), 0.01f) << "still while the locker is shut";

  locker->gameObject().SendMessage(world_msg::UseObject, false);
  // The door has been used, but the release waits for a delay: not yet at 0.3 s, done by 0.3 + 2.5
  // = 2.8 s.
  school.Step(0.3f);
  EXPECT_FALSE(force->released) << "not before the delay";
  school.Step(2.5f);
  EXPECT_TRUE(force->released);
  const Vector3 end = force->transform().position();
  // Only the horizontal distance counts here, so slumping down inside the cabinet cannot pass for
  // leaving it. The fall is checked separately.
  const float outOfCabinet = Vector3(end.x - cabinet.x, 0.0f, end.z - cabinet.z).magnitude();
  EXPECT_GT(outOfCabinet, 0.9f) << "the torso left the locker";
  EXPECT_LT(end.y, start.y - 0.3f) << "and fell";
}

TEST(KeyDirector, APlayerTakesAKeyUnlocksItsRoomAndTypesTheCodeToOpenTheExit) {
  School school;
  school.Console("notarget 1");
  DoorAndKeyManager* director = DoorAndKeyManager::instance;
  ASSERT_NE(director, nullptr);
  // The utility room's key lies in the open from the start.
  const DoorAndKeyManager::SpawnedKey& key = director->keys.back();
  ASSERT_TRUE(key.pickup);
  const AIRoom* opens = AIRoomManager::instance->FindRoom(key.opens);
  ASSERT_NE(opens, nullptr);
  const AIRoom* liesIn = AIRoomManager::instance->FindRoom(key.liesIn);
  ASSERT_NE(liesIn, nullptr);
  // Points from the key to the room's middle, with height removed, so that the player stands
  // inside the room and not beyond the wall the key may lie against.
  Vector3 towardMiddle = liesIn->transform().position() - key.position;
  towardMiddle.y = 0.0f;
  const Vector3 feet = key.position + towardMiddle.normalized() * 1.5f;  // far enough to look down at it
  school.StandAndLook({feet.x, 0.0f, feet.z}, key.position);
  ASSERT_TRUE(school.interact->RaycastObject) << "the key is in view";
  // Seeing something is not enough: the ray must hit this very key, or the use below would act on
  // another object.
  EXPECT_EQ(school.interact->RaycastObject.get(), key.pickup.get());
  school.Console("use");
  EXPECT_TRUE(director->Report()["keys"].back()["taken"].get<bool>());
  // The inventory is this fixture's stand-in: the pickup's item goes into it as the real one's would.
  school.inventory->AddItem(key.keyId, 1);

  const AIInteractibleObject& door = *opens->door[0];
  const Vector3 a = door.pointsOfInteraction[0]->transform().position();
  const Vector3 b = door.pointsOfInteraction[1]->transform().position();
  const Vector3 centre = opens->transform().position();
  // The door has two interaction points, and the one farther from the room's centre is outside.
  // Squared lengths order the same as lengths: 5 m against 3 m is 25 against 9.
  const Vector3 outside = (a - centre).sqrMagnitude() > (b - centre).sqrMagnitude() ? a : b;
  // The midpoint of the two lies in the doorway; aiming there at a height of 1.1 m meets the door
  // leaf.
  const Vector3 middle = (a + b) * 0.5f;
  school.StandAndLook({outside.x, 0.0f, outside.z}, {middle.x, 1.1f, middle.z});
  school.Console("use");
  school.Step(0.5f);
  EXPECT_FALSE(DoorOf(*opens)->isLocked);
  EXPECT_TRUE(director->CheckIfNumberOfKeysAreUnlocked(1));
  EXPECT_EQ(director->Report()["openedLockedDoors"], 1);

  // The code comes from the report and not from the boards, so opening one locked room is enough
  // to finish here. Showing the digits is tested separately.
  school.Console("keypad " + director->Report()["code"].get<std::string>());
  school.Step(0.1f);
  EXPECT_FALSE(school.Dynamic("ExitDoor")->isLocked);
}

// The layout repeats for a seed and changes with it.
lb::Json DirectorDumpForSeed(unsigned seed) {
  auto engine = testing_support::MakeGameEngine(seed);
  auto layout = content::LoadSchoolLayoutFile(lb::AssetPaths::Resolve(content::kSchoolLayoutAsset)).layout;
  // The school is put together between Begin and End, and the frames after it let the director
  // draw its layout before the state is read.
  engine->BeginSceneBuild();
  content::BuildSchool(*engine, *layout);
  engine->EndSceneBuild();
  testing_support::StepFrames(*engine, 2);
  // Only the director's part is returned, so differences elsewhere in the state cannot affect the
  // comparison.
  return engine->DumpState()["director"];
}

TEST(KeyDirector, TheDumpRepeatsForOneSeedAndDiffersForAnother) {
  const lb::Json first = DirectorDumpForSeed(5);
  // Guards the comparison below: two empty dumps would also be equal.
  EXPECT_EQ(first["lockedRooms"].size(), 4u);
  // The second call builds a new engine and school from nothing, so the match rests on the seed
  // and not on anything kept from the first.
  EXPECT_EQ(first, DirectorDumpForSeed(5));
  EXPECT_NE(first, DirectorDumpForSeed(6));
}

}  // namespace
