#pragma once
// Builds the stalker: a low-poly schoolgirl (dark pleated skirt, white blouse, dark hair, pale
// face, eyes that shine, a knife per hand) on a skeleton of named transforms under "Model"
// (Hips, Spine, Chest, Neck, Head, Left/RightShoulder, Left/RightForearm, Left/RightHand,
// Left/RightThigh, Left/RightShin), with her decision layer, controller, navigation agent,
// animator (controller "Velmora" in assets/animation/velmora.json), look-at and look-around
// target. The root is "Velmora", standing at `feet` facing `yawDegrees`.
//
// Her body has no colliders: she is moved by her agent, and her own sight and probe rays must
// not stop at her.
#include "platform/core/Vector3.h"

namespace lb {
class Engine;
class GameObject;
}  // namespace lb

lb::GameObject* CreateVelmoraRig(lb::Engine& engine, const lb::Vector3& feet, float yawDegrees);
