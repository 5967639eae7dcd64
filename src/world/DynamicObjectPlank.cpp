/*
 * Holds a plank still until it is used, then turns it once into a loose falling body and removes
 * this component, leaving the object itself in the scene.
 */
#include "world/DynamicObjectPlank.h"

#include "building/SceneNames.h"
#include "interfaces/WorldMessages.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "world/WorldSounds.h"

void DynamicObjectPlank::Reflect(lb::ComponentTypeBuilder<DynamicObjectPlank>& b) {
  b.Field("strenght", &DynamicObjectPlank::strenght);
  b.Field("woodCrack", &DynamicObjectPlank::woodCrack);
  b.Message(world_msg::UseObject, &DynamicObjectPlank::UseObject);
}

void DynamicObjectPlank::Awake() {
  if (!plankRB) plankRB = gameObject().GetComponent<lb::Rigidbody>();
  if (!audioSource) audioSource = gameObject().GetComponent<lb::AudioSource>();
  if (!player) player = engine().FindWithTag(scene_tag::Player);
  if (plankRB) {
    plankRB->isKinematic = true;
    plankRB->useGravity = false;
  }
}

void DynamicObjectPlank::UseObject() {
  if (plankRB) {
    // The door that lists this plank reads isKinematic to tell that it has been knocked off. It
    // must also be cleared before AddForce below, as a kinematic body ignores forces.
    plankRB->isKinematic = false;
    plankRB->useGravity = true;
  }
  if (audioSource) {
    if (lb::AudioClipPtr crack = world_sounds::Find(engine(), woodCrack)) audioSource->PlayOneShot(crack);
  }
  lb::Collider* own = gameObject().GetComponent<lb::Collider>();
  if (own && player) {
    // The push below is back along the view, towards the camera, so without this the plank would
    // strike the player's own colliders.
    for (lb::Collider* c : player->GetComponentsInChildren<lb::Collider>())
      engine().Get<lb::PhysicsWorld>().IgnoreCollision(*own, *c);
  }
  if (plankRB) {
    if (lb::Camera* camera = lb::Camera::main(engine()))
      plankRB->AddForce(-camera->transform().forward() * strenght * 10.0f);
  }
  gameObject().SetTag(scene_tag::Untagged);
  gameObject().SetLayer(0);
  engine().Destroy(this);
}
