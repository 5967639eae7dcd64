/*
 * Carries out the taking of a world pickup: the sound, then its removal from sight and touch.
 * UseObject arrives as a message and either destroys the object or hides it, depending on
 * disableType. DisableObject reaches the same Hide without the sound, so a restored pickup ends in
 * the same state as one taken in play.
 */
#include "inventory/InventoryItem.h"

#include "interfaces/GameManagerInterface.h"
#include "interfaces/WorldMessages.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "scripts/ScriptManager.h"

void InventoryItem::Reflect(lb::ComponentTypeBuilder<InventoryItem>& b) {
  b.Field("ItemType", &InventoryItem::ItemType);
  b.Field("weaponType", &InventoryItem::weaponType);
  b.Field("messageType", &InventoryItem::messageType);
  b.Field("disableType", &InventoryItem::disableType);
  b.Field("message", &InventoryItem::message);
  b.Field("PickupSound", &InventoryItem::PickupSound);
  b.Field("PickupVolume", &InventoryItem::PickupVolume);
  b.Field("Amount", &InventoryItem::Amount);
  b.Field("markLightObject", &InventoryItem::markLightObject);
  b.Field("WeaponID", &InventoryItem::WeaponID);
  b.Field("InventoryID", &InventoryItem::InventoryID);
  b.Field("BackpackExpand", &InventoryItem::BackpackExpand);
  b.Message(world_msg::UseObject, &InventoryItem::UseObject);
}

void InventoryItem::UseObject(bool) {
  PlayPickupSound();
  // The sound has already been started on a source found through the script manager, not on this
  // pickup, so destroying the object here does not take the source with it.
  if (disableType == DisableType::Destroy) {
    engine().Destroy(&gameObject());
    return;
  }
  Hide();
}

// The flag reads the other way round from the method's name: false hides the pickup, true does
// nothing and does not bring a hidden one back.
void InventoryItem::DisableObject(bool Disable) {
  if (!Disable) Hide();
}

void InventoryItem::PlayPickupSound() {
  if (PickupSound.empty()) return;
  const auto& library = engine().Get<lb::AudioLibrary>();
  // Checked before Get, so an unknown clip name makes the pickup silent and it still disappears.
  if (!library.Has(PickupSound)) return;
  // The player's sound-effects source; the clip and volume are replaced for this pick-up.
  const GameManagerInterface* manager = GameManagerInterface::instance;
  lb::AudioSource* source = manager && manager->scriptManager ? manager->scriptManager->SoundEffects.get() : nullptr;
  if (!source) return;
  source->clip = library.Get(PickupSound);
  source->volume = PickupVolume;
  source->Play();
}

// The object itself stays active; only its parts are switched off. The body is frozen first,
// because with its colliders disabled it would otherwise fall through the floor.
void InventoryItem::Hide() {
  if (auto* body = gameObject().GetComponent<lb::Rigidbody>()) {
    body->useGravity = false;
    body->isKinematic = true;
  }
  if (auto* renderer = gameObject().GetComponent<lb::MeshRenderer>()) renderer->SetEnabled(false);
  for (lb::Collider* collider : gameObject().GetComponents<lb::Collider>()) collider->SetEnabled(false);
  for (lb::Transform* child : gameObject().transform().children()) child->gameObject().SetActive(false);
}
