/*
 * Lookups and small playback helpers shared by the held lights, where a missing link gives null,
 * -1, None or false instead of an error. Callers chain them: FindScriptManager walks up from an
 * item to the registry, Switcher, Inventory and BindingKey accept that pointer even when it is
 * null, and ItemIdByTitle accepts whatever Inventory returned. Nothing is cached between calls.
 */
#include "inventory/HeldItemSupport.h"

#include <cmath>

#include "bindings/InputController.h"
#include "interfaces/GameManagerInterface.h"
#include "interfaces/InventoryInterface.h"
#include "interfaces/Item.h"
#include "interfaces/ItemSwitcherInterface.h"
#include "platform/animation/Animation.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "scripts/ScriptManager.h"

namespace held_item {

ScriptManager* FindScriptManager(const lb::GameObject& object) { return object.GetComponentInParent<ScriptManager>(); }

ItemSwitcherInterface* Switcher(const ScriptManager* scripts) {
  return scripts ? scripts->bl_ItemSwitcher.get() : nullptr;
}

InventoryInterface* Inventory(const ScriptManager* scripts) {
  // The static instance can be null, and a live manager can still have no inventory; both cases
  // fall through to the registry.
  if (GameManagerInterface::instance)
    if (InventoryInterface* inventory = GameManagerInterface::instance->inventoryScript.get()) return inventory;
  return scripts ? scripts->bl_Inventory.get() : nullptr;
}

int ItemIdByTitle(const InventoryInterface* inventory, std::string_view title) {
  if (!inventory) return -1;
  const Item* item = inventory->GetItemByTitle(std::string(title));
  return item ? item->ID : -1;
}

lb::KeyCode BindingKey(const ScriptManager* scripts, std::string_view name) {
  const InputController* bindings = scripts ? scripts->m_InputController.get() : nullptr;
  return bindings && bindings->HasInputs() ? bindings->GetInput(name) : lb::KeyCode::None;
}

bool KeyDown(lb::Engine& engine, lb::KeyCode key) {
  return key != lb::KeyCode::None && engine.Get<lb::Input>().GetKeyDown(key);
}

lb::GameObject* Model(const lb::GameObject& heldItem) {
  lb::Transform* child = heldItem.transform().childCount() > 0 ? heldItem.transform().GetChild(0) : nullptr;
  return child ? &child->gameObject() : nullptr;
}

lb::AudioClipPtr Clip(lb::Engine& engine, const std::string& name) {
  const auto& library = engine.Get<lb::AudioLibrary>();
  // Has is asked first, so Get is not called for an unknown name.
  return !name.empty() && library.Has(name) ? library.Get(name) : nullptr;
}

void PlayOnce(lb::AudioSource* source, const lb::AudioClipPtr& clip, float volume) {
  // On a disabled source or an inactive object the sound is dropped, not queued for later.
  if (source && clip && source->isActiveAndEnabled()) source->PlayOneShot(clip, volume);
}

bool PlayClip(lb::Animation* anim, const std::string& clip) {
  return anim && !clip.empty() && anim->GetClip(clip) && anim->Play(clip);
}

void SetClipSpeed(lb::Animation* anim, const std::string& clip, float speed) {
  if (!anim || clip.empty() || !anim->GetClip(clip)) return;
  if (lb::AnimationState* state = anim->GetState(clip)) state->speed = speed;
}

bool AnimationPlaying(const lb::Animation* anim) { return anim && anim->isPlaying(); }

float FlameFlicker::Factor(double seconds, float depth) const {
  const double t = seconds + phase_;
  // The weights 0.45, 0.35 and 0.2 add up to 1, so wave stays in -1..1 and unit in 0..1. With
  // depth 0.2, a unit of 0.5 gives 1 - 0.2 * 0.5 = 0.9.
  const double wave = 0.45 * std::sin(t * 7.3) + 0.35 * std::sin(t * 2.1 + 1.7) + 0.2 * std::sin(t * 23.0 + 0.4);
  const float unit = static_cast<float>(0.5 + 0.5 * wave);  // 0..1
  return 1.0f - depth * (1.0f - unit);
}

}  // namespace held_item
