#pragma once
// The main menu's New game screen: the mode (Practice, Easy, Normal, Hard, Nightmare) and the
// seed of the school's layout. It shows the seed the game will be laid out with; the player keeps
// it, draws another, takes the day's seed (the date, the same for everyone that day, to race a
// friend through one school) or types one: digits on the keyboard, or the on-screen digit pad by
// pointer, touch or gamepad focus. Start keeps the choice as the last one (the preferences), hands
// it to the engine's GameChoice and starts the school through the loading scene; Back (or the
// cancel key) returns to the menu.
//
// Built hidden by the main menu (BuildNewGameScreen); ShowNewGameScreen opens it with the
// preferences' last choice. Per frame, while shown, it reads the digit keys; nothing is allocated
// then except when a key changes the seed's text.
#include <cstdint>
#include <functional>

namespace lb {
class Engine;
class FocusNavigator;
class GameObject;
}  // namespace lb

namespace content {

// Builds the screen under `canvas` and returns its panel; `onBack` restores the menu's focus when
// it closes, `startLevel` starts the school once the choice is handed over (without one the screen
// stores the loading scene's preferences and loads it itself).
lb::GameObject* BuildNewGameScreen(lb::Engine& engine, lb::GameObject& canvas, lb::FocusNavigator* navigator,
                                   std::function<void()> onBack, std::function<void()> startLevel = {});
// Opens the screen whose panel BuildNewGameScreen returned (nothing for null).
void ShowNewGameScreen(lb::GameObject* panel);

}  // namespace content
