/*
 * Leaves the countdown to the engine: the delay is read once, in Start.
 */
#include "effects/DestroyParticle.h"

#include "platform/core/Engine.h"

void DestroyParticle::Reflect(lb::ComponentTypeBuilder<DestroyParticle>& b) {
  b.Field("destroyAfter", &DestroyParticle::destroyAfter);
}

void DestroyParticle::Start() { engine().Destroy(&gameObject(), destroyAfter); }
