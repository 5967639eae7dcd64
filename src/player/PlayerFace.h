#pragma once
// The player as the stalker reads him every physics step: stance, running, speed, hiding, room
// and the spots behind him, and his health and floor. PlayerController derives from it; the
// stalker, beside the player, reaches it through the player's object (tag "Player") and never
// includes the controller.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class AIRoom;
class AIInteractibleObject;
class CustomTag;

class PlayerFace : public lb::Component {
 public:
  int state = 0;              // stance: 0 standing, 1 crouched, 2 prone
  bool run = false;           // sprinting this frame
  float velMagnitude = 0.0f;  // capsule speed, m/s
  bool isInLocker = false;
  bool attacked = false;                        // held by the stalker (the quick-time event runs)
  lb::Ref<AIRoom> currentRoom;                  // set by the floor tracking, null outside rooms
  lb::Ref<AIInteractibleObject> currentLocker;  // the locker he hides in, or null
  lb::Ref<lb::GameObject> backSpot;             // on the floor behind him (where she creeps up to)
  lb::Ref<lb::GameObject> backSpotDetector;     // behind him at body height (line-of-sight probe)

  // Health points 0..200; 0 without a health manager.
  virtual float GetHealth() const = 0;
  // The floor tag under him (last one the footsteps saw), or null.
  virtual CustomTag* GetFloorTag() const = 0;
};
