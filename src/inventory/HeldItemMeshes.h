#pragma once
// The held items' low-poly meshes, each part of a held model merged into one mesh per material.
// Local frame of every part: metres, +z forward (away from the player), +y up; the hand holding
// an item sits around the origin of that item's model.
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace held_meshes {

enum class Part {
  // The flashlight: a ribbed aluminium body, the reflector head, the glass lens, a rubber switch.
  FlashlightBody,
  FlashlightHead,
  FlashlightLens,
  FlashlightSwitch,
  // A right hand gripping something about 4 cm thick along z (the flashlight, the candle holder,
  // the lantern's bail).
  Hand,
  // The jacket sleeve behind that hand's wrist.
  Sleeve,
  // The lantern: the tin base and oil font, the corner posts, the cap and the wire bail.
  LanternFrame,
  LanternGlass,
  LanternWick,
  // The candle: a tin dish with a ring handle, the wax body (1 unit tall, scaled by the burn state,
  // its foot at the origin), the wick.
  CandleDish,
  CandleWax,
  CandleWick,
  // A flame: a tall droplet 1 unit high, its foot at the origin; the core is a smaller copy.
  Flame,
  FlameCore,
};

// The shared mesh of `part` (built once).
lb::MeshPtr Get(Part part);
// A held thing's opaque surface: a colour, a gloss and an optional procedural texture recipe.
lb::MaterialPtr Surface(const char* name, const lb::Color& color, float gloss, const char* recipe = nullptr);

}  // namespace held_meshes
