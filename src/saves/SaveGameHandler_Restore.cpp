// SaveGameHandler: reading back, at scene start.
#include "building/SceneNames.h"
#include "game/DoorAndKeyManager.h"
#include "interfaces/DirectorInterface.h"
#include "inventory/Inventory.h"
#include "inventory/ItemSwitcher.h"
#include "platform/core/Engine.h"
#include "platform/core/JsonValues.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/JsonFile.h"
#include "platform/storage/PlayerPrefs.h"
#include "player/HealthManager.h"
#include "player/MouseLook.h"
#include "player/PlayerConsoleCommands.h"
#include "player/PlayerController.h"
#include "saves/JsonManager.h"
#include "saves/SaveDocumentCheck.h"
#include "saves/SaveFileIO.h"
#include "saves/SaveGameHandler.h"
#include "saves/SaveHelper.h"
#include "saves/SaveObject.h"
#include "saves/SaveWriter.h"
#include "scripts/ScriptManager.h"

using Halvarn::JsonManager::FilePath;
using Halvarn::JsonManager::JsonManager;

namespace {

// Seeds `out` with the fallback before the read, so a token that is not an object gives the
// fallback back. The error text is dropped, so a bad member read through here leaves no line in
// the log.
template <class T>
T Value(const lb::Json& object, const char* key, T fallback) {
  T out = fallback;
  std::string error;
  if (object.is_object()) lb::ReadMember(object, key, out, error);
  return out;
}

}  // namespace

// Reads the requested save ahead of Start and leaves the outcome in members. requestedMissing_
// means no such file, requestedReadable_ means it was read and passed its check, and requested_ is
// non-null only if it also belongs to the active scene. With both flags false there was no
// request, or the save is damaged.
void SaveGameHandler::PrepareRequestedSave() {
  requested_ = nullptr;
  requestedMissing_ = false;
  requestedReadable_ = false;
  if (!lb::PlayerPrefs::HasKey("LoadGame") || lb::PlayerPrefs::GetInt("LoadGame") == 0) return;
  if (!lb::PlayerPrefs::HasKey("LoadSaveName")) return;
  requestedName_ = lb::PlayerPrefs::GetString("LoadSaveName");
  const std::string path =
      JsonManager::CheckFilename(JsonManager::GetFilePath(FilePath::GameSavesPath), requestedName_);
  // An empty path from CheckFilename counts as a missing file, so Start falls back to the
  // carry-over for it too.
  if (path.empty() || !lb::FileSystem::Exists(path)) {
    requestedMissing_ = true;
    return;
  }
  const saves::SaveReadResult read =
      saves::ReadSaveFile(path, SaveLoadSettings.enableEncryption, SaveLoadSettings.cipherKey);
  std::string error = read.error;
  // The order matters: CheckFullSave sees the document only after a good read, and the unguarded
  // get of "scene" below runs only after that check.
  if (!read.ok || !saves::CheckFullSave(read.document, error)) {
    lb::Log::Error("Save " + requestedName_ + " is damaged and is not loaded: " + error);
    return;
  }
  JsonManager::jsonString = read.text;
  requestedReadable_ = true;
  // A save of another scene stops here with requestedReadable_ set and requested_ still null, the
  // pair Start uses to set lastSave and restore nothing.
  if (read.document["scene"].get<std::string>() != engine().scenes().activeSceneName()) return;
  requested_ = read.document;
  if (auto it = requested_.find("directorData"); it != requested_.end()) DirectorInterface::pendingDraw = *it;
}

// Gathers what a restore needs, then takes one of three ways: a full restore one frame later, the
// carry-over at once, or nothing. The fade runs in all three, a damaged file included.
void SaveGameHandler::Start() {
  lb::GameObject* root = engine().FindWithTag(scene_tag::Player);
  if (auto* scripts = root ? root->GetComponentInChildren<ScriptManager>(true) : nullptr)
    switcher = lb::Ref<ItemSwitcher>(scripts->bl_ItemSwitcher);
  if (!switcher) switcher = engine().FindObjectOfType<ItemSwitcher>(true);
  CollectSaveableObjects();
  // The carry-over read below takes its encryption flag and key from JsonManager, not from
  // SaveLoadSettings as PrepareRequestedSave does, so this call stands before it.
  JsonManager::Settings(SaveLoadSettings, true);
  bool takeCarryOver = false;
  if (lb::PlayerPrefs::HasKey("LoadGame")) {
    loadGame = lb::PlayerPrefs::GetInt("LoadGame") != 0;
    if (!loadGame) {
      takeCarryOver = true;
    } else if (lb::PlayerPrefs::HasKey("LoadSaveName")) {
      // A request whose file is gone is treated like an ordinary level change: loadGame is cleared
      // and the carry-over is used.
      if (requestedMissing_) {
        lb::Log::Info("No load found: " + requestedName_);
        loadGame = false;
        takeCarryOver = true;
      } else if (!requested_.is_null()) {
        lastSave = requestedName_;
        StartCoroutine(RestoreAfterStartUps(requested_));
      } else if (requestedReadable_) {
        lastSave = requestedName_;  // a save of another scene: nothing is restored
      }
    }
  }
  if (takeCarryOver && dataBetweenScenes) {
    // The previous level's carry-over write must be complete before it is read.
    saves::SaveWriter::Instance().WaitIdle();
    JsonManager::ClearArray();
    const std::string path = JsonManager::GetFilePath(FilePath::GameDataPath) + NextSceneFile;
    if (lb::FileSystem::Exists(path)) {
      const saves::SaveReadResult read =
          saves::ReadSaveFile(path, JsonManager::enableEncryption, JsonManager::cipherKey);
      std::string error = read.error;
      if (read.ok && saves::CheckCarryOver(read.document, error)) {
        LoadSavedSceneData(false, read.document);
      } else {
        lb::Log::Error("The carry-over file " + path + " is damaged and is not used: " + error);
        // A damaged carry-over is removed so that the next start does not meet it again. A good
        // one is removed by LoadSavedSceneData, so either way it serves once.
        lb::FileSystem::Delete(path);
      }
    }
  }
  FadeOut();
}

