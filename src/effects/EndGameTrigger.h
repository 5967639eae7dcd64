#pragma once
// The exit volume behind the exit door: the player (tag "Player") entering it while the exit door
// is not locked has escaped, and the game manager shows the completion screen. The door's lock is
// read from its DynamicObjectInterface at each entry; a door object without one has no lock.
#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/GameObject.h"

class EndGameTrigger : public lb::Component {
  LB_COMPONENT(EndGameTrigger)

 public:
  static void Reflect(lb::ComponentTypeBuilder<EndGameTrigger>& b);

  lb::Ref<lb::GameObject> exitDoor;  // the exit door's leaf
  bool completed = false;            // the completion screen was asked for (state dump)

  // True while the exit door holds the player in: its face says Locked.
  bool ExitLocked() const;
  void Start() override;
  void OnTriggerEnter(lb::Collider& other) override;
};
