/*
 * Carries out the locked-room layout at scene start and answers questions about it during play.
 * Start finds the objects it works with and runs SetupDoorsAndKey, which takes a plan from a
 * pending save or from director::DrawPlan, then locks doors, names the rooms to the letters
 * puzzle, hides the body and lays out the keys. Plans speak of rooms by index, and the helpers
 * here turn those into scene objects. The lists filled on the way are what the progress questions
 * and Report later compare with the live doors and pickups. Awake has to come before Start, since
 * it seeds the generator the shuffles use.
 */
#include "game/DoorAndKeyManager.h"

#include "building/AIInteractibleObject.h"
#include "building/AIRoom.h"
#include "building/AIRoomManager.h"
#include "building/CustomTag.h"
#include "interfaces/GameManagerInterface.h"
#include "inventory/InventoryItem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/physics/Collider.h"
#include "platform/widgets/TextMesh.h"
#include "world/ApplyForce.h"
#include "world/DeadBody.h"
#include "world/DynamicObject.h"
#include "world/Electricity.h"
#include "world/KeyNameTag.h"
#include "world/Keypad.h"
#include "world/LettersPuzzleBoard.h"
#include "world/LettersPuzzleManager.h"

DoorAndKeyManager* DoorAndKeyManager::instance = nullptr;

namespace {

constexpr float kLockerKeyLift = 0.05f;  // metres above a locker's base: on its floor plate
constexpr float kLockerKeyBack = 0.4f;   // metres from the cabinet's middle towards its back panel

// Null when the marker is empty or leads to no DynamicObject, so callers test the result before
// touching the door.
DynamicObject* DoorOf(const lb::Ref<AIInteractibleObject>& marker) {
  return marker ? lb::Ref<DynamicObject>(marker->dynamicObj).get() : nullptr;
}

// Swings a door or locker door shut at once (local yaw 0 is every leaf's closed pose); a shut
// door no longer carves the navmesh.
void ShutAtOnce(DynamicObject& door) {
  // A door that is already shut is left entirely as it is, its obstacle settings included.
  if (!door.isOpened) return;
  door.transform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
  door.isOpened = false;
  if (door.obstacle) {
    door.obstacle->carving = false;
    door.obstacle->carveOnlyStationary = false;
  }
}

lb::Json Position(const lb::Vector3& p) { return lb::Json{{"x", p.x}, {"y", p.y}, {"z", p.z}}; }

}  // namespace

void DoorAndKeyManager::Reflect(lb::ComponentTypeBuilder<DoorAndKeyManager>& b) {
  b.Field("roomManager", &DoorAndKeyManager::roomManager);
  b.Field("letterPuzzleManager", &DoorAndKeyManager::letterPuzzleManager);
  b.Field("keyTemplate", &DoorAndKeyManager::keyTemplate);
  b.Field("keysToSpawn", &DoorAndKeyManager::keysToSpawn);
  b.Field("deadbody", &DoorAndKeyManager::deadbody);
}

void DoorAndKeyManager::Awake() {
  rng.Seed(engine().random().NextSeed());
  engine().SetStateReporter(
      "director", [this] { return Report(); }, this);
}

void DoorAndKeyManager::OnDestroy() {
  engine().RemoveStateReporter("director");
  // Each pointer is cleared only while it still points here, so a director that has since taken
  // over keeps its place.
  if (instance == this) instance = nullptr;
  if (DirectorInterface::instance == this) DirectorInterface::instance = nullptr;
}

void DoorAndKeyManager::Start() {
  instance = this;
  DirectorInterface::instance = this;
  if (GameManagerInterface::instance)
    electricity = GameManagerInterface::instance->gameObject().GetComponent<Electricity>();
  // The lookups from here on fill only what is still unset, so references given by the scene win.
  if (!roomManager) roomManager = AIRoomManager::instance;
  if (!letterPuzzleManager) letterPuzzleManager = engine().FindObjectOfType<LettersPuzzleManager>(true);
  if (roomManager && !storageRoom) storageRoom = roomManager->FindRoom("Storage");
  if (!powerSwitch) {
    // The loop runs to the end, so with several power switch markers the last one found is kept.
    for (AIInteractibleObject* marker : engine().FindObjectsOfType<AIInteractibleObject>(true))
      if (marker->powerSwitch) powerSwitch = marker;
  }
  // Last, because the set-up reads roomManager and letterPuzzleManager as resolved above.
  SetupDoorsAndKey();
}

