/*
 * Works out, from the live scene, whether the player could see or hear her. Sense rebuilds
 * current_ from nothing on each call: a range, view cone and line-of-sight test decides sight,
 * while distance and her agent's speed decide hearing. Either one refreshes the last known place
 * and time, which otherwise outlive the call.
 */
#include "bot/BotSenses.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Mathf.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/PhysicsWorld.h"
#include "player/MouseLook.h"
#include "player/PlayerController.h"
#include "stalker/VelmoraController.h"

namespace bot {
namespace {

// Walks up the parents, so a hit on any child collider of hers counts as hitting her.
bool IsUnder(const lb::Transform* t, const lb::Transform& root) {
  for (; t; t = t->parent())
    if (t == &root) return true;
  return false;
}

}  // namespace

const Sighting& BotSenses::Sense(double now) {
  current_ = Sighting{};
  const auto* she = engine_.FindObjectOfType<VelmoraController>();
  const auto* player = engine_.FindObjectOfType<PlayerController>();
  const auto* look = engine_.FindObjectOfType<MouseLook>();
  // Returns the cleared sighting; the last known place stays as it was.
  if (!she || !player || !look || !she->gameObject().activeInHierarchy()) return current_;
  const lb::Vector3 her = she->transform().position();
  const lb::Vector3 eye = look->transform().position();
  const lb::Vector3 head = her + lb::Vector3{0.0f, 1.5f, 0.0f};
  const float distance = lb::Vector3::Distance(player->transform().position(), her);

  lb::Vector3 toHer = head - eye;
  const float length = toHer.magnitude();
  if (length > 0.01f && length < kSightRange) {
    toHer = toHer / length;
    const float yaw = player->transform().eulerAngles().y * lb::Mathf::Deg2Rad;
    // Dot product with the player's flat forward (sin yaw, cos yaw). Divided by the flat length it
    // gives the cosine of the horizontal angle alone, so looking up or down does not matter. At
    // yaw 90 with her along +x it is 1, above cos 55, about 0.57.
    const float cosine = toHer.x * std::sin(yaw) + toHer.z * std::cos(yaw);
    const float flat = std::sqrt(toHer.x * toHer.x + toHer.z * toHer.z);
    // The flat length test avoids dividing by almost zero when she is straight above or below.
    if (flat > 1e-3f && cosine / flat > std::cos(kHalfViewDegrees * lb::Mathf::Deg2Rad)) {
      // Start the ray a little in front of the eyes, clear of the player's own capsule.
      lb::RaycastHit hit;
      const lb::Vector3 from = eye + toHer * 0.45f;
      const bool blocked = engine_.Get<lb::PhysicsWorld>().Linecast(from, head, hit, lb::LayerMask::All(),
                                                                    lb::QueryTriggerInteraction::Ignore) &&
                           !IsUnder(hit.transform(), she->transform());
      current_.seen = !blocked;
    }
  }
  const bool running = she->playerAgent && she->playerAgent->velocity().magnitude() > 2.5f;
  // At 10 metres she is heard at speed 3 but not at 2; at 4 metres even standing still.
  current_.heard = distance < kHearAlways || (running && distance < kHearRunning);
  current_.known = current_.seen || current_.heard;
  if (current_.known) {
    current_.position = her;
    current_.distance = distance;
    lastKnown_ = her;
    lastKnownTime_ = now;
  }
  return current_;
}

}  // namespace bot
