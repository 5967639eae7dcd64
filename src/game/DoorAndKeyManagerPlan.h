#pragma once
// The key director's draw, apart from the scene: which class rooms are locked, where their four
// keys lie and which locker hides the body, worked out on a plain description of the rooms so the
// same draw can be checked over many seeds without building the school.
//
// The draw follows the set-up order (select, shuffle the utility rooms, shuffle the selection,
// body, three keys, the fourth key) and takes its numbers from two generators: `draws` (the
// engine's shared generator: every uniform index) and `shuffles` (the director's own, used only
// by the Fisher-Yates shuffles). One difference from a plain draw keeps every game solvable: a
// key is never laid behind its own door, neither in its own room nor in a locked room whose key
// chain leads back to that door; such a room is dropped from the candidates and the key is
// drawn again.
#include <string>
#include <vector>

#include "building/BuildingTypes.h"
#include "platform/core/Random.h"

namespace director {

struct RoomInfo {
  std::string name;
  RoomType type = RoomType::ClassRoom;
  int keyId = 0;
  int keySpots = 0;
  int lockers = 0;
};

// Where one key lies: at key spot `index` of `room`, or (inLocker) inside locker `index` of it.
struct KeyPlacement {
  int keyId = 0;
  int opens = -1;  // index of the locked room it opens
  int room = -1;   // index of the room it lies in
  bool inLocker = false;
  int index = 0;
};

struct Plan {
  bool valid = false;
  std::string error;               // why the rooms cannot carry the layout (valid false)
  std::vector<int> lockedRooms;    // room indices in selection order (the letters' order)
  std::vector<int> selectedOrder;  // the selection after its shuffle (the key draw's order)
  int bodyRoom = -1;
  int bodyLocker = -1;
  std::vector<KeyPlacement> keys;  // one per locked room, in selection order of the key list
};

constexpr int kRoomsToLock = 4;

// Fisher-Yates as the rooms shuffle: while n > 1, k in [0, n), n -= 1, swap elements k and n.
template <class T>
void Shuffle(std::vector<T>& list, lb::Random& rng) {
  int n = static_cast<int>(list.size());
  while (n > 1) {
    const int k = rng.Range(0, n);
    --n;
    std::swap(list[k], list[n]);
  }
}

// An empty error when the rooms can carry the layout: at least seven class rooms, each with a
// locker, and a utility room; every utility room needs two key spots (any may come first).
std::string CheckRooms(const std::vector<RoomInfo>& rooms);

Plan DrawPlan(const std::vector<RoomInfo>& rooms, lb::Random& draws, lb::Random& shuffles);

// True when, starting from the unlocked rooms, every locked room can be opened: a locked room
// opens once the room its key lies in is open. Rooms outside `plan.lockedRooms` count as open.
bool IsSolvable(const Plan& plan, int roomCount);

}  // namespace director
