/*
 * Answers questions about the stalker and passes messages to her through StalkerLink, so callers
 * need no null checks of their own. While she is absent, the queries give neutral answers and the
 * messages are dropped.
 */
#include "world/StalkerProximity.h"

#include <limits>

#include "interfaces/PlayerFace.h"
#include "interfaces/StalkerFace.h"
#include "interfaces/StalkerLink.h"
#include "platform/core/Engine.h"

namespace stalker_proximity {

float PlayerDistance(const lb::Engine& engine) {
  lb::GameObject* her = StalkerLink::Object();
  const PlayerFace* player = PlayerFace::Find(engine);
  // Infinity makes any "closer than" test fail when either of the two is missing.
  if (!her || !player) return std::numeric_limits<float>::infinity();
  return lb::Vector3::Distance(her->transform().position(), player->transform().position());
}

bool IsMoodEnraged() {
  const StalkerFace* face = StalkerLink::Face();
  return face && face->IsMoodEnraged();
}

bool IsHidingFromPlayer() {
  const StalkerFace* face = StalkerLink::Face();
  return face && face->IsHidingFromPlayer();
}

void Tell(const lb::MessageDef<void>& message) {
  if (lb::GameObject* her = StalkerLink::Object()) her->SendMessage(message);
}

void Tell(const lb::MessageDef<bool>& message, bool argument) {
  if (lb::GameObject* her = StalkerLink::Object()) her->SendMessage(message, argument);
}

}  // namespace stalker_proximity
