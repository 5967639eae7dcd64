#pragma once
// Turns a building layout into a level scene: static box colliders and renderers for floors,
// walls and ceilings (floors tagged "Floor" with their CustomTag), door leaves with a collider per
// face, lockers with their inner floor, switches and lamps, boards, cameras and monitors, every
// stalker marker (AIRoom, AIInteractibleObject, Waypoint/WaypointGroup, StalkPoint/StalkPointGroup,
// PatrolPoint, spawners, AIRoomManager), the movement features, the exit, the keypad, the
// stalker's body, the game manager and the player rig.
//
// BuildSchool runs one builder per kind of object (content/school/: RoomBuilder, DoorBuilder,
// LockerBuilder, MarkerBuilder, ...) over a shared SchoolBuildContext, in a fixed order.
//
// Object names later systems look for: door leaves contain "door", locker doors are exactly
// "locker", wall switches contain "switch"; the level root is "School".
#include <string>

#include "content/SchoolLayout.h"

namespace lb {
class Engine;
class GameObject;
}  // namespace lb

namespace content {

struct SchoolBuildOptions {
  bool withGameManager = true;  // the "GAMEMANAGER" object and its screens
  bool withPlayer = true;       // the player rig at the layout's start
};

// Builds inside the engine's current scene build. Returns the level root.
lb::GameObject* BuildSchool(lb::Engine& engine, const SchoolLayout& layout, const SchoolBuildOptions& options = {});

// Defines the game's named layers ("Interact", "Examine"); idempotent.
void DefineGameLayers();
constexpr int kInteractLayer = 8;
constexpr int kExamineLayer = 9;

}  // namespace content
