/*
 * Runs a one-time scare: the first call releases and pushes the body, if there is one, and plays
 * the sound.
 */
#include "world/ScareProp.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "world/WorldSounds.h"

void ScareProp::Reflect(lb::ComponentTypeBuilder<ScareProp>& b) {
  b.Field("scareSound", &ScareProp::scareSound);
  b.Field("volume", &ScareProp::volume);
  b.Field("fired", &ScareProp::fired);
  b.Message(scare_msg::Scare, &ScareProp::Scare);
}

void ScareProp::Scare() {
  if (fired) return;
  fired = true;
  if (auto* body = gameObject().GetComponent<lb::Rigidbody>()) {
    // This comes before the push because a kinematic body does not respond to forces.
    body->isKinematic = false;
    body->useGravity = true;
    body->AddForce(push, lb::ForceMode::Impulse);
  }
  world_sounds::PlayAt(engine(), world_sounds::Find(engine(), scareSound), transform().position(), volume);
}
