/*
 * Start passes the delay to the engine once, so no countdown is kept here.
 */
#include "effects/DestroyAfter.h"

#include "platform/core/Engine.h"

void DestroyAfter::Reflect(lb::ComponentTypeBuilder<DestroyAfter>& b) {
  b.Field("destroyAfter", &DestroyAfter::destroyAfter);
}

void DestroyAfter::Start() { engine().Destroy(&gameObject(), destroyAfter); }
