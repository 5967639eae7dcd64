#pragma once
// The player as the world objects read and call him: hiding in a locker, the key in his hand and
// whether an encounter has taken his hands (grabbed, knocked down). PlayerController derives from
// it; world objects find it on the object tagged "Player" and never include the controller.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class AIInteractibleObject;

class PlayerFace : public lb::Component {
 public:
  bool isInLocker = false;                      // set by the floor tracking
  lb::Ref<AIInteractibleObject> currentLocker;  // the locker he stands in, or null
  bool hasKeyInHand = false;
  bool attacked = false;  // held by the stalker
  bool fellDown = false;  // knocked down

  // Shows the key `keyId` named `keyName` in his hand (drops the one he held).
  virtual void HoldKey(int keyId, const std::string& keyName) = 0;
  // Takes the key out of his hand without dropping it (a door used it).
  virtual void RemoveKeyFromHand() = 0;

  // The face on the scene's object tagged "Player", or null.
  static PlayerFace* Find(const lb::Engine& engine);
};
