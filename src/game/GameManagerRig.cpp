#include "game/GameManagerRig.h"

#include "building/SceneNames.h"
#include "config/ConfigHandler.h"
#include "game/Drevn_GameManager.h"
#include "game/GameScreens.h"
#include "inventory/Inventory.h"
#include "inventory/InventoryScreen.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "sound/SoundManager.h"
#include "world/Electricity.h"

namespace {

// A 2D source; a looping one starts its clip (silent until the mix raises it) when enabled.
lb::AudioSource* MusicSource(lb::Engine& engine, lb::GameObject& on, const char* clip, bool loop) {
  auto* source = on.AddComponent<lb::AudioSource>();
  source->playOnAwake = loop;
  source->loop = loop;
  source->volume = loop ? 0.0f : 1.0f;
  // A run that loaded no recipes (most tests) keeps the layer silent rather than logging.
  const auto& library = engine.Get<lb::AudioLibrary>();
  if (clip && library.Has(clip)) source->clip = library.Get(clip);
  return source;
}

lb::AudioSource* ChildSource(lb::Engine& engine, lb::GameObject& parent, const char* name, const char* clip,
                             bool loop) {
  lb::GameObject* child = engine.CreateGameObject(name, &parent.transform());
  return MusicSource(engine, *child, clip, loop);
}

// The sound manager and its five sources: calm ambience on its own object, the murmurs, the chase
// and danger layers and the one-shots on children. Clips come from the synthesized recipes.
void CreateSoundManager(lb::Engine& engine, lb::GameObject& parent) {
  lb::GameObject* object = engine.CreateGameObject("SoundManager", &parent.transform());
  MusicSource(engine, *object, "Music_Calm", true);
  auto* manager = object->AddComponent<SoundManager>();
  manager->wordsSource = ChildSource(engine, *object, "Murmurs", nullptr, false);
  manager->music = ChildSource(engine, *object, "ChaseMusic", "Music_Chase", true);
  manager->danger = ChildSource(engine, *object, "DangerMusic", "Music_Danger", true);
  manager->danger->SetEnabled(false);  // enabled while the player is held
  manager->misc = ChildSource(engine, *object, "OneShots", nullptr, false);
  manager->wordsBackground = {"Murmur_1", "Murmur_2", "Murmur_3"};
  manager->stabbingSound = {"Stab_1", "Stab_2", "Stab_3"};
  manager->sneakAttackSound = "SneakAttack";
  manager->doorSlamDoor = "DoorSlam";
  manager->slice = "Slice";
  manager->jumpscare = "JumpScare";
  manager->powerSwitch = "PowerSwitch";
}

}  // namespace

lb::GameObject* CreateGameManagerObject(lb::Engine& engine) {
  lb::GameObject* object = engine.CreateGameObject(scene_object::GameManager);
  auto* manager = object->AddComponent<Drevn_GameManager>();
  object->AddComponent<ConfigHandler>();
  object->AddComponent<Electricity>();  // the building's power, off at start
  manager->m_sceneLoader = scene_name::Loading;
  manager->reallyPause = true;  // the pause menu stops the game clock
  manager->saveFadeSpeed = 3.0f;
  gameflow::BuildGameScreens(engine, *object, *manager);
  // The item store on this object, its screen inside the inventory panel.
  auto* inventory = object->AddComponent<Inventory>();
  inventory->inventoryDatabase = std::make_shared<InventoryScriptable>(InventoryScriptable::Bundled());
  if (manager->TabButtonPanel) InventoryScreen::Build(engine, *manager->TabButtonPanel, *inventory);
  CreateSoundManager(engine, *object);
  return object;
}
