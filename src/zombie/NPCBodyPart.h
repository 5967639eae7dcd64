#pragma once
// A limb of a zombie: a weapon's flesh hit sends "ApplyDamage" up the hit collider's parents, and
// the limb passes it on to the body's health.
#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/GameObject.h"

class NPCHealth;

class NPCBodyPart : public lb::Component {
  LB_COMPONENT(NPCBodyPart)

 public:
  static void Reflect(lb::ComponentTypeBuilder<NPCBodyPart>& b);

  lb::Ref<NPCHealth> health;

  // Health points, rounded to whole ones.
  void ApplyDamage(float damage);
};
