/*
 * Registers the entry's four texts for reflection, each under its member's name.
 */
#include "saves/SavedGame.h"

void SavedGame::Reflect(lb::ComponentTypeBuilder<SavedGame>& b) {
  b.Field("sceneName", &SavedGame::sceneName);
  b.Field("dateTime", &SavedGame::dateTime);
  b.Field("save", &SavedGame::save);
  b.Field("scene", &SavedGame::scene);
}
