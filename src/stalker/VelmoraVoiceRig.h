#pragma once
// Gives the stalker built by CreateVelmoraRig her voice, face and body sounds: the lip-sync player
// and its 3D source (voice mix group) on her head bone, the face parts (VelmoraFace), VelmoraFacialControl
// and VelmoraSounds on her root with a 3D source for her steps, and the subtitle line on a canvas
// of its own under her root (so it goes with her). Registers the console command
// `say LINE` (LINE one of her line names, `count N` with N 1..10, or `angry LEVEL`), which plays a
// line forced, for testing. Call between the rig's BeginSceneBuild and EndSceneBuild.
namespace lb {
class Engine;
class GameObject;
}  // namespace lb

void AttachVelmoraVoice(lb::Engine& engine, lb::GameObject& root, lb::GameObject& head);