// Boils each room down to its name, type, key id and counts, which is all the draw needs to pick
// an index. Empty entries are skipped just as in the room list of SetupDoorsAndKey; the two must
// skip alike, or a plan's index would mean a different room there. The caller has already checked
// roomManager.
std::vector<director::RoomInfo> DoorAndKeyManager::DescribeRooms() const {
  std::vector<director::RoomInfo> rooms;
  for (const auto& room : roomManager->rooms) {
    if (!room) continue;
    rooms.push_back({room->roomName, room->roomType, room->GetKeyID(), static_cast<int>(room->keySpawnPoints.size()),
                     static_cast<int>(room->lockers.size())});
  }
  return rooms;
}

void DoorAndKeyManager::SetupDoorsAndKey() {
  if (!roomManager) {
    lb::Log::Error("Key director: no room manager in the scene; no rooms are locked");
    return;
  }
  std::vector<AIRoom*> rooms;
  for (const auto& room : roomManager->rooms)
    if (room) rooms.push_back(room.get());
  director::Plan plan;
  drawFromSave = false;
  if (!DirectorInterface::pendingDraw.is_null()) {
    std::string error;
    // A saved draw that does not fit is logged and dropped, and a fresh layout is drawn below
    // instead of leaving the school without one.
    drawFromSave = ReadSavedDraw(DirectorInterface::pendingDraw, plan, error);
    if (!drawFromSave) lb::Log::Error("Key director: the saved draw does not fit this school (" + error + ")");
    if (drawFromSave && letterPuzzleManager) PresetSavedCode(DirectorInterface::pendingDraw);
    // Cleared whether or not it fitted, so a saved draw is used for one set-up only.
    DirectorInterface::pendingDraw = nullptr;
  }
  if (!drawFromSave) plan = director::DrawPlan(DescribeRooms(), engine().random(), rng);
  // Leaves before any door, locker or list is touched, so a failed draw keeps the rooms as they
  // were built.
  if (!plan.valid) {
    lb::Log::Error("Key director: " + plan.error + "; no rooms are locked");
    return;
  }
  drawn = plan;
  // The puzzle gets the names in selection order, while roomsSelected below follows the shuffled
  // order. With lockedRooms 5, 2, 9, 0 and selectedOrder 9, 0, 5, 2, the letters follow 5, 2, 9,
  // 0. Swapping the two lists would change which letter stands for which room.
  std::vector<std::string> names;
  for (int r : plan.lockedRooms) {
    LockRoom(*rooms[static_cast<size_t>(r)]);
    names.push_back(rooms[static_cast<size_t>(r)]->roomName);
  }
  lockedRoomNames = names;
  if (letterPuzzleManager) letterPuzzleManager->SetupPuzzle(names);
  roomsSelected.clear();
  for (int r : plan.selectedOrder) roomsSelected.emplace_back(rooms[static_cast<size_t>(r)]);
  HideBody(*rooms[static_cast<size_t>(plan.bodyRoom)], plan.bodyLocker);
  roomsWithKeys.clear();
  keys.clear();
  for (const director::KeyPlacement& key : plan.keys) {
    AIRoom& liesIn = *rooms[static_cast<size_t>(key.room)];
    // The key DrawPlan lays in a utility room is left out here, so a fresh draw of four keys gives
    // three entries. Some of these rooms may themselves be locked, which is what
    // CheckIfRoomsHaveKeys counts.
    if (liesIn.roomType == RoomType::ClassRoom) roomsWithKeys.emplace_back(&liesIn);
    const std::string& opens = rooms[static_cast<size_t>(key.opens)]->roomName;
    const lb::Vector3 at = KeySpot(key);
    // The spot is stored beside the pickup, so Report can still tell where a key was laid once the
    // pickup is gone.
    keys.push_back({key.keyId, opens, liesIn.roomName, at, SpawnKey(key.keyId, opens, at)});
  }
}

