#pragma once
// The in-game screens of a level, built under the "GAMEMANAGER" object and wired into its
// Drevn_GameManager: the HUD (crosshair, health, hint line, notification lines, prompt rows,
// valve slider, save notice, battery and oil gauges, ammo read-out, paper panel, inventory tab
// panel), the pause panel with its options screen (UICustomOptions on the manager's object), the
// death screen with Retry, the completion screen with the play time and reward line, the
// tutorial, the touch controls and the quick-time buttons. Every label is built in the stored
// language (LanguageManager); the pause menu is also worked by keyboard and gamepad.
//
// The touch buttons and the look area ("Controller") are also the manager's `gameButtons`: hidden
// at the manager's creation while the tutorial is up, shown by the tutorial's button, hidden for a
// quick-time event and shown again after it. The move stick, the pause button and the quick-time
// buttons sit beside them on the rig, not under them.
namespace lb {
class Engine;
class GameObject;
}  // namespace lb

class Drevn_GameManager;

namespace gameflow {

void BuildGameScreens(lb::Engine& engine, lb::GameObject& managerObject, Drevn_GameManager& gm);

}  // namespace gameflow
