#pragma once
// The key and door director as the stalker and the world objects ask it: how far the player has
// got (locked doors opened, key rooms still locked) and where a stolen key should be hidden, plus
// the storage room and power switch her power errand works. The director (DoorAndKeyManager, in
// the game's flow) derives from it; `instance` is set at its start and cleared when it goes.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/storage/Json.h"

class AIRoom;
class AIInteractibleObject;
class CustomTag;

class DirectorInterface : public lb::Component {
 public:
  static DirectorInterface* instance;

  // A loaded save's draw for the director to repeat instead of drawing anew: set by the save
  // coordinator in its creation step, taken (and cleared) at the director's start. Null: draw.
  static inline lb::Json pendingDraw;

  lb::Ref<AIRoom> storageRoom;                // the room with the power switch
  lb::Ref<AIInteractibleObject> powerSwitch;  // the power lever she works

  // True when at least `number` of the locked rooms' first doors are no longer locked (0: always).
  virtual bool CheckIfNumberOfKeysAreUnlocked(int number) const = 0;
  // True when more than one of the rooms that received a key is still marked locked.
  virtual bool CheckIfRoomsHaveKeys() const = 0;
  // An unlocked class room to hide a stolen key in, away from the player's hall (the player's
  // floor tag; null when unknown); null when there is none.
  virtual AIRoom* GetRoomToHideKey(const CustomTag* playerFloorTag) = 0;
};
