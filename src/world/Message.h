#pragma once
// Text a world object shows when it is used: a hint, a notification or an item's name.
#include <string>

#include "platform/core/Component.h"

enum class MessageType { Hint = 0, Message = 1, ItemName = 2 };

class Message : public lb::Component {
  LB_COMPONENT(Message)

 public:
  static void Reflect(lb::ComponentTypeBuilder<Message>& b);

  MessageType messageType = MessageType::Message;
  std::string message;
};
