/*
 * Looks the stalker up through VelmoraLink on every call and keeps no pointer between calls.
 * Questions about her mood go to her interface, while the Tell overloads and HearNoiseAt each
 * become one SendMessage on her object.
 */
#include "world/VelmoraProximity.h"

#include <limits>

#include "interfaces/PlayerInterface.h"
#include "interfaces/VelmoraInterface.h"
#include "interfaces/VelmoraLink.h"
#include "interfaces/VelmoraMessages.h"
#include "platform/core/Engine.h"

namespace stalker_proximity {

float PlayerDistance(const lb::Engine& engine) {
  lb::GameObject* her = VelmoraLink::Object();
  const PlayerInterface* player = PlayerInterface::Find(engine);
  // Infinity fails any `distance < limit` test, so a caller's range check needs no separate case
  // for an absent stalker or player.
  if (!her || !player) return std::numeric_limits<float>::infinity();
  return lb::Vector3::Distance(her->transform().position(), player->transform().position());
}

bool IsMoodEnraged() {
  const VelmoraInterface* face = VelmoraLink::Face();
  return face && face->IsMoodEnraged();
}

bool IsHidingFromPlayer() {
  const VelmoraInterface* face = VelmoraLink::Face();
  return face && face->IsHidingFromPlayer();
}

void Tell(const lb::MessageDef<void>& message) {
  if (lb::GameObject* her = VelmoraLink::Object()) her->SendMessage(message);
}

void Tell(const lb::MessageDef<bool>& message, bool argument) {
  if (lb::GameObject* her = VelmoraLink::Object()) her->SendMessage(message, argument);
}

void HearNoiseAt(const lb::Vector3& point) {
  if (lb::GameObject* her = VelmoraLink::Object()) her->SendMessage(stalker_msg::HearNoiseAt, point);
}

}  // namespace stalker_proximity
