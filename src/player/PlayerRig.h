#pragma once
// Builds the player: the root "FPSPLAYER" (tag "Player") with PlayerController, HealthManager,
// Footsteps and a CharacterController; a child trigger collider "_FPSPlayer" for trigger volumes;
// the camera holder (first child) whose first child is the camera rig (ScriptManager, MouseLook,
// PlayerFunctions, InputController); under the rig the landing-tilt pivot, the camera bob clip
// player and the camera (tag "MainCamera") with the blood overlay and the key in hand, and the arms
// with their clip players (walk and run sway, breathing); the body's state machine "PlayerBody";
// a "head" object; and the back-spot markers the stalker uses. Clips and the body controller come
// from the animation library (assets/animation/player.json).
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
