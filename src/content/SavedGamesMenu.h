#pragma once
// The saved-game list of the main menu: a panel on the right of the title with one entry per full
// save, "No saved games" when there are none, and the Load and Delete buttons. Returns the list
// (LoadManager) for the menu's Continue and New game.
class LoadManager;

namespace lb {
class Engine;
class FocusNavigator;
class GameObject;
}  // namespace lb

namespace content {

LoadManager* BuildSavedGameList(lb::Engine& engine, lb::GameObject& canvas, lb::FocusNavigator* navigator);

}  // namespace content
