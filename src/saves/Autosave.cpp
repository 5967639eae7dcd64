/*
 * Turns the first entry of a player-tagged collider into one full save, requested through the
 * handler that Awake looked up.
 */
#include "saves/Autosave.h"

#include "building/SceneNames.h"
#include "effects/PlayerVolume.h"
#include "platform/core/Engine.h"
#include "saves/SaveGameHandler.h"

void Autosave::Reflect(lb::ComponentTypeBuilder<Autosave>& b) { b.SaveField("isPlayed", &Autosave::isPlayed); }

void Autosave::Awake() {
  if (lb::GameObject* manager = engine().Find(scene_object::GameManager))
    saveHandler = manager->GetComponent<SaveGameHandler>();
}

void Autosave::OnTriggerEnter(lb::Collider& other) {
  if (isPlayed || !player_volume::IsPlayerTagged(other)) return;
  // Set before the coroutine starts, so its wait loop ends at once and later entries return above.
  isPlayed = true;
  StartCoroutine(SaveWhenPlayed());
}

lb::Routine Autosave::SaveWhenPlayed() {
  while (!isPlayed) co_await lb::NextFrame{};
  if (saveHandler) saveHandler->Save(true);
}
