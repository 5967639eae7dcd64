#pragma once
// One room of the building as the stalker knows it: its doors, lockers, light switch, key spots,
// waiting spots and the counters of how often the player was caught hiding here.
#include <string>
#include <utility>
#include <vector>

#include "building/BuildingTypes.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Vector3.h"

class AIInteractibleObject;
class StalkPoint;
class Waypoint;

class AIRoom : public lb::Component {
  LB_COMPONENT(AIRoom)

 public:
  // Seconds a recorded hide is remembered before the count drops by one.
  static constexpr float kForgetSeconds = 200.0f;

  AIRoom();

  // Room label ("A1" .. "D2" for class rooms, "Storage", "Exit", ...); gives the key identity.
  std::string roomName;
  // At start-up replaced by the one stalk point that names this room (see StalkPoint).
  std::vector<lb::Ref<StalkPoint>> stalkPoints;
  std::vector<lb::Ref<AIInteractibleObject>> lockers;
  bool isVisitedRoom = false;
  // Waypoint at the room's middle; where she goes when sent to the room. Optional.
  lb::Ref<Waypoint> roomPoint;
  // Element 0 is the main door (harassment, ambush).
  std::vector<lb::Ref<AIInteractibleObject>> door;
  lb::Ref<AIInteractibleObject> lightSwitch;  // optional
  bool playerInRoom = false;
  bool isLockedRoom = false;
  RoomType roomType = RoomType::ClassRoom;
  std::vector<lb::Ref<lb::GameObject>> keySpawnPoints;
  // 0: outside the main door; 1 and 2: ambush spots inside.
  std::vector<lb::Ref<lb::GameObject>> pointsForWaitingPlayer;
  // Lurking spots used after she cuts the power.
  std::vector<lb::Ref<lb::GameObject>> pointsForWaitingInside;
  int numberOfTimeHiddenHere = 0;
  float timeBeforeRoomIsForgotton = 0.0f;  // seconds
  // The room's own generator, used only by Shuffle. Seeded from the clock at construction and
  // re-seeded from the engine's shared generator at creation so seeded runs repeat.
  lb::Random rng;

  void Awake() override;
  void FixedUpdate() override;

  // Counts one more hide and restarts the forgetting countdown.
  void HiddenHere();
  // Inventory ID of this room's door key by exact room name; 0 for names outside the table.
  int GetKeyID() const;
  static int KeyIDForRoomName(const std::string& name);
  // A random locker whose door is closed, or null when every locker is open (or there are none).
  AIInteractibleObject* GetRandomUnOpenedLocker();
  // The first locker (array order) closer than 2 m to `position`; null when none.
  AIInteractibleObject* GetLockerAtTheGivenPosition(const lb::Vector3& position) const;

  // In-place Fisher-Yates with this room's generator: while n > 1, k in [0, n), n -= 1, swap k, n.
  template <class T>
  void Shuffle(std::vector<T>& list) {
    int n = static_cast<int>(list.size());
    while (n > 1) {
      const int k = rng.Range(0, n);
      --n;
      std::swap(list[k], list[n]);
    }
  }

  static void Reflect(lb::ComponentTypeBuilder<AIRoom>& b);
};
