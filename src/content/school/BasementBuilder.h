#pragma once
// What waits in the basement under the shaft: the dead janitor (a zombie) walking his round, a
// few crates, a bare bulb, and past him the revolver and a handful of bullets. Where they are is
// data ("assets/layouts/school-basement.json"); a missing or faulty file is one error and the
// school is built without what it could not read.
#include <string>
#include <vector>

#include "content/school/PickupBuilder.h"
#include "platform/core/Vector3.h"
#include "platform/storage/Json.h"

namespace content {

struct SchoolBuildContext;

struct ZombiePlacement {
  std::string name = "Zombie";
  lb::Vector3 at;  // feet, metres
  float yaw = 0.0f;
  int health = 100;
  int intelligence = 2;
  std::vector<lb::Vector3> route;  // at most 16 waypoints
};

struct BasementPlacements {
  std::vector<ZombiePlacement> zombies;  // at most 8
  std::vector<PickupPlacement> pickups;  // the pickups' own rules
  std::vector<lb::Vector3> crates;       // at most 32
  std::vector<lb::Vector3> bulbs;        // at most 8
};

// The placements of `json`; false with `error` naming the first fault. Positions lie within
// 1 km, health is 1..1000 and intelligence 0..3.
bool ParseBasementPlacements(const lb::Json& json, BasementPlacements& out, std::string& error);

class BasementBuilder {
 public:
  explicit BasementBuilder(SchoolBuildContext& context) : context_(context) {}
  void BuildBasementDwellers();

 private:
  SchoolBuildContext& context_;
};

}  // namespace content
