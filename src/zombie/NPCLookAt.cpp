/*
 * Eases a head towards a point in two stages: each frame the look direction and a weight from 0 to
 * 1 move one step, then the head's posed rotation is bent by that weight. Start puts both look
 * points one unit ahead of the head, so LateUpdate has a direction to work from at once. Callers
 * steer it through lookAtTargetPosition and looking.
 */
#include "zombie/NPCLookAt.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace {
constexpr float kTurnRate = 6.28f;  // radians per second the look direction swings
}

void NPCLookAt::Reflect(lb::ComponentTypeBuilder<NPCLookAt>& b) {
  b.Field("head", &NPCLookAt::head);
  b.Field("lookAtCoolTime", &NPCLookAt::lookAtCoolTime);
  b.Field("lookAtHeatTime", &NPCLookAt::lookAtHeatTime);
  b.Field("looking", &NPCLookAt::looking);
}

void NPCLookAt::Start() {
  if (!head) {
    lb::Log::Error("No head transform - LookAt disabled");
    SetEnabled(false);
    return;
  }
  lookAtTargetPosition = lookAtPosition = head->position() + transform().forward();
}

void NPCLookAt::LateUpdate() {
  lb::Transform* h = head.get();
  if (!h) return;
  const float dt = time().deltaTime();
  lookAtTargetPosition.y = h->position().y;
  const lb::Vector3 from = (lookAtPosition - h->position()).normalized();
  const lb::Vector3 to = (lookAtTargetPosition - h->position()).normalized();
  const float angle = std::acos(std::clamp(lb::Vector3::Dot(from, to), -1.0f, 1.0f));
  // At 0.02 s a frame the step is 0.1256 rad, so a gap of 1.256 rad gives t = 0.1. A gap near zero
  // takes 1 and skips the division.
  const float t = angle > 1e-4f ? std::min(1.0f, kTurnRate * dt / angle) : 1.0f;
  lookAtPosition = h->position() + (from + (to - from) * t).normalized();
  const float goal = looking ? 1.0f : 0.0f;
  const float rate = goal > lookAtWeight ? dt / std::max(lookAtHeatTime, 1e-3f) : dt / std::max(lookAtCoolTime, 1e-3f);
  lookAtWeight = lb::Mathf::MoveTowards(lookAtWeight, goal, rate);
  if (lookAtWeight <= 0.0f) return;
  // The head turns from its clip pose by a share of the way to the look point.
  const lb::Vector3 facing = h->forward();
  const lb::Quaternion turn = lb::Quaternion::FromToRotation(facing, (lookAtPosition - h->position()).normalized());
  h->SetRotation(lb::Quaternion::Slerp(lb::Quaternion::identity(), turn, lookAtWeight * headWeight) * h->rotation());
}
