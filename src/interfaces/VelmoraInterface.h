#pragma once
// The stalker's controller as the systems below her read it: the sound manager's music mix, the
// screens, world objects. VelmoraController derives from it; VelmoraLink finds it.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class VelmoraInterface : public lb::Component {
 public:
  bool isActive = false;     // switched on when the tutorial is dismissed
  bool inChase = false;      // she is chasing the player
  bool playerKnows = false;  // the player has seen her / knows she is near
  // She holds the player (the player controller's `attacked`, the stab's escape running). Her
  // controller mirrors it every physics step; the sound manager's danger layer follows it.
  bool playerHeld = false;
  // The player she hunts (her decision layer's player root); null until she has found it.
  lb::Ref<lb::GameObject> player;

  // What the world objects ask of her before they act (doors refuse the player while she is
  // enraged close by; unlocking calls her out of hiding). A stalker without moods answers false.
  virtual bool IsMoodEnraged() const { return false; }
  // True in her WaitInsideRoom and HideInsideLocker states.
  virtual bool IsHidingFromPlayer() const { return false; }
  // True in her ScarePlayer state (the keypad's wrong code then makes her attack).
  virtual bool IsScaringPlayer() const { return false; }
  // She is on an errand (stealing a dropped key, cutting the power): a pushed-down player stays
  // down longer while she picks the key up.
  virtual bool IsOnErrand() const { return false; }
};
