#pragma once
// Builds the player: the root "FPSPLAYER" (tag "Player") with PlayerController, HealthManager,
// Footsteps and a CharacterController; a child trigger collider "_FPSPlayer" for trigger volumes;
// the camera holder (first child) whose first child is the camera rig (tag "MainCamera", camera,
// ScriptManager, MouseLook, PlayerFunctions, InteractManager when those exist); a "head" object;
// and the back-spot markers the stalker uses.
//
// `feet` is the world position of the capsule's bottom; `yawDegrees` the facing (0 = +z).
// When an object "GAMEMANAGER" already exists, the rig wires its references to it (the manager's
// Player, the input bindings, the script manager).
#include "platform/core/Vector3.h"

namespace lb {
class Engine;
class GameObject;
}  // namespace lb

lb::GameObject* CreatePlayerRig(lb::Engine& engine, const lb::Vector3& feet, float yawDegrees);
