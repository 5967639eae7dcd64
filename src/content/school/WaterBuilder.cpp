/*
 * Walks the layout's water list and builds a trigger and a thin, drawn box for each entry.
 */
#include "content/school/WaterBuilder.h"

#include "content/school/SchoolBuildContext.h"
#include "platform/core/GameObject.h"

namespace content {

using lb::GameObject;
using lb::Vector3;

void WaterBuilder::BuildWater() {
  for (const auto& w : context_.layout.water) {
    context_.Trigger(context_.features, w.name.empty() ? "Water" : w.name, "Water", w.center, w.size);
    // For a volume 2 m tall centred at y = 0, the surface sits at 1 - 0.15 = 0.85.
    GameObject* surface =
        context_.Box(context_.features, "WaterSurface", w.center + Vector3::up() * (w.size.y * 0.5f - 0.15f),
                     {w.size.x, 0.02f, w.size.z}, "water", false);
    surface->SetTag("Water");
  }
}

}  // namespace content
