// DoorAndKeyManager: the draw as a save keeps it, by room names so that a save outlives a change
// of room order, and read back with every index checked against this school's rooms.
#include <algorithm>

#include "building/AIRoom.h"
#include "building/AIRoomManager.h"
#include "game/DoorAndKeyManager.h"
#include "platform/core/JsonValues.h"
#include "platform/storage/JsonFile.h"
#include "world/LettersPuzzleManager.h"

namespace {

// Takes the list by value because it sorts it. After sorting, a list holding 0 to n-1 once each
// has v[i] equal to i: with n = 4, {2,0,3,1} passes, while {0,1,1,3} fails at i = 2, where a 1
// stands. The size test keeps the loop within the list.
bool IsPermutation(std::vector<int> v, int n) {
  if (static_cast<int>(v.size()) != n) return false;
  std::sort(v.begin(), v.end());
  for (int i = 0; i < n; ++i)
    if (v[static_cast<size_t>(i)] != i) return false;
  return true;
}

// The size test comes first so that digits[0] is not read from a list of the wrong length. A
// leading zero and repeats are refused: in a code beginning 3, 7, 3 the third digit meets the
// first at i = 2, j = 0.
bool ValidCode(const std::vector<int>& digits) {
  if (digits.size() != LettersPuzzleManager::kDigits || digits[0] == 0) return false;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (digits[i] < 0 || digits[i] > 9) return false;
    for (size_t j = 0; j < i; ++j)
      if (digits[i] == digits[j]) return false;
  }
  return true;
}

// When an element fails to convert, out keeps the numbers read before it, so a caller must drop
// the list on false. Both callers here read into locals and return.
bool ReadInts(const lb::Json& j, const char* key, std::vector<int>& out, std::string& error) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_array()) {
    error = std::string("\"") + key + "\" is not a list";
    return false;
  }
  out.clear();
  for (const lb::Json& v : *it) {
    int n = 0;
    if (!lb::FromJson(v, n, error)) return false;
    out.push_back(n);
  }
  return true;
}

}  // namespace

// Returns a null JSON value without a room manager or a valid draw. Without a letter puzzle
// manager the two code lists are written empty.
lb::Json DoorAndKeyManager::SavedDraw() const {
  if (!roomManager || !drawn.valid) return nullptr;
  // The range test must precede the pointer test. A room that cannot be named is written as an
  // empty string instead of being left out, so the lists keep their length.
  const auto name = [this](int r) -> std::string {
    const auto& rooms = roomManager->rooms;
    return r >= 0 && r < static_cast<int>(rooms.size()) && rooms[static_cast<size_t>(r)]
               ? rooms[static_cast<size_t>(r)]->roomName
               : std::string();
  };
  lb::Json locked = lb::Json::array(), order = lb::Json::array(), keyList = lb::Json::array();
  for (int r : drawn.lockedRooms) locked.push_back(name(r));
  for (int r : drawn.selectedOrder) order.push_back(name(r));
  for (const director::KeyPlacement& k : drawn.keys)
    keyList.push_back(lb::Json{{"keyId", k.keyId},
                               {"opens", name(k.opens)},
                               {"room", name(k.room)},
                               {"inLocker", k.inLocker},
                               {"index", k.index}});
  lb::Json digits = lb::Json::array(), boards = lb::Json::array();
  if (letterPuzzleManager) {
    for (int d : letterPuzzleManager->digits) digits.push_back(d);
    for (int b : letterPuzzleManager->rndOrder) boards.push_back(b);
  }
  return lb::Json{{"lockedRooms", locked},
                  {"selectedOrder", order},
                  {"bodyRoom", name(drawn.bodyRoom)},
                  {"bodyLocker", drawn.bodyLocker},
                  {"keys", keyList},
                  {"codeDigits", digits},
                  {"codeBoards", boards}};
}

