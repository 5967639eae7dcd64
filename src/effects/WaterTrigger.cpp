/*
 * Handles falling bodies, the player and draining around one water surface. A dynamic body that
 * enters can add a pair to WaterFoams; Update moves and switches that foam, and the exit destroys
 * it and drops the pair. The player is handled separately, by tag, through the stay and exit
 * callbacks. Both paths take their height from SurfaceHeight plus foamHeight.
 */
#include "effects/WaterTrigger.h"

#include "building/SceneNames.h"
#include "effects/PlayerVolume.h"
#include "effects/WorldEffectsMessages.h"
#include "interfaces/PlayerMessages.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"

void WaterTrigger::Reflect(lb::ComponentTypeBuilder<WaterTrigger>& b) {
  b.Field("foamShowSpeed", &WaterTrigger::foamShowSpeed);
  b.Field("foamHeight", &WaterTrigger::foamHeight);
  b.Field("enableWaterFoam", &WaterTrigger::enableWaterFoam);
  b.Field("isParent", &WaterTrigger::isParent);
  b.Message(world_effects_msg::DestroyEvent, &WaterTrigger::DestroyEvent);
}

// Room for eight pairs up front, not a limit: the vector grows past it.
void WaterTrigger::Awake() { WaterFoams.reserve(8); }

float WaterTrigger::SurfaceHeight() const {
  if (isParent && transform().parent()) return transform().parent()->position().y;
  const auto* own = gameObject().GetComponent<lb::Collider>();
  // The bounds count only while the collider is in the world; otherwise the object's own height
  // stands in.
  return own && own->inWorld() ? own->bounds().max().y : transform().position().y;
}

void WaterTrigger::OnTriggerEnter(lb::Collider& other) {
  lb::Rigidbody* body = other.attachedRigidbody();
  // Colliders without a rigid body, and bodies that are kinematic or ignore gravity, cause neither
  // splash nor foam.
  if (!body || !body->useGravity || body->isKinematic) return;
  const lb::Vector3 at = other.transform().position();
  if (WaterSplash) engine().Instantiate(*WaterSplash, at, lb::Quaternion::identity());
  if (!enableWaterFoam || !WaterFoam) return;
  // A body with several colliders can enter more than once; it keeps a single foam, though the
  // splash above repeats.
  for (const WaterFoamClass& p : WaterFoams)
    if (p.FoamObject.get() == &body->gameObject()) return;
  lb::GameObject* foam = engine().Instantiate(*WaterFoam, at, lb::Quaternion::identity());
  foam->SetName("Foam_" + body->gameObject().name());
  WaterFoams.push_back({lb::Ref<lb::GameObject>(&body->gameObject()), lb::Ref<lb::GameObject>(foam)});
}

void WaterTrigger::Update() {
  const float top = SurfaceHeight() + foamHeight;
  for (WaterFoamClass& p : WaterFoams) {
    if (!p.FoamObject || !p.Foam) continue;
    const lb::Vector3 at = p.FoamObject->transform().position();
    p.Foam->transform().SetPosition({at.x, top, at.z});
    auto* particles = p.Foam->GetComponent<lb::ParticleSystem>();
    const auto* body = p.FoamObject->GetComponent<lb::Rigidbody>();
    if (!particles || !body) continue;
    // Speed in any direction counts, and exactly foamShowSpeed is not moving. The isEmitting tests
    // limit Play and Stop to changes of state.
    const bool moving = body->velocity.magnitude() > foamShowSpeed;
    if (moving && !particles->isEmitting()) particles->Play();
    if (!moving && particles->isEmitting()) particles->Stop();
  }
}

void WaterTrigger::OnTriggerStay(lb::Collider& other) {
  if (!player_volume::IsPlayerTagged(other)) return;
  playerInside = true;
  other.gameObject().SendMessage(player_msg::FootstepsInWater, true);
  other.gameObject().SendMessage(player_msg::PlayerInWater, SurfaceHeight() + foamHeight);
}

void WaterTrigger::OnTriggerExit(lb::Collider& other) {
  for (auto it = WaterFoams.begin(); it != WaterFoams.end(); ++it) {
    // The pair holds the rigid body's object, while the collider that leaves may sit on a child,
    // so both are compared.
    if (it->FoamObject.get() != &other.gameObject() &&
        !(other.attachedRigidbody() && it->FoamObject.get() == &other.attachedRigidbody()->gameObject()))
      continue;
    if (it->Foam) engine().Destroy(it->Foam.get());
    // erase invalidates the iterator, so the loop has to end here; one pair per body makes that
    // enough.
    WaterFoams.erase(it);
    break;
  }
  if (player_volume::IsPlayerTagged(other)) {
    playerInside = false;
    other.gameObject().SendMessage(player_msg::FootstepsInWater, false);
  }
}

void WaterTrigger::DestroyEvent() {
  if (auto* own = gameObject().GetComponent<lb::Collider>()) own->SetEnabled(false);
  // Sent directly, whether or not the player is inside, so ending the water footsteps does not
  // rely on a trigger exit.
  if (lb::GameObject* player = engine().FindWithTag(scene_tag::Player))
    player->SendMessage(player_msg::FootstepsInWater, false);
  playerInside = false;
  lb::GameObject& drained = isParent && transform().parent() ? transform().parent()->gameObject() : gameObject();
  drained.SetActive(false);
}
