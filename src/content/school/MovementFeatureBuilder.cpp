#include "content/school/MovementFeatureBuilder.h"

#include "building/CustomTag.h"
#include "building/SceneNames.h"
#include "content/school/SchoolBuildContext.h"
#include "platform/core/GameObject.h"

namespace content {

using lb::GameObject;
using lb::Vector3;

void MovementFeatureBuilder::BuildLadders() {
  for (const auto& l : context_.layout.ladders) {
    const lb::Quaternion facing = lb::Quaternion::Euler(0, l.yaw, 0);
    // The climber faces the wall: the trigger lies in front of it, the rails against it.
    const Vector3 front = facing * Vector3::back();
    const Vector3 centre = l.bottom + Vector3::up() * ((l.height + 1.2f) * 0.5f) + front * 0.35f;
    context_
        .Trigger(context_.features, l.name.empty() ? "Ladder" : l.name, scene_tag::Ladder, centre,
                 {l.width, l.height + 1.2f, 0.7f})
        ->transform()
        .SetRotation(facing);
    // Solid rails: climbing also pushes the climber forward, and where nothing stands behind the
    // ladder (the open basement under a shaft) a climber would walk through it instead of up.
    context_.Box(context_.features, "LadderRails", l.bottom + Vector3::up() * (l.height * 0.5f) + front * 0.05f,
                 {l.width, l.height, 0.06f}, "metal_locker", true, l.yaw);
  }
}

void MovementFeatureBuilder::BuildCrawlZones() {
  for (const auto& c : context_.layout.crawlZones) {
    context_.Trigger(context_.features, c.name.empty() ? "CrawlZone" : c.name, scene_tag::StartCrawl, c.center, c.size);
  }
}

void MovementFeatureBuilder::BuildLowPassages() {
  for (const auto& b : context_.layout.lowPassages) {
    context_.Box(context_.features, b.name.empty() ? "LowPassage" : b.name, b.center, b.size, b.material, true, b.yaw,
                 b.pitch);
  }
}

void MovementFeatureBuilder::BuildRamps() {
  for (const auto& b : context_.layout.ramps) {
    GameObject* ramp = context_.Box(context_.features, b.name.empty() ? "SteepRamp" : b.name, b.center, b.size,
                                    b.material, true, b.yaw, b.pitch);
    ramp->SetTag(scene_tag::Floor);
    ramp->AddComponent<CustomTag>();
  }
}

}  // namespace content
