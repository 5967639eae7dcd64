#include "zombie/NPCBodyPart.h"

#include <cmath>

#include "inventory/WeaponMessages.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "zombie/NPCHealth.h"

void NPCBodyPart::Reflect(lb::ComponentTypeBuilder<NPCBodyPart>& b) {
  b.Field("health", &NPCBodyPart::health);
  b.Message(weapon_msg::ApplyDamage, &NPCBodyPart::ApplyDamage);
}

// A hit travels up the hit limb's parents, through every limb above it: only the limb it struck
// counts it, and the limbs above that one let it pass in the same frame.
void NPCBodyPart::ApplyDamage(float damage) {
  NPCHealth* h = health.get();
  if (!h) return;
  const long long frame = time().frameCount;
  if (h->lastHitPart && h->lastHitFrame == frame && h->lastHitPart->transform().IsChildOf(transform())) return;
  h->lastHitPart = this;
  h->lastHitFrame = frame;
  h->Damage(static_cast<int>(std::lround(damage)));
}