// The draw is built in the local p and moved into plan once all checks have passed, so a false
// return leaves the caller's plan as it was.
bool DoorAndKeyManager::ReadSavedDraw(const lb::Json& saved, director::Plan& plan, std::string& error) const {
  if (!roomManager || !saved.is_object()) {
    error = "no rooms, or the draw is not an object";
    return false;
  }
  const std::vector<director::RoomInfo> rooms = DescribeRooms();
  // Writes out on a match only; if two rooms share a name, the first wins. The comma makes the
  // result true even when the match is room 0, where the assigned value alone would read as false.
  const auto index = [&rooms](const lb::Json& j, int& out) {
    if (!j.is_string()) return false;
    for (size_t i = 0; i < rooms.size(); ++i)
      if (rooms[i].name == j.get_ref<const std::string&>()) return out = static_cast<int>(i), true;
    return false;
  };
  director::Plan p;
  for (const char* key : {"lockedRooms", "selectedOrder"}) {
    auto it = saved.find(key);
    if (it == saved.end() || !it->is_array() || it->size() != director::kRoomsToLock) {
      error = std::string("\"") + key + "\" is not a list of four rooms";
      return false;
    }
    std::vector<int>& list = std::string(key) == "lockedRooms" ? p.lockedRooms : p.selectedOrder;
    for (const lb::Json& name : *it) {
      int r = -1;
      // index must succeed before r is used, since r is still -1 until then.
      if (!index(name, r) || rooms[static_cast<size_t>(r)].type != RoomType::ClassRoom) {
        error = std::string("\"") + key + "\" names a room that is no class room here";
        return false;
      }
      list.push_back(r);
    }
  }
  // Sorted copies are compared so that p keeps the saved order. Locked {5,2,7,3} and order
  // {3,7,2,5} both sort to {2,3,5,7} and pass; a room listed twice ends up beside itself and is
  // refused.
  std::vector<int> a = p.lockedRooms, b = p.selectedOrder;
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  if (a != b || std::adjacent_find(a.begin(), a.end()) != a.end()) {
    error = "the locked rooms and their order differ";
    return false;
  }
  auto body = saved.find("bodyRoom");
  int bodyLocker = -1;
  // The order of the tests matters: index sets p.bodyRoom before the last one uses it to look up
  // the locker count. A room with no lockers is refused, as no number is then in range.
  if (body == saved.end() || !index(*body, p.bodyRoom) || !lb::ReadMember(saved, "bodyLocker", bodyLocker, error) ||
      bodyLocker < 0 || bodyLocker >= rooms[static_cast<size_t>(p.bodyRoom)].lockers) {
    error = "the body's room or locker";
    return false;
  }
  p.bodyLocker = bodyLocker;
  auto keyList = saved.find("keys");
  if (keyList == saved.end() || !keyList->is_array() || keyList->size() != director::kRoomsToLock) {
    error = "\"keys\" is not a list of four keys";
    return false;
  }
  for (const lb::Json& k : *keyList) {
    director::KeyPlacement key;
    // An entry that is no object gets end iterators here, and the condition below turns it down on
    // its first test.
    auto opens = k.is_object() ? k.find("opens") : k.end();
    auto room = k.is_object() ? k.find("room") : k.end();
    if (!k.is_object() || opens == k.end() || room == k.end() || !index(*opens, key.opens) || !index(*room, key.room) ||
        !lb::ReadMember(k, "keyId", key.keyId, error) || !lb::ReadMember(k, "inLocker", key.inLocker, error) ||
        !lb::ReadMember(k, "index", key.index, error)) {
      error = "a key of the draw: " + error;
      return false;
    }
    const director::RoomInfo& in = rooms[static_cast<size_t>(key.room)];
    // The flag decides which count bounds the index: in a room with 3 key spots, a key outside a
    // locker may have index 0, 1 or 2. The key's id must also be that of the room it opens.
    const int spots = key.inLocker ? in.lockers : in.keySpots;
    if (key.index < 0 || key.index >= spots || key.keyId != rooms[static_cast<size_t>(key.opens)].keyId) {
      error = "a key lies at a spot this room does not have, or opens another door";
      return false;
    }
    p.keys.push_back(key);
  }
  // The code is checked here but has no place in the plan; PresetSavedCode reads it again from the
  // same JSON.
  std::vector<int> digits, boards;
  if (!ReadInts(saved, "codeDigits", digits, error) || !ReadInts(saved, "codeBoards", boards, error)) return false;
  if (!ValidCode(digits) || !IsPermutation(boards, LettersPuzzleManager::kDigits)) {
    error = "the keypad code or its boards";
    return false;
  }
  if (!director::IsSolvable(p, static_cast<int>(rooms.size()))) {
    error = "the draw could not be finished";
    return false;
  }
  p.valid = true;
  plan = std::move(p);
  return true;
}

// Checks only that both entries are lists of integers; the rules for the code itself are in
// ReadSavedDraw, so pass a draw which that method accepted. letterPuzzleManager must be set. Both
// lists are read before either is stored, so a failed read changes neither preset.
void DoorAndKeyManager::PresetSavedCode(const lb::Json& saved) {
  std::vector<int> digits, boards;
  std::string error;
  if (!ReadInts(saved, "codeDigits", digits, error) || !ReadInts(saved, "codeBoards", boards, error)) return;
  letterPuzzleManager->presetDigits = digits;
  letterPuzzleManager->presetOrder = boards;
}
