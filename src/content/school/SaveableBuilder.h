#pragma once
// The save coordinator on the GAMEMANAGER, and what a full save keeps of the built school: a SaveObject on every door,
// drawer cabinet, lever, lamp, light switch (with its SaveHelper), the keypad, every laid-out pickup and every one-shot
// trigger, each named by its scene path (made unique with "#n" where two paths meet); a
// SaveHelper on each held item of the player's switcher; the checkpoints of
// assets/layouts/school-autosaves.json (a missing or faulty file is one error and no checkpoints).
namespace lb {
class Engine;
class GameObject;
}  // namespace lb

namespace content {

struct SchoolBuildContext;

void BuildAutosaves(SchoolBuildContext& context);
// After the school, the game manager and the player rig exist.
void AddSaveObjects(lb::Engine& engine, lb::GameObject& schoolRoot);

}  // namespace content
