#pragma once
// The player as the systems beside and below him read and call him: the stalker every physics
// step (stance, running, speed, hiding, room, the spots behind him, his health and floor) and the
// world objects (the locker he hides in, the key in his hand, whether an encounter has taken his
// hands). PlayerController derives from it; they reach it through the player's object (tag
// "Player") and never include the controller.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class AIRoom;
class AIInteractibleObject;
class CustomTag;

class PlayerInterface : public lb::Component {
 public:
  int state = 0;              // stance: 0 standing, 1 crouched, 2 prone
  bool run = false;           // sprinting this frame
  float velMagnitude = 0.0f;  // capsule speed, m/s
  bool isInLocker = false;
  bool attacked = false;                        // held by the stalker (the quick-time event runs)
  bool fellDown = false;                        // knocked down
  bool hasKeyInHand = false;                    // a door key shows in his hand
  lb::Ref<lb::GameObject> lastDroppedKey;       // the key object he last dropped to the ground
  lb::Ref<AIRoom> currentRoom;                  // set by the floor tracking, null outside rooms
  lb::Ref<AIInteractibleObject> currentLocker;  // the locker he hides in, or null
  lb::Ref<lb::GameObject> backSpot;             // on the floor behind him (where she creeps up to)
  lb::Ref<lb::GameObject> backSpotDetector;     // behind him at body height (line-of-sight probe)

  // Health points 0..200; 0 without a health manager.
  virtual float GetHealth() const = 0;
  // The floor tag under him (last one the footsteps saw), or null.
  virtual CustomTag* GetFloorTag() const = 0;
  // Shows the key `keyId` named `keyName` in his hand (drops the one he held).
  virtual void HoldKey(int keyId, const std::string& keyName) = 0;
  // Takes the key out of his hand without dropping it (a door used it).
  virtual void RemoveKeyFromHand() = 0;
  // Crouched, looking at her and looking up steeply: she breaks his neck instead of hitting him.
  virtual bool CheckPervertPosition() const { return false; }

  // The face on the scene's object tagged "Player", or null.
  static PlayerInterface* Find(const lb::Engine& engine);
};
