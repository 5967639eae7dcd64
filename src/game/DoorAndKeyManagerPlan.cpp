#include "game/DoorAndKeyManagerPlan.h"

#include <algorithm>

namespace director {
namespace {

void EraseValue(std::vector<int>& list, int value) { std::erase(list, value); }

const KeyPlacement* KeyFor(const Plan& plan, int lockedRoom) {
  for (const KeyPlacement& k : plan.keys)
    if (k.opens == lockedRoom) return &k;
  return nullptr;
}

bool IsLocked(const Plan& plan, int room) {
  return std::find(plan.lockedRooms.begin(), plan.lockedRooms.end(), room) != plan.lockedRooms.end();
}

// True when a key for `opens` laid in `room` would sit behind its own door: `room` is that door's
// room, or a locked room whose key (followed from room to room) ends up behind that door.
bool BehindOwnDoor(const Plan& plan, int opens, int room) {
  for (size_t hops = 0; hops <= plan.keys.size(); ++hops) {
    if (room == opens) return true;
    if (!IsLocked(plan, room)) return false;
    const KeyPlacement* key = KeyFor(plan, room);
    if (!key) return false;  // its key is not laid yet: the chain ends at a later, checked draw
    room = key->room;
  }
  return false;
}

int Draw(const std::vector<int>& list, lb::Random& draws) {
  return list[draws.Range(0, static_cast<int>(list.size()))];
}

// Step 7 for one key: a room of `candidates` not behind the key's own door, then one of its spots
// (one random key spot, then every locker without the body). False when no room is left.
bool PlaceKey(Plan& plan, const std::vector<RoomInfo>& rooms, std::vector<int>& candidates, int opens,
              lb::Random& draws) {
  while (!candidates.empty()) {
    const int room = Draw(candidates, draws);
    if (rooms[room].keyId == rooms[opens].keyId || BehindOwnDoor(plan, opens, room)) {
      EraseValue(candidates, room);
      continue;
    }
    std::vector<KeyPlacement> spots;
    const RoomInfo& r = rooms[room];
    if (r.keySpots > 0) spots.push_back({r.keyId, opens, room, false, draws.Range(0, r.keySpots)});
    for (int l = 0; l < r.lockers; ++l)
      if (!(room == plan.bodyRoom && l == plan.bodyLocker)) spots.push_back({r.keyId, opens, room, true, l});
    EraseValue(candidates, room);
    if (spots.empty()) continue;  // a room with nowhere to put a key is passed over
    KeyPlacement chosen = spots[draws.Range(0, static_cast<int>(spots.size()))];
    chosen.keyId = rooms[opens].keyId;
    plan.keys.push_back(chosen);
    return true;
  }
  return false;
}

}  // namespace

std::string CheckRooms(const std::vector<RoomInfo>& rooms) {
  int classRooms = 0, utilityRooms = 0;
  for (const RoomInfo& r : rooms) {
    if (r.type == RoomType::ClassRoom) {
      ++classRooms;
      if (r.lockers < 1) return "class room " + r.name + " has no locker";
    } else if (r.type == RoomType::UtilityRoom) {
      ++utilityRooms;
      if (r.keySpots < 2) return "utility room " + r.name + " has fewer than two key spots";
    }
  }
  if (classRooms < kRoomsToLock + 3)
    return "only " + std::to_string(classRooms) + " class rooms (at least " + std::to_string(kRoomsToLock + 3) +
           " are needed)";
  if (utilityRooms < 1) return "no utility room";
  return {};
}

Plan DrawPlan(const std::vector<RoomInfo>& rooms, lb::Random& draws, lb::Random& shuffles) {
  Plan plan;
  plan.error = CheckRooms(rooms);
  if (!plan.error.empty()) return plan;
  std::vector<int> classRooms, utilityRooms;
  for (int i = 0; i < static_cast<int>(rooms.size()); ++i) {
    if (rooms[i].type == RoomType::ClassRoom) classRooms.push_back(i);
    if (rooms[i].type == RoomType::UtilityRoom) utilityRooms.push_back(i);
  }
  for (int n = 0; n < kRoomsToLock; ++n) {
    const int pick = draws.Range(0, static_cast<int>(classRooms.size()));
    plan.lockedRooms.push_back(classRooms[pick]);
    classRooms.erase(classRooms.begin() + pick);
  }
  Shuffle(utilityRooms, shuffles);
  plan.selectedOrder = plan.lockedRooms;
  Shuffle(plan.selectedOrder, shuffles);
  for (int n = 0; n < kRoomsToLock - 1; ++n) classRooms.push_back(plan.selectedOrder[n]);

  plan.bodyRoom = Draw(classRooms, draws);
  plan.bodyLocker = draws.Range(0, rooms[plan.bodyRoom].lockers);

  for (int j = 0; j < kRoomsToLock - 1; ++j) {
    if (!PlaceKey(plan, rooms, classRooms, plan.lockedRooms[j], draws)) {
      plan.error = "no class room is left for the key of " + rooms[plan.lockedRooms[j]].name;
      return plan;
    }
  }
  const int utility = utilityRooms.front();
  plan.keys.push_back(
      {rooms[plan.lockedRooms.back()].keyId, plan.lockedRooms.back(), utility, false, draws.Range(0, 2)});
  plan.valid = true;
  return plan;
}

bool IsSolvable(const Plan& plan, int roomCount) {
  std::vector<bool> open(static_cast<size_t>(roomCount), true);
  for (int r : plan.lockedRooms) open[static_cast<size_t>(r)] = false;
  for (bool changed = true; changed;) {
    changed = false;
    for (const KeyPlacement& k : plan.keys) {
      if (open[static_cast<size_t>(k.room)] && !open[static_cast<size_t>(k.opens)]) {
        open[static_cast<size_t>(k.opens)] = true;
        changed = true;
      }
    }
  }
  return std::all_of(plan.lockedRooms.begin(), plan.lockedRooms.end(),
                     [&](int r) { return open[static_cast<size_t>(r)]; });
}

}  // namespace director
