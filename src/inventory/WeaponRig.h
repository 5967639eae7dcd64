#pragma once
// Builds the held revolver under the switcher's list: "Weapon" (WeaponController) whose first child
// "WeaponModel" holds the hand, the gun on its "Recoil" pivot (what the clips move, so aiming can
// move the model itself), the muzzle flash and its light; beside it the inactive mark templates
// (a dark chip for walls and wood, a wet red wound for flesh). Its clips (RevolverDraw, -Hide,
// -Fire, -Reload, -Idle) are built here as transform curves. Also registers the "weapon" dump
// member and the console commands `fire` and `reload`.
#include "platform/animation/AnimationClip.h"

namespace lb {
class AudioSource;
class Engine;
class GameObject;
}  // namespace lb
class WeaponController;

namespace weapon_rig {

// The revolver's authored values: six rounds in the cylinder, one fire mode, few spares.
constexpr int kCylinder = 6;
constexpr int kDamage = 40;  // three body shots put the basement's janitor down

lb::GameObject* BuildRevolver(lb::Engine& engine, lb::GameObject& list, lb::AudioSource* sounds);
// The revolver's clips by name (shared by every rig).
lb::AnimationClipPtr Clip(const char* name);
void RegisterWeaponConsole(lb::Engine& engine, WeaponController& weapon);

}  // namespace weapon_rig
