#pragma once
// What every held light (flashlight, lantern, candle) looks up the same way: the player's script
// registry above it, the switcher and the inventory through it, a binding's key, a clip by name,
// and the flicker of a flame.
#include <string>
#include <string_view>

#include "interfaces/ItemSwitcherInterface.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Color.h"
#include "platform/input/KeyCode.h"

namespace lb {
class Animation;
class AudioSource;
class Engine;
class GameObject;
}  // namespace lb

class InventoryInterface;
class ItemSwitcherInterface;
class ScriptManager;

namespace held_item {

// The script registry on the camera rig above `object`; null outside the player.
ScriptManager* FindScriptManager(const lb::GameObject& object);
// The registered switcher, or null.
ItemSwitcherInterface* Switcher(const ScriptManager* scripts);
// The inventory: the game manager's, else the registry's; null while none is in the scene.
InventoryInterface* Inventory(const ScriptManager* scripts);
// The database ID of the item titled `title`, -1 when there is no inventory or no such item.
int ItemIdByTitle(const InventoryInterface* inventory, std::string_view title);
// The key of binding `name`, None while the bindings are not built.
lb::KeyCode BindingKey(const ScriptManager* scripts, std::string_view name);
// The key went down this frame (None never does).
bool KeyDown(lb::Engine& engine, lb::KeyCode key);
// The model of a held item: its first child (null when it has none).
lb::GameObject* Model(const lb::GameObject& heldItem);
// The named sound clip, null (without a log) when the name is empty or unknown.
lb::AudioClipPtr Clip(lb::Engine& engine, const std::string& name);
// Plays `clip` once on `source` at `volume`; nothing when either is missing.
void PlayOnce(lb::AudioSource* source, const lb::AudioClipPtr& clip, float volume);
// Plays the clip named `clip` on `anim`; false (and nothing) when there is no player or clip.
bool PlayClip(lb::Animation* anim, const std::string& clip);
// Sets the playback speed of the named clip when the player has it.
void SetClipSpeed(lb::Animation* anim, const std::string& clip, float speed);
bool AnimationPlaying(const lb::Animation* anim);

// A held light's own key ("Flashlight"), while that light is the one in charge: a press puts it
// away when it is out (`putAway`) and otherwise asks the switcher to bring it out; `isPressed`
// latches the press until the next frame, and nothing acts while a clip plays.
template <class PutAway>
void ToggleWithKey(lb::Engine& engine, ItemSwitcherInterface& switcher, const lb::Animation* anim, lb::KeyCode key,
                   bool selected, int switcherID, bool& isPressed, PutAway putAway) {
  if (KeyDown(engine, key) && !AnimationPlaying(anim) && !isPressed) {
    if (selected || switcher.currentItem == switcherID)
      putAway();
    else
      switcher.selectItem(switcherID);
    isPressed = true;
  } else if (isPressed) {
    isPressed = false;
  }
}

// A flame's unsteady brightness: a factor near 1 from two slow and one fast wave with a seeded
// phase, so two flames never beat together. No state besides the phase.
class FlameFlicker {
 public:
  explicit FlameFlicker(float phase = 0.0f) : phase_(phase) {}
  // 1 - depth .. 1 at `seconds`.
  float Factor(double seconds, float depth) const;

 private:
  float phase_;
};

}  // namespace held_item
