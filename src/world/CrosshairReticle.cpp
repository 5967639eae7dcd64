/*
 * Only registers the reticle's sprite paths and size as named fields; nothing here draws or picks
 * a sprite.
 */
#include "world/CrosshairReticle.h"

void CrosshairReticle::Reflect(lb::ComponentTypeBuilder<CrosshairReticle>& b) {
  b.Field("interactSprite", &CrosshairReticle::interactSprite);
  b.Field("interactUnlockSprite", &CrosshairReticle::interactUnlockSprite);
  b.Field("interactOpenSprite", &CrosshairReticle::interactOpenSprite);
  b.Field("size", &CrosshairReticle::size);
}
