#pragma once
// Messages the player's components answer: the root (PlayerController, HealthManager, Footsteps),
// the camera rig (MouseLook, the input bindings) and the rig's capture-sequence player. The
// stalker, world objects and items reach the player through these names only.
#include <string>

#include "platform/core/MessageDef.h"
#include "platform/core/Vector2.h"

namespace player_msg {
// --- health (HealthManager) ---
LB_MESSAGE(ApplyDamage, float);  // health points
LB_MESSAGE(ApplyHeal, float);    // health points
LB_MESSAGE(Kill, void);
// --- encounters and body (PlayerController) ---
LB_MESSAGE(BeingAttacked, void);
LB_MESSAGE(GetsMurdered, void);
LB_MESSAGE(GetsNeckBroken, void);
LB_MESSAGE(StartFallDown, int);  // kind of fall
LB_MESSAGE(DropKey, int);        // item id of the key in hand
LB_MESSAGE(RemoveKeyFromHand, void);
LB_MESSAGE(PlayerInWater, float);  // world height of the water's surface
// --- water volumes (Footsteps): true while the player stands in water (kept off on a ladder, and
// the player stands up), false once out ---
LB_MESSAGE(FootstepsInWater, bool);
// --- footsteps ---
LB_MESSAGE(JumpLand, void);
LB_MESSAGE(PlayLadderSound, void);
// --- the rig's capture-sequence player (camera motion of falls and deaths) ---
LB_MESSAGE(PlayFallDown, void);
LB_MESSAGE(PlayFinalDeathAnimation, void);
LB_MESSAGE(PlayNeckBreakAnimation, void);
LB_MESSAGE(CameraShake, void);  // a hit's shake of the view (none with reduced scares)
// --- zoom (PlayerFunctions, on the camera rig): off while a weapon is out, whose aim zooms instead ---
LB_MESSAGE(SetZoomEnabled, bool);
// --- look (MouseLook) ---
LB_MESSAGE(SetRotation, lb::Vector2);  // yaw and pitch, degrees
// --- input bindings (InputController) ---
LB_MESSAGE(Rebind, std::string);   // binding name
LB_MESSAGE(Rewrite, std::string);  // key-code name chosen for the binding being rebound
LB_MESSAGE(BackRewrite, void);
LB_MESSAGE(RefreshInputs, void);
}  // namespace player_msg
