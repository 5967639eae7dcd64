/*
 * Drives the animator's "IsOpen" bool from one flag: Start applies the authored state, and a
 * ToggleDoor message flips the flag and passes it on.
 */
#include "player/Door.h"

#include "interfaces/WorldMessages.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

void Door::Reflect(lb::ComponentTypeBuilder<Door>& b) {
  b.Field("IsOpenOnStart", &Door::IsOpenOnStart);
  b.Message(world_msg::ToggleDoor, &Door::ToggleDoor);
}

void Door::Start() {
  if (!animator) animator = gameObject().GetComponent<lb::Animator>();
  if (!animator) {
    lb::Log::Error("Door on " + gameObject().name() + " has no Animator");
    return;
  }
  animator->SetBool("IsOpen", IsOpenOnStart);
}

// The flag flips even when no animator was found.
void Door::ToggleDoor() {
  IsOpenOnStart = !IsOpenOnStart;
  if (animator) animator->SetBool("IsOpen", IsOpenOnStart);
}
