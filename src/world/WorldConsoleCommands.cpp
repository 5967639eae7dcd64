/*
 * Handlers for the console commands that work world objects. Each one checks its words first, then
 * looks its objects up in the scene afresh, and returns an empty string on success or a message
 * saying why it did nothing. Registration at the end ties each handler to the engine.
 */
#include "world/WorldConsoleCommands.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "building/SceneNames.h"
#include "platform/core/Console.h"
#include "platform/core/Engine.h"
#include "platform/core/Mathf.h"
#include "platform/render/Camera.h"
#include "world/DynamicObject.h"
#include "world/Electricity.h"
#include "world/InteractManager.h"

namespace {

using Words = lb::Console::Words;

std::string Use(lb::Engine& engine, const Words& args) {
  if (!args.empty()) return "use takes no arguments";
  auto* interact = engine.FindObjectOfType<InteractManager>();
  if (!interact) return "use: there is no interaction ray in this scene";
  if (!interact->RaycastObject) return "use: the player looks at nothing usable";
  interact->Interact(interact->RaycastObject.get());
  return "";
}

// The name must match exactly, case included. The kind of object is not checked, so `door` reaches
// anything that is a DynamicObject; if several share the name, the first one found is used.
DynamicObject* FindDynamic(const lb::Engine& engine, const std::string& name) {
  for (DynamicObject* d : engine.FindObjectsOfType<DynamicObject>())
    if (d->gameObject().name() == name) return d;
  return nullptr;
}

std::string Door(lb::Engine& engine, const Words& args) {
  if (args.size() != 2) return "door needs NAME open|close|lock|unlock";
  DynamicObject* door = FindDynamic(engine, args[0]);
  if (!door) return "door: no door named \"" + args[0] + "\"";
  const std::string& action = args[1];
  if (action == "open" || action == "close") {
    const bool open = action == "open";
    // The lock is tested before the state, so even `close` is refused on a locked door.
    if (door->isLocked) return "door: \"" + args[0] + "\" is locked";
    // Used only when the state differs: `open` on a door already open changes nothing and still
    // succeeds.
    if (door->isOpened != open) door->UseObject(false);
  } else if (action == "lock") {
    // Locking writes the fields directly and leaves isOpened as it was; no use of the door is run.
    door->useType = Type_Use::Locked;
    door->isLocked = true;
    door->onceUnlock = false;
  } else if (action == "unlock") {
    door->LoadUnlock();
  } else {
    return "door: \"" + action + "\" is not open, close, lock or unlock";
  }
  return "";
}

std::string Power(lb::Engine& engine, const Words& args) {
  if (args.size() != 1 || (args[0] != "on" && args[0] != "off")) return "power needs on or off";
  auto* electricity = engine.FindObjectOfType<Electricity>();
  if (!electricity) return "power: there is no power supply in this scene";
  const bool on = args[0] == "on";
  on ? electricity->SwitcherUp() : electricity->SwitcherDown();
  // The levers follow, as if worked by hand: the next pull of a lever (hers or the player's) must
  // turn the power the other way, not repeat what the console just did.
  for (DynamicObject* lever : engine.FindObjectsOfType<DynamicObject>()) {
    // Every lever in the scene takes the new state, whatever its name. Only its flags are written:
    // going through UseObject would run a lever use on top of the switch already made above.
    if (lever->dynamicType != Type_Dynamic::Lever) continue;
    lever->isUp = on;
    lever->isInvoked = on;
    lever->isOpened = on;
  }
  return "";
}

// Turns the view through setpos (which owns the player's look) without moving him.
std::string LookAt(lb::Engine& engine, const Words& args) {
  if (args.size() != 3) return "lookat needs X Y Z";
  float p[3];
  for (int i = 0; i < 3; ++i)
    if (!lb::Console::ParseNumber(args[i], p[i])) return "lookat: \"" + args[i] + "\" is not a number";
  lb::GameObject* player = engine.FindWithTag(scene_tag::Player);
  lb::Camera* camera = lb::Camera::main(engine);
  if (!player || !camera) return "lookat: there is no player in this scene";
  const lb::Vector3 eye = camera->transform().position();
  // Measured from the camera, not from the player's origin, so the point ends up on the line of
  // sight.
  const lb::Vector3 d = lb::Vector3{p[0], p[1], p[2]} - eye;
  // Yaw is 0 along +z and 90 along +x; pitch is positive upwards. With the eye at (0, 1.6, 0), the
  // point (3, 1.6, 3) gives d = (3, 0, 3), so yaw 45 and pitch 0; the point (0, 4.6, 3) gives yaw
  // 0 and pitch 45.
  const float yaw = std::atan2(d.x, d.z) * lb::Mathf::Rad2Deg;
  const float pitch = std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * lb::Mathf::Rad2Deg;
  // The player's own position goes back into setpos. The eye's position would not do, as it is the
  // camera's and not his.
  const lb::Vector3 at = player->transform().position();
  return engine.Get<lb::Console>().Execute("setpos " + std::to_string(at.x) + " " + std::to_string(at.y) + " " +
                                           std::to_string(at.z) + " " + std::to_string(yaw) + " " +
                                           std::to_string(pitch))
             ? ""
             : "lookat: the view could not be turned";
}

}  // namespace

// The handlers keep a reference to `engine`, so it must outlive their registration.
void RegisterWorldConsoleCommands(lb::Engine& engine) {
  auto& console = engine.Get<lb::Console>();
  console.Register("use", "use: the interaction on what the player looks at, as a Use release",
                   [&engine](const Words& args) { return Use(engine, args); });
  console.Register("door", "door NAME open|close|lock|unlock: works the named door or locker",
                   [&engine](const Words& args) { return Door(engine, args); });
  console.Register("power", "power on|off: the building's power, as the storage room's lever",
                   [&engine](const Words& args) { return Power(engine, args); });
  console.Register("lookat", "lookat X Y Z: turns the player's view towards a world point (metres)",
                   [&engine](const Words& args) { return LookAt(engine, args); });
}