// Marks both the room and its doors: isLockedRoom is what GetRoomToHideKey and
// CheckIfRoomsHaveKeys read, a door's isLocked is what OpenedLockedDoors reads. All doors of a
// room share its key id, the same id the plan carries to SpawnKey, so door and pickup match.
void DoorAndKeyManager::LockRoom(AIRoom& room) {
  room.isLockedRoom = true;
  for (const auto& marker : room.door) {
    DynamicObject* door = DoorOf(marker);
    if (!door) continue;
    ShutAtOnce(*door);  // some class doors are built standing open
    door->useType = Type_Use::Locked;
    door->isLocked = true;
    door->keyType = Type_Key::Inventory;
    door->keyID = room.GetKeyID();
  }
}

void DoorAndKeyManager::HideBody(AIRoom& room, int lockerIndex) {
  AIInteractibleObject* locker = room.lockers[static_cast<size_t>(lockerIndex)].get();
  if (!locker) return;
  locker->hasDeadBody = true;
  bodyRoom = room.roomName;
  // The marker sits under its cabinet, and the cabinet's name is the one reported; a marker
  // without a parent reports its own name.
  lb::Transform* cabinet = locker->transform().parent();
  bodyLocker = cabinet ? cabinet->gameObject().name() : locker->gameObject().name();
  lb::Log::Info("dead body spawned in : " + room.roomName);
  // Lockers stand open when the school is built; the body's locker is shut on it, or it would
  // tumble out at once.
  if (DynamicObject* door = DoorOf(lb::Ref<AIInteractibleObject>(locker))) ShutAtOnce(*door);
  // By now the locker is marked, recorded and shut, so these hold even when there is no body
  // object to place.
  if (!deadbody || !cabinet) return;
  if (deadbody->bodyForce) deadbody->bodyForce->locker = locker->dynamicObj;
  deadbody->PutInsideLocker(*cabinet);
}

// Turns a placement into a world position. A locker or key spot that is empty falls back to the
// room's own position, so the key still gets laid somewhere.
lb::Vector3 DoorAndKeyManager::KeySpot(const director::KeyPlacement& key) const {
  const AIRoom& room = *roomManager->rooms[static_cast<size_t>(key.room)];
  if (key.inLocker) {
    const AIInteractibleObject* locker = room.lockers[static_cast<size_t>(key.index)].get();
    const lb::Transform* cabinet = locker ? locker->transform().parent() : nullptr;
    // For a cabinet at (2, 0, 5) facing (0, 0, 1) the key lies at (2, 0.05, 4.6).
    if (!cabinet) return room.transform().position();
    // On the floor plate against the back panel: a player hiding in the locker steps over it and
    // stands clear of it (a key hung higher would be in his way).
    return cabinet->position() + lb::Vector3::up() * kLockerKeyLift - cabinet->forward() * kLockerKeyBack;
  }
  const auto& spot = room.keySpawnPoints[static_cast<size_t>(key.index)];
  return spot ? spot->transform().position() : room.transform().position();
}

// The copy gets its name, id, message and label first and is activated last, so it never shows
// with the template's values. Without a template the result is null, and the caller still lists
// the key with an empty pickup.
lb::GameObject* DoorAndKeyManager::SpawnKey(int id, const std::string& roomName, const lb::Vector3& location) {
  if (!keyTemplate) {
    lb::Log::Error("Key director: no key template; the key of " + roomName + " is not laid out");
    return nullptr;
  }
  lb::GameObject* key = engine().Instantiate(*keyTemplate, location, lb::Quaternion::identity());
  key->SetName(roomName + " key");
  if (auto* item = key->GetComponent<InventoryItem>()) {
    item->InventoryID = id;
    item->message = "You found " + roomName + " door key!";
  }
  if (auto* tag = key->GetComponent<KeyNameTag>()) {
    tag->roomName = roomName;
    tag->keyId = id;
    if (tag->textMesh) tag->textMesh->text = roomName;
  }
  key->SetActive(true);
  return key;
}

// ---------------------------------------------------------------- progress questions

int DoorAndKeyManager::OpenedLockedDoors() const {
  // A room counts once at most, however many doors it has; one with no doors, or whose first
  // marker leads to no door, does not count.
  int opened = 0;
  for (const auto& room : roomsSelected) {
    if (!room || room->door.empty()) continue;
    const DynamicObject* door = DoorOf(room->door.front());
    if (door && !door->isLocked) ++opened;
  }
  return opened;
}

