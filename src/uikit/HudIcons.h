#pragma once
// The HUD's small pictures, painted in code into sprite pixels and registered by resource path
// so widgets load them like any sprite: a padlock for a door found locked ("Crosshair/Locked"), a
// key for a dropped key's marker ("Hud/Key"), a heart for the health ("Hud/Health"), a battery
// outline ("Hud/Battery") and a shut eye for hiding ("Hud/Hidden"). Pale, worn strokes with a
// soft dark rim, so they read on the dark corridors and on lit walls alike.
namespace hud_icons {

// Registers every icon (once per process; later calls do nothing).
void Register();

}  // namespace hud_icons
