#pragma once
// What the prompt under the crosshair offers for the target: the action the Use key does now
// ("Open", "Close", "Hide", "Leave", "Unlock A2", "Take Flashlight", "Read") and, for a locked door
// the player has no key for, what is missing ("Needs the A2 key"). The choice is made every frame
// without allocating; the words are made only when the choice changes.
#include <cstdint>
#include <string>

namespace lb {
class GameObject;
}

class DynamicObject;
class InventoryInterface;

enum class PromptKind : std::uint8_t {
  None,
  Use,
  Open,
  Close,
  Hide,
  Leave,
  Unlock,
  Locked,
  Take,
  Read,
  Grab,
  Remove,
  SwitchOn,
  SwitchOff,
  Press,
};

struct PromptChoice {
  PromptKind kind = PromptKind::None;    // row 1, on the Use key (Read and Grab: the Pickup key)
  PromptKind second = PromptKind::None;  // row 2, on the Pickup key
  int item = -1;                         // the item it names: the door's key, the pickup; -1 none
  bool operator==(const PromptChoice&) const = default;
};

class InteractPrompt {
 public:
  // `door` is the target's moving part (itself or the door its face belongs to), or null.
  // `hasKey`: the inventory holds the door's key; `inLocker`: the player stands in a locker.
  static PromptChoice Choose(const lb::GameObject& target, const DynamicObject* door, bool hasKey, bool inLocker);

  // The row's words for `kind`, naming the item `item` (from `inventory`) where the kind needs it.
  static std::string Label(PromptKind kind, int item, const InventoryInterface* inventory);
  // The line under the row: "Needs the A2 key" for a locked door without its key, else empty.
  static std::string Info(const PromptChoice& choice, const InventoryInterface* inventory);
  // The hint a locked door shows when it is tried without its key: "Locked" or
  // "Locked. Needs the A2 key".
  static std::string LockedHint(int keyItem, const InventoryInterface* inventory);
  // "You dropped the B1 key".
  static std::string DroppedKey(const std::string& room);

  // The room a door key opens, from its title ("A2 Door Key" -> "A2"); empty for another item.
  static std::string RoomOfKey(const std::string& title);
  // An item's title as the player reads it in the language in force.
  static std::string ItemName(const std::string& title);
  // Enumeration name for the dump ("Open", "Unlock", ...).
  static const char* KindName(PromptKind kind);
};
