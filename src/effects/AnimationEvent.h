#pragma once
// Relays an animation event to messages: SendEvent(name) sends, for every entry whose
// `EventCallName` is that name, the message `EventToSend` (no argument) to `EventObject`. A
// missing object or receiver is not an error.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/GameObject.h"

class AnimationEvent : public lb::Component {
  LB_COMPONENT(AnimationEvent)

 public:
  struct AnimEvents {
    std::string EventCallName;
    lb::Ref<lb::GameObject> EventObject;
    std::string EventToSend;
  };
  static void Reflect(lb::ComponentTypeBuilder<AnimationEvent>& b);

  std::vector<AnimEvents> AnimationEvents;

  void SendEvent(const std::string& CallName);
};
