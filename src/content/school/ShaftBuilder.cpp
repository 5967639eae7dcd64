/*
 * Builds the shafts and basements as children of the context's features object, which must be set
 * beforehand. The two methods are linked only through the layout: shafts look up the basement
 * below them, and basements cut the shaft openings out of their ceilings.
 */
#include "content/school/ShaftBuilder.h"

#include <vector>

#include "content/school/SchoolBuildContext.h"
#include "content/school/SchoolGeometry.h"
#include "platform/core/GameObject.h"

namespace content {

using lb::GameObject;

void ShaftBuilder::BuildShafts() {
  const SchoolLayout& layout = context_.layout;
  for (const auto& s : layout.shafts) {
    GameObject* shaft =
        context_.Child(context_.features, s.name.empty() ? "ElevatorShaft" : s.name, s.rect.Center(s.bottomY));
    float bottom = s.bottomY;
    for (const auto& b : layout.basements) {
      // A basement under the shaft's centre replaces its own bottom with the ceiling height: floor
      // -4 with ceiling 3 starts the walls at -1.
      if (b.rect.Contains(s.rect.Center().x, s.rect.Center().z)) bottom = b.floorY + b.ceiling;
    }
    WallsAround(context_, shaft, "ShaftWall", s.rect, bottom, s.topY - bottom, false, {});
  }
}

void ShaftBuilder::BuildBasements() {
  const SchoolLayout& layout = context_.layout;
  std::vector<LayoutRect> holes;
  // All shafts are listed for every basement, since those elsewhere cut nothing.
  for (const auto& s : layout.shafts) holes.push_back(s.rect);
  for (const auto& b : layout.basements) {
    GameObject* base =
        context_.Child(context_.features, b.label.empty() ? "Basement" : b.label, b.rect.Center(b.floorY));
    Floor(context_, base, "Basement floor", b.rect, b.floorY, AIFloor::Normal, nullptr, b.label, -1, "concrete");
    Slab(context_, base, "BasementCeiling", b.rect, b.floorY + b.ceiling, holes);
    WallsAround(context_, base, "BasementWall", b.rect, b.floorY, b.ceiling, true, {});
  }
}

}  // namespace content
