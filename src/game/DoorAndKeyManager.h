#pragma once
// The key and door director: at scene start it locks four random class rooms, hands their names
// to the letters puzzle, hides the body in a locker and lays the four keys out (three in other
// class rooms, one in a utility room) so that every game can be finished; during play it answers
// the stalker's progress questions. The draw itself is DoorAndKeyManagerPlan's.
//
// Randomness comes from the game's seed: the uniform draws from the engine's shared generator,
// the shuffles from this object's own generator, seeded from the shared one at creation, so
// `--seed N` repeats a layout.
#include <string>
#include <vector>

#include "game/DoorAndKeyManagerPlan.h"
#include "interfaces/DirectorInterface.h"
#include "platform/core/Random.h"
#include "platform/core/Vector3.h"
#include "platform/storage/Json.h"

class AIRoomManager;
class DeadBody;
class Electricity;
class LettersPuzzleManager;

class DoorAndKeyManager : public DirectorInterface {
  LB_COMPONENT(DoorAndKeyManager)

 public:
  // A laid-out key: the room it opens, the room it lies in and the pickup (null once destroyed).
  struct SpawnedKey {
    int keyId = 0;
    std::string opens;
    std::string liesIn;
    lb::Vector3 position;
    lb::Ref<lb::GameObject> pickup;
  };

  static DoorAndKeyManager* instance;

  lb::Ref<AIRoomManager> roomManager;  // at start, the scene's when unset
  lb::Ref<LettersPuzzleManager> letterPuzzleManager;
  lb::Ref<lb::GameObject> keyTemplate;  // inactive key pickup (InventoryItem + KeyNameTag)
  int keysToSpawn = director::kRoomsToLock;
  std::vector<lb::Ref<AIRoom>> roomsSelected;  // the locked rooms, shuffled after the key lists
  lb::Ref<Electricity> electricity;            // at start, from the game manager's object
  lb::Ref<DeadBody> deadbody;
  std::vector<lb::Ref<AIRoom>> roomsWithKeys;  // the three class rooms that received a key
  lb::Random rng;                              // the shuffles; seeded at creation

  std::vector<std::string> lockedRoomNames;  // in selection order (the letters' order)
  std::vector<SpawnedKey> keys;
  std::string bodyRoom, bodyLocker;
  director::Plan drawn;       // the draw in force (room indices into roomManager->rooms)
  bool drawFromSave = false;  // the draw came from a loaded save (DoorAndKeyManager_Saved.cpp)

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void SetupDoorsAndKey();
  // A shown copy of the key template at `location`, for key `id` of room `roomName`.
  lb::GameObject* SpawnKey(int id, const std::string& roomName, const lb::Vector3& location);

  bool CheckIfNumberOfKeysAreUnlocked(int number) const override;
  bool CheckIfRoomsHaveKeys() const override;
  AIRoom* GetRoomToHideKey(const CustomTag* playerFloorTag) override;
  // How many of the locked rooms' first doors are no longer locked.
  int OpenedLockedDoors() const;

  // The draw by room names, for a save; and the inverse, checked against this school's rooms
  // (false with `error` when it does not fit them). DoorAndKeyManager_Saved.cpp.
  lb::Json SavedDraw() const;
  bool ReadSavedDraw(const lb::Json& saved, director::Plan& plan, std::string& error) const;
  void PresetSavedCode(const lb::Json& saved);

  // The dump's "director" member.
  lb::Json Report() const;

  static void Reflect(lb::ComponentTypeBuilder<DoorAndKeyManager>& b);

 private:
  std::vector<director::RoomInfo> DescribeRooms() const;
  void LockRoom(AIRoom& room);
  void HideBody(AIRoom& room, int locker);
  lb::Vector3 KeySpot(const director::KeyPlacement& key) const;
};
