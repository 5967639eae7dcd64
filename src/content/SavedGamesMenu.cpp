/*
 * Lays out the saved-game panel and wires its widgets into a LoadManager, which sits on the panel
 * itself. The function creates no entries: it leaves the manager a makeEntry callback that turns
 * an index, a scene and a date into a button. The title, the empty notice and the two buttons are
 * bound to localization keys, with the English text as their first content.
 */
#include "content/SavedGamesMenu.h"

#include "content/LoadingScreen.h"
#include "localization/LocalizedText.h"
#include "platform/core/Engine.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/FocusNavigator.h"
#include "platform/widgets/Text.h"
#include "saves/LoadManager.h"
#include "uikit/ScreenKit.h"

namespace content {
namespace {

using namespace screenkit;

// The panel stands under the title, whose last letters reach over the right-hand side, and holds
// the ten saves a school can have (Save0 to Save9) above its buttons.
constexpr float kPanelWidth = 370.0f;
constexpr float kPanelHeight = 430.0f;
constexpr float kPanelDrop = 117.0f;  // its centre below the screen's
constexpr float kEntryHeight = 23.0f;
constexpr float kEntryGap = 2.0f;
constexpr float kListTop = 132.0f;  // the first entry's centre above the panel's
constexpr int kShownEntries = 10;   // more than fit are not drawn

}  // namespace

LoadManager* BuildSavedGameList(lb::Engine& engine, lb::GameObject& canvas, lb::FocusNavigator* navigator) {
  lb::GameObject* panel =
      MakeRect(engine, "SavedGames", canvas, {1.0f, 0.5f}, {-15.0f, -kPanelDrop}, {kPanelWidth, kPanelHeight});
  AddImage(*panel, kMenuPanel);
  lb::Text* title =
      MakeLabel(engine, "Title", *panel, {0.5f, 1.0f}, {0.0f, -28.0f}, {kPanelWidth, 40.0f}, "Saved games", 26);
  title->color = kMenuText;
  Localize(title, "menu.saved_games");
  lb::GameObject* content = MakeRect(engine, "SavedGameContent", *panel, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
  lb::Text* empty =
      MakeLabel(engine, "EmptyText", *panel, {0.5f, 0.5f}, {0.0f, 20.0f}, {kPanelWidth, 40.0f}, "No saved games", 22);
  empty->color = kMenuDimText;
  Localize(empty, "menu.no_saves");
  // Hidden from the start; the manager gets the object below through EmptyText.
  empty->gameObject().SetActive(false);
  lb::Button* load = MakeButton(engine, "LoadButton", *panel, {0.5f, 0.0f}, {-88.0f, 40.0f}, {160.0f, 48.0f}, "Load");
  lb::Button* erase =
      MakeButton(engine, "DeleteButton", *panel, {0.5f, 0.0f}, {88.0f, 40.0f}, {160.0f, 48.0f}, "Delete");
  Localize(ButtonText(load), "menu.load");
  Localize(ButtonText(erase), "menu.delete");

  auto* manager = panel->AddComponent<LoadManager>();
  manager->SavedGameContent = content;
  manager->EmptyText = empty;
  manager->loadButton = load;
  manager->deleteButton = erase;
  // The callback outlives this function, so it holds a copy of the engine's address and not a
  // reference to a local. The engine must outlive the manager.
  lb::Engine* e = &engine;
  manager->makeEntry = [e](lb::GameObject& container, int index, const std::string& scene,
                           const std::string& dateTime) -> lb::GameObject* {
    if (index >= kShownEntries) return nullptr;
    // Centres step down by 25: entry 0 stands at 132 and entry 9 at 132 - 225 = -93, which stays
    // above the buttons, whose top edge is at -215 + 40 + 24 = -151.
    const float y = kListTop - static_cast<float>(index) * (kEntryHeight + kEntryGap);
    lb::Button* entry = MakeButton(*e, "Save_" + std::to_string(index), container, {0.5f, 0.5f}, {0.0f, y},
                                   {kPanelWidth - 40.0f, kEntryHeight}, LevelTitle(scene) + "    " + dateTime);
    if (lb::Text* text = ButtonText(entry)) text->fontSize = 16;
    return &entry->gameObject();
  };
  (void)navigator;
  return manager;
}

}  // namespace content
