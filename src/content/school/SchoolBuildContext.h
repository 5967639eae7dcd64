#pragma once
// What every school builder shares while one school is built: the engine, the layout and the
// build options, the materials, the parent objects the builders hang their objects under, and
// the few ways the builders make objects (an empty child, a box with its mesh and collider, a
// trigger volume). Positions and yaws given to these are world values, metres and degrees.
#include <string>

#include "content/SchoolBuilder.h"
#include "content/SchoolLayout.h"
#include "content/school/SchoolMaterials.h"
#include "platform/core/Vector3.h"
#include "platform/render/Mesh.h"

namespace lb {
class Engine;
class GameObject;
}  // namespace lb

class StalkPointGroup;

namespace content {

constexpr float kWall = 0.2f;     // wall and slab thickness, metres
constexpr float kSpotOut = 0.8f;  // standing spots in front of doors and switches, metres

struct SchoolBuildContext {
  SchoolBuildContext(lb::Engine& engine, const SchoolLayout& layout, const SchoolBuildOptions& options);

  lb::Engine& engine;
  const SchoolLayout& layout;
  const SchoolBuildOptions& options;
  SchoolMaterials materials;

  // The shared parents, null until made: the level root by the orchestrator, the marker groups
  // by MarkerBuilder::BuildGroups, the features parent before the first feature builder runs.
  lb::GameObject* root = nullptr;
  lb::GameObject* waypoints = nullptr;            // every search waypoint is a child
  lb::GameObject* stalkPoints = nullptr;          // watching spots, listed in stalkPointGroup
  StalkPointGroup* stalkPointGroup = nullptr;     // the list on stalkPoints
  lb::GameObject* stalkPointFallbacks = nullptr;  // the watching spots' fallbacks
  lb::GameObject* features = nullptr;             // ladders, crawl zones, shafts, basements, water...

  // An empty object at `worldPosition`, turned by `yaw`.
  lb::GameObject* Child(lb::GameObject* parent, const std::string& name, const lb::Vector3& worldPosition,
                        float yaw = 0.0f);
  // A mesh of `type` drawn with the named material.
  void AddMesh(lb::GameObject* go, const std::string& material, lb::PrimitiveType type = lb::PrimitiveType::Box,
               bool isStatic = true);
  // A box of `size` centred at `center`, turned by yaw then pitch; drawn unless `material` is
  // empty, a collider unless `collide` is false. The box is a leaf: its scale carries the size.
  lb::GameObject* Box(lb::GameObject* parent, const std::string& name, const lb::Vector3& center,
                      const lb::Vector3& size, const std::string& material, bool collide = true, float yaw = 0.0f,
                      float pitch = 0.0f, bool isStatic = true);
  // An undrawn trigger box with the scene tag `tag`.
  lb::GameObject* Trigger(lb::GameObject* parent, const std::string& name, const std::string& tag,
                          const lb::Vector3& center, const lb::Vector3& size);
};

}  // namespace content
