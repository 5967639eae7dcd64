#pragma once
// A volume that raises a scene event when the player (tag "Player") walks in: in mode Once only on
// the first entry, in MoreTimes on every entry (leaving re-arms it). The event is a list of
// (object, message name) calls, sent without an argument.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/GameObject.h"

struct SceneEventCall {
  lb::Ref<lb::GameObject> target;
  std::string message;  // a declared message taking no argument
};

class TriggerEvent : public lb::Component {
  LB_COMPONENT(TriggerEvent)

 public:
  enum class modes { Once = 0, MoreTimes = 1 };
  static void Reflect(lb::ComponentTypeBuilder<TriggerEvent>& b);

  modes Mode = modes::Once;
  std::vector<SceneEventCall> triggerEvent;
  bool isPlayed = false;
  int timesRaised = 0;  // for the state dump

  void OnTriggerEnter(lb::Collider& other) override;
  void OnTriggerExit(lb::Collider& other) override;
};
