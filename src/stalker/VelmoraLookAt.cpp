/*
 * Passes target and weight to the animator, or a zero weight when off or targetless.
 */
#include "stalker/VelmoraLookAt.h"

#include "platform/animation/Animator.h"

void VelmoraLookAt::Update() {
  if (!animator) return;
  if (!ikActive || !target) {
    animator->SetLookAtWeight(0.0f);
    return;
  }
  animator->SetLookAtPosition(target->transform().position());
  animator->SetLookAtWeight(weight);
}