// A threshold, not an exact match: with three rooms opened, 2 and 3 give true and 4 gives false.
bool DoorAndKeyManager::CheckIfNumberOfKeysAreUnlocked(int number) const { return OpenedLockedDoors() >= number; }

bool DoorAndKeyManager::CheckIfRoomsHaveKeys() const {
  int locked = 0;
  for (const auto& room : roomsWithKeys)
    if (room && room->isLockedRoom) ++locked;
  // At least two of the key-holding class rooms must be marked locked: one gives false, two give
  // true.
  return locked > 1;
}

// Picks a random unlocked class room, passing over those whose name contains the tag of the hall
// the player stands in. Null when there is no room manager or no room qualifies.
AIRoom* DoorAndKeyManager::GetRoomToHideKey(const CustomTag* playerFloorTag) {
  if (!roomManager) return nullptr;
  const bool inHall = playerFloorTag && playerFloorTag->aiFloorType == AIFloor::Hall;
  // Outside a hall, or with no tag at all, the text is "X", so class rooms with a capital X in
  // their name are passed over instead.
  const std::string leaveOut = inHall ? playerFloorTag->Tag : std::string("X");
  if (inHall) lb::Log::Info("player in hall " + leaveOut);
  std::vector<AIRoom*> candidates;
  for (const auto& room : roomManager->rooms) {
    if (!room || room->roomType != RoomType::ClassRoom || room->isLockedRoom) continue;
    // The empty check matters: find on an empty string matches at position 0, which would rule out
    // every room. The match is a case-sensitive substring, so a tag "B" drops both "B2" and "1B".
    if (!leaveOut.empty() && room->roomName.find(leaveOut) != std::string::npos) continue;
    candidates.push_back(room.get());
  }
  if (candidates.empty()) return nullptr;
  // Range leaves out its upper bound, so five candidates give an index from 0 to 4; the empty list
  // has to be turned away first.
  return candidates[static_cast<size_t>(engine().random().Range(0, static_cast<int>(candidates.size())))];
}

// ---------------------------------------------------------------- dump

lb::Json DoorAndKeyManager::Report() const {
  lb::Json keyList = lb::Json::array();
  for (const SpawnedKey& k : keys) {
    // A taken pickup is destroyed, or hidden with its collider off.
    const lb::Collider* collider = k.pickup ? k.pickup->GetComponent<lb::Collider>() : nullptr;
    // A pickup with no collider counts as taken as well.
    const bool taken = !k.pickup || !k.pickup->activeInHierarchy() || !collider || !collider->enabled();
    keyList.push_back(lb::Json{{"keyId", k.keyId},
                               {"opens", k.opens},
                               {"liesIn", k.liesIn},
                               {"position", Position(k.position)},
                               {"taken", taken}});
  }
  lb::Json boards = lb::Json::object();
  std::string code;
  if (letterPuzzleManager) {
    code = letterPuzzleManager->CodeText();
    for (const auto& board : letterPuzzleManager->boards) {
      if (!board) continue;
      lb::Json slots = lb::Json::object();
      // A negative digit means the slot shows nothing and is left out. A board with 7 in slot 1
      // and nothing else reports "1": 7, and a board showing no digits is not listed.
      for (int s = 0; s < LettersPuzzleBoard::kSlots; ++s)
        if (board->shownDigits[static_cast<size_t>(s)] >= 0)
          slots[std::to_string(s)] = board->shownDigits[static_cast<size_t>(s)];
      if (!slots.empty()) boards[board->roomName] = slots;
    }
  }
  // Stays an empty object when there is no puzzle manager or it has no keypad, so the dump has the
  // member either way.
  lb::Json keypad = lb::Json::object();
  if (const Keypad* pad = letterPuzzleManager ? letterPuzzleManager->keyPad.get() : nullptr)
    keypad = lb::Json{{"typed", pad->numberInsert}, {"granted", pad->m_accessGranted}, {"denied", pad->deniedCount}};
  return lb::Json{{"lockedRooms", lockedRoomNames},
                  {"keys", keyList},
                  {"body", lb::Json{{"room", bodyRoom}, {"locker", bodyLocker}}},
                  {"code", code},
                  {"boards", boards},
                  {"openedLockedDoors", OpenedLockedDoors()},
                  {"keypad", keypad}};
}
