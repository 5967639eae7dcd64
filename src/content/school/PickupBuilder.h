#pragma once
// The things lying about the school for the player to take: the flashlight near the start,
// batteries, the lantern and its oil, a candle, bandages and pills, a backpack and a few papers.
// Where they lie is data ("assets/layouts/school-pickups.json"); a missing or faulty file is one
// error and the school is built without the pickups it could not read.
//
// Also the pickup templates the item database names (dropObject / packDropObject): the same
// factory makes a pickup laid out here and one the player drops from the inventory.
#include <string>
#include <vector>

#include "platform/core/Vector3.h"
#include "platform/storage/Json.h"

namespace lb {
class Engine;
class GameObject;
}  // namespace lb

namespace content {

struct SchoolBuildContext;

struct PickupPlacement {
  std::string templateName;  // a registered pickup template, or "Backpack"
  std::string item;          // item title in the database (ignored for a backpack)
  lb::Vector3 at;            // world position of the model's base, metres
  float yaw = 0.0f;          // degrees
  int amount = 1;
  int backpackSlots = 0;  // a backpack's added slots
  bool markLightObject = false;
};

// Registers every template of the item database's names (once per process is enough; again is
// harmless).
void RegisterPickupTemplates();
// The placements of `json` ({"pickups": [...]}); false with `error` naming the first fault (the
// placements before it are kept). At most 256 placements, positions within 1 km.
bool ParsePickupPlacements(const lb::Json& json, std::vector<PickupPlacement>& out, std::string& error);

// Lays one pickup out under `parent` (resting, not falling); null (and an error for an unknown
// item) when it cannot be made. The templates must be registered.
lb::GameObject* PlacePickup(lb::Engine& engine, lb::GameObject* parent, const PickupPlacement& placement);

// A faint pulsing sparkle `height` metres above `parent`'s origin, so the pickup can be found
// in the dark (one shared point mesh; each glint's material is its own copy, made once).
lb::GameObject* AddPickupGlint(lb::Engine& engine, lb::GameObject* parent, float height);

class PickupBuilder {
 public:
  explicit PickupBuilder(SchoolBuildContext& context) : context_(context) {}
  void BuildPickups();

 private:
  SchoolBuildContext& context_;
};

}  // namespace content
