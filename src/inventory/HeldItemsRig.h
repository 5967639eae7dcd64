#pragma once
// Builds the player's held items under `parent` (the arms, so they sway and breathe with them):
// "ItemSwitcher" with its wall-lowering clip player "HeldItems", and under that the held items in
// the order of HeldItemId — "Flashlight" (FlashlightScript, BatteryUI), "Lantern" (LanternItem),
// "Candle" (CandleItem) and "Weapon" (the revolver, inventory/WeaponRig.h). Each held
// item's first child is its model: the hand, the item's meshes, its light, and the clip player
// with the clips of assets/animation/held.json. `sounds` is the source the lights click and
// rattle on. Also registers the "held" dump member and the console commands `select` and
// `debug_select`. Returns the switcher.
namespace lb {
class AudioSource;
class Engine;
class GameObject;
}  // namespace lb
class ItemSwitcher;

ItemSwitcher* CreateHeldItems(lb::Engine& engine, lb::GameObject& parent, lb::AudioSource* sounds);
