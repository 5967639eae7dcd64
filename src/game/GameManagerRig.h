#pragma once
// Builds the level's "GAMEMANAGER" object: Drevn_GameManager and ConfigHandler, and the in-game
// screens (HUD, pause panel with the sensitivity slider, death screen with Retry, completion
// screen, tutorial, touch controls, quick-time buttons) wired into the manager's fields, and its
// child "SoundManager" with the music layers and the encounter's one-shots.
//
// The player is linked at the manager's creation step (the object tagged "Player": its root,
// health manager, input bindings, script registry), so the player rig may be built before or
// after this call within the same scene build. Without a player those references stay empty.
namespace lb {
class Engine;
class GameObject;
}  // namespace lb

lb::GameObject* CreateGameManagerObject(lb::Engine& engine);