// The document is taken by value because the coroutine goes on after its caller has returned; a
// reference could dangle across the wait.
lb::Routine SaveGameHandler::RestoreAfterStartUps(lb::Json document) {
  // The first frame's routines run after every start-up step: the director has locked its rooms
  // and laid its keys out, and she has started her hunt.
  co_await lb::NextFrame{};
  const auto* director = DoorAndKeyManager::instance;
  if (document.contains("directorData") && director && !director->drawFromSave) {
    // Restoring the rest onto another draw would give a state no game can reach.
    lb::Log::Error("Save " + lastSave + " is not restored: its draw does not fit this school");
    co_return;
  }
  LoadSavedSceneData(true, document);
}

// With allData false only health, the switcher and the inventory are restored, and the carry-over
// file is deleted. The three sections are indexed without a find, so callers pass documents that
// went through CheckFullSave or CheckCarryOver.
void SaveGameHandler::LoadSavedSceneData(bool allData, const lb::Json& document) {
  RestorePlayer(allData, document["playerData"]);
  RestoreSwitcher(document["itemSwitcherData"]);
  // This may still be waiting for slots when the lines below run. It holds its own copy of the
  // data, so deleting the carry-over file does not disturb it.
  StartCoroutine(RestoreInventory(document["inventoryData"]));
  if (!allData) {
    lb::FileSystem::Delete(JsonManager::GetFilePath(FilePath::GameDataPath) + NextSceneFile);
    return;
  }
  // The power first: switching it on lights the lamps, which their own entries then correct.
  RestorePower(document);
  // Entries are matched by uniqueName; an object the save does not mention keeps the state the
  // scene gave it.
  for (const auto& object : saveableObjects) {
    if (!object) continue;
    auto it = document.find(object->uniqueName);
    if (it != document.end()) object->SetObjectData(*it);
  }
  // Comes after the entries because it reads the doors' restored isLocked to reopen rooms, and
  // because removed objects must go whatever their own entry has set.
  RestoreSchoolState(document);
  if (auto it = document.find("velmoraData"); it != document.end()) StartCoroutine(ResumeStalker(*it));
}

// Position and view are restored only from a full save; a carry-over leaves the player where the
// new scene put him. Health is restored in both cases, with the current value as the fallback.
void SaveGameHandler::RestorePlayer(bool allData, const lb::Json& playerData) {
  lb::GameObject* root = engine().FindWithTag(scene_tag::Player);
  if (!root) return;
  if (allData) {
    lb::Vector3 position = root->transform().position();
    lb::Vector2 look;
    std::string error;
    lb::ReadMember(playerData, "playerPosition", position, error);
    if (auto* controller = root->GetComponent<PlayerController>())
      TeleportPlayer(*controller, position, nullptr, nullptr);
    if (auto* mouse = root->GetComponentInChildren<MouseLook>(true);
        mouse && lb::ReadMember(playerData, "cameraRotation", look, error))
      mouse->SetRotation(look);
  }
  if (auto* health = root->GetComponent<HealthManager>())
    health->Health = Value(playerData, "playerHealth", health->Health);
}

void SaveGameHandler::RestoreSwitcher(const lb::Json& data) {
  if (!switcher) return;
  const int active = Value(data, "switcherActiveItem", -1);
  // With three items, 0 to 2 are accepted; 3, or the fallback -1, leaves the selection alone.
  if (active >= 0 && active < switcher->ItemCount()) switcher->SetActiveItem(active);
  switcher->currentLightObject = Value(data, "switcherLightObject", switcher->currentLightObject);
  switcher->weaponItem = Value(data, "switcherWeaponItem", switcher->weaponItem);
  for (const auto& item : switcher->ItemList) {
    auto* helper = item ? item->GetComponent<SaveHelper>() : nullptr;
    // The key holds the item's object name, so renaming an item cuts it off from older saves, and
    // two items of one name would share an entry.
    auto it = data.find("switcheritem_" + (item ? item->name() : std::string()));
    if (helper && it != data.end()) helper->LoadSavedValues(*it);
  }
}

lb::Routine SaveGameHandler::RestoreInventory(lb::Json inventoryData) {
  Inventory* inventory = gameObject().GetComponent<Inventory>();
  if (!inventory) co_return;
  lb::Ref<Inventory> ref(inventory);
  // The inventory builds its slots at its own start-up. (A plain loop: a capturing lambda in a
  // co_await temporary is destroyed twice by this compiler.)
  while (ref && ref->SlotCount() == 0) co_await lb::NextFrame{};
  if (!ref) co_return;
  const int stored = Value(inventoryData, "inv_slots_count", ref->SlotCount());
  // With 12 slots stored and 8 built, this asks for 4 more. It must precede the loop, whose limit
  // is the new count.
  if (stored != ref->SlotCount()) ref->ExpandSlots(stored - ref->SlotCount());
  const lb::Json& slots = inventoryData["slotsData"];
  for (int i = 0; i < ref->SlotCount(); ++i) {
    auto it = slots.find("inv_slot_" + std::to_string(i));
    if (it == slots.end() || !it->is_object()) continue;
    // An entry without a slotID goes to the slot its key names.
    ref->AddItemSlot(Value(*it, "slotID", i), Value(*it, "itemID", 0), Value(*it, "itemAmount", 1));
  }
}
