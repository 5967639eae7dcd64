/*
 * Registers the text and its kind as reflected fields.
 */
#include "world/Message.h"

void Message::Reflect(lb::ComponentTypeBuilder<Message>& b) {
  b.Field("messageType", &Message::messageType);
  b.Field("message", &Message::message);
}
