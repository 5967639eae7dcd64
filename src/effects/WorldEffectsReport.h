#pragma once
// The CCTV and the trigger volumes as the state dump shows them (engine().SetStateReporter):
//   cctv:     {cameras: [{name, signal, rendering}], live, monitors: [{name, camera, power, signal}]}
//   triggers: [{name, kind, fired | inside | completed ...}]
// Both read the scene; neither changes it.
#include "platform/storage/Json.h"

namespace lb {
class Engine;
class Object;
}  // namespace lb

namespace world_effects_report {

lb::Json Cctv(lb::Engine& engine);
lb::Json Triggers(lb::Engine& engine);
// Registers both members with `engine`, removed again when `owner` is destroyed.
void Register(lb::Engine& engine, const lb::Object* owner);

}  // namespace world_effects_report
