/*
 * Gathers the state of the running level into one JSON document on the main thread and hands it to
 * SaveWriter for the file work. A request passes through Save, BuildDocument and StartWrite; while
 * the writer is busy it is counted in waitingSaves_ and a coroutine takes it up later. The
 * document is built in JsonManager's shared static storage, so one build has to be taken or
 * cleared before the next begins. Update collects the outcome of a finished write for the log and
 * the figures the dump shows.
 */
#include "saves/SaveGameHandler.h"

#include <chrono>
#include <ctime>
#include <set>

#include "building/SceneNames.h"
#include "interfaces/DirectorInterface.h"
#include "interfaces/GameManagerInterface.h"
#include "interfaces/PersistenceMessages.h"
#include "inventory/Inventory.h"
#include "inventory/InventoryItemData.h"
#include "inventory/InventoryScriptable.h"
#include "inventory/InventorySlot.h"
#include "inventory/ItemSwitcher.h"
#include "platform/core/Engine.h"
#include "platform/core/JsonValues.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/storage/FileSystem.h"
#include "player/HealthManager.h"
#include "player/MouseLook.h"
#include "player/PlayerController.h"
#include "saves/JsonManager.h"
#include "saves/SaveCommands.h"
#include "saves/SaveHelper.h"
#include "saves/SaveObject.h"
#include "saves/SaveWriter.h"
#include "uikit/FadePanelControl.h"

using Halvarn::JsonManager::FilePath;
using Halvarn::JsonManager::JsonManager;

SaveGameHandler* SaveGameHandler::instance = nullptr;

namespace {

// Local time with the largest unit first, so these texts sort by time when compared as text. A
// four-digit year gives 19 characters, which fits the buffer with its end mark.
std::string Now() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

lb::GameObject* PlayerRoot(lb::Engine& engine) { return engine.FindWithTag(scene_tag::Player); }

}  // namespace

void SaveGameHandler::Reflect(lb::ComponentTypeBuilder<SaveGameHandler>& b) {
  b.Field("dataBetweenScenes", &SaveGameHandler::dataBetweenScenes);
  b.Field("fadeControl", &SaveGameHandler::fadeControl);
  b.Message(persistence_msg::SaveNextSceneData, &SaveGameHandler::SaveNextSceneData);
}

// The settings are loaded before the commands are registered and the requested save is prepared,
// because the commands read them through `instance`.
void SaveGameHandler::Awake() {
  instance = this;
  SaveLoadSettings = Halvarn::JsonManager::SaveLoadScriptable::Load();
  if (auto* manager = gameObject().GetComponent<GameManagerInterface>()) manager->saveHandler = this;
  saves::RegisterSaveCommands(engine());
  PrepareRequestedSave();
}

void SaveGameHandler::OnDestroy() {
  // Clears the pointer only if it is still this object's, so that a handler which has already
  // taken over is not dropped.
  if (instance == this) instance = nullptr;
  DirectorInterface::pendingDraw = nullptr;
}

bool SaveGameHandler::writeInFlight() const { return saves::SaveWriter::Instance().Busy(); }

void SaveGameHandler::Update() { CollectWriteOutcome(); }

// Does nothing when no write has finished. Besides Update, StartWrite and FinishWaitingSaves call
// it, so an outcome is logged even when no further frame follows.
void SaveGameHandler::CollectWriteOutcome() {
  std::optional<saves::SaveWriter::Outcome> done = saves::SaveWriter::Instance().TakeFinished();
  if (!done) return;
  lastFileBytes = done->bytes;
  lastWriteSeconds = done->seconds;
  if (!done->ok) {
    lb::Log::Error("Save failed: " + done->error);
    return;
  }
  if (JsonManager::enableDebug) lb::Log::Info("<color=green>Game Saved: </color> " + done->path);
}

// ---------------------------------------------------------------- building

void SaveGameHandler::SaveNextSceneData() {
  JsonManager::ClearArray();
  Save(false);
}

void SaveGameHandler::Save(bool allData) {
  ++savesRequested;
  const lb::GameObject* player = PlayerRoot(engine());
  const HealthManager* health = player ? player->GetComponent<HealthManager>() : nullptr;
  if (allData && health && health->Health <= 0.0f) {
    // Retry reloads the last save: one of a dead player would end the game again at once.
    lb::Log::Warning("Save refused: the player is dead");
    return;
  }
  // The count is tested as well as the writer: between the end of a write and the coroutine's next
  // turn the writer is idle although a save is still due.
  if (saves::SaveWriter::Instance().Busy() || waitingSaves_ > 0) {
    // The document is not built while a write runs: this save follows when it is done.
    ++waitingSaves_;
    StartCoroutine(SaveWhenIdle(allData));
    return;
  }
  if (BuildDocument(allData)) StartWrite(!allData);
}

// Several of these may wait at once. The first to find the writer idle starts its write, which
// makes the writer busy again for the others.
lb::Routine SaveGameHandler::SaveWhenIdle(bool allData) {
  while (saves::SaveWriter::Instance().Busy()) co_await lb::NextFrame{};
  if (waitingSaves_ == 0) co_return;  // FinishWaitingSaves wrote it already
  --waitingSaves_;
  if (BuildDocument(allData)) StartWrite(!allData);
}

// Works without the coroutines, which need further frames to run. With two saves waiting it waits,
// writes, waits, writes and waits once more, then collects the last outcome. The count it brings
// to 0 tells any coroutine still alive that nothing is left to do.
void SaveGameHandler::FinishWaitingSaves() {
  saves::SaveWriter& writer = saves::SaveWriter::Instance();
  while (waitingSaves_ > 0) {
    writer.WaitIdle();
    --waitingSaves_;
    if (BuildDocument(true)) StartWrite(false);
  }
  writer.WaitIdle();
  CollectWriteOutcome();
}

// Starts from an empty document so that no member of an earlier one remains, and stops adding at
// the first failure. On failure the partial document is cleared and false is returned; the callers
// then skip StartWrite, so no file is touched.
bool SaveGameHandler::BuildDocument(bool allData) {
  const auto begin = std::chrono::steady_clock::now();
  JsonManager::ClearArray();
  bool ok = true;
  if (allData) {
    ok = JsonManager::UpdateArray("scene", engine().scenes().activeSceneName()) &&
         JsonManager::UpdateArray("dateTime", Now());
  }
  ok = ok && JsonManager::UpdateArray("playerData", PlayerData(allData)) &&
       JsonManager::UpdateArray("itemSwitcherData", SwitcherData()) &&
       JsonManager::UpdateArray("inventoryData", InventoryData());
  if (ok && allData) {
    for (const auto& object : saveableObjects) {
      // An object destroyed since the level started has no member of its own here.
      if (!object) continue;
      lb::Json entry = lb::Json::object();
      // One object that cannot give its data abandons the whole save, since a file without it
      // would look complete.
      if (!object->GetObjectData(entry)) {
        ok = false;
        break;
      }
      for (auto it = entry.begin(); ok && it != entry.end(); ++it) ok = JsonManager::UpdateArray(it.key(), it.value());
    }
    ok = ok && AddSchoolState();
  }
  lastBuildSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  if (!ok) {
    lb::Log::Error("Save abandoned: nothing was written");
    JsonManager::ClearArray();
  }
  return ok;
}

// Falls back to the zero position, a default rotation and a health of 100 when the player or a
// component is not found, so the members the document check requires are present in either kind of
// save.
lb::Json SaveGameHandler::PlayerData(bool allData) const {
  lb::Json data = lb::Json::object();
  lb::GameObject* root = PlayerRoot(engine());
  if (allData) {
    data["playerPosition"] = lb::ToJson(root ? root->transform().position() : lb::Vector3::zero());
    const MouseLook* look = root ? root->GetComponentInChildren<MouseLook>(true) : nullptr;
    data["cameraRotation"] = lb::ToJson(look ? look->GetRotation() : lb::Vector2{});
  }
  const HealthManager* health = root ? root->GetComponent<HealthManager>() : nullptr;
  data["playerHealth"] = health ? health->Health : 100.0f;
  return data;
}

lb::Json SaveGameHandler::SwitcherData() const {
  lb::Json data = lb::Json::object();
  data["switcherActiveItem"] = switcher ? switcher->currentItem : -1;
  data["switcherLightObject"] = switcher ? switcher->currentLightObject : -1;
  data["switcherWeaponItem"] = switcher ? switcher->weaponItem : -1;
  if (!switcher) return data;
  for (const auto& item : switcher->ItemList) {
    auto* helper = item ? item->GetComponent<SaveHelper>() : nullptr;
    if (!helper) continue;
    helper->CallScriptGetValues();
    // The item's name forms the key, so names must differ within the switcher: a second item of
    // the same name would overwrite the first one's data.
    data["switcheritem_" + item->name()] = helper->GetArray();
  }
  return data;
}

lb::Json SaveGameHandler::InventoryData() const {
  lb::Json data = lb::Json::object();
  const Inventory* inventory = gameObject().GetComponent<Inventory>();
  const int count = inventory ? inventory->SlotCount() : 0;
  data["inv_slots_count"] = count;
  // Made an object explicitly: with no slots the loop adds nothing, and a default Json would be
  // null, which CheckInventory refuses.
  lb::Json slots = lb::Json::object();
  for (int i = 0; i < count; ++i) {
    const auto& slot = inventory->slots[static_cast<size_t>(i)];
    const InventoryItemData* stack = slot ? slot->itemData.get() : nullptr;
    if (!stack || !stack->item) {
      slots["inv_slot_" + std::to_string(i)] = "null";
      continue;
    }
    slots["inv_slot_" + std::to_string(i)] =
        lb::Json{{"slotID", stack->slotID}, {"itemID", stack->item->ID}, {"itemAmount", stack->m_amount}};
  }
  data["slotsData"] = std::move(slots);
  return data;
}

// ---------------------------------------------------------------- writing

std::string SaveGameHandler::NextSaveName(const std::string& savesFolder, const std::string& writeFolder) {
  // One listing of each folder, not a probe per number: the name is chosen on the main thread.
  std::set<long> taken;
  // Counts the one-digit saves of the saves folder; it is the first number to be tried.
  int oneDigit = 0;
  for (const std::string& folder : {savesFolder, writeFolder}) {
    for (const std::string& name : lb::FileSystem::List(folder, "Save*.sav")) {
      // Cuts off the 4 characters of "Save" and the 4 of ".sav": Save12.sav has 10 characters, so
      // 2 are kept, "12".
      const std::string digits = name.substr(4, name.size() - 8);
      // At most 9 digits are accepted, so the number fits a long even where that has 32 bits;
      // names such as SaveOld.sav take no number.
      if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
      if (folder == savesFolder && lb::FileSystem::MatchesPattern(name, SavePattern)) ++oneDigit;
      taken.insert(std::stol(digits));
    }
    // When both folders are the same, a second pass would count each one-digit save twice.
    if (writeFolder == savesFolder) break;
  }
  // Save0 to Save2 give a count of 3, which is free, so Save3 follows. With Save0 and Save2 the
  // count 2 is taken, so the highest number plus one gives 3; the gap at 1 is not filled. After
  // Save0 to Save10 the count is 10, also taken, and 11 follows.
  const long n = taken.count(oneDigit) ? *taken.rbegin() + 1 : oneDigit;
  return "Save" + std::to_string(n) + ".sav";
}

// Needs a built document and an idle writer. The earlier file must be on disk by now, because
// NextSaveName finds used numbers by listing the folders.
void SaveGameHandler::StartWrite(bool betweenScenes) {
  CollectWriteOutcome();  // the previous write's outcome is logged before a new one can replace it
  if (GameManagerInterface::instance) GameManagerInterface::instance->ShowSaveNotification(1.0f);
  saves::SaveWriter::Job job;
  if (betweenScenes) {
    // The carry-over has one fixed name, so each new one replaces the last; lastSave keeps naming
    // the latest full save.
    job.path = JsonManager::GetFilePath(FilePath::GameDataPath) + NextSceneFile;
    job.hidden = true;
  } else {
    lastSave = NextSaveName(JsonManager::GetFilePath(FilePath::GameSavesPath), JsonManager::GetCurrentPath());
    job.path = JsonManager::GetCurrentPath() + lastSave;
  }
  JsonManager::fullPath = job.path;
  // The document, the encryption choice and the key travel inside the job, so later changes to
  // JsonManager's fields do not alter the choice or key of this write.
  job.document = JsonManager::TakeDocument();
  job.encrypt = JsonManager::enableEncryption;
  job.key = JsonManager::cipherKey;
  if (!saves::SaveWriter::Instance().Start(std::move(job)))
    lb::Log::Error("Save not written: the writer is busy");  // Save() waits for it, so this is a fault
}

// ---------------------------------------------------------------- scene start

void SaveGameHandler::CollectSaveableObjects() {
  // Both lists are cleared and filled together, so an index means the same object in each; the
  // name can still be read after its object is gone.
  saveableObjects.clear();
  saveableNames.clear();
  for (SaveObject* object : engine().FindObjectsOfType<SaveObject>()) {
    saveableObjects.emplace_back(object);
    saveableNames.push_back(object->uniqueName);
  }
}

void SaveGameHandler::FadeOut() {
  // Searches the scene only when no panel is set, and keeps the one found for later calls.
  if (!fadeControl) fadeControl = engine().FindObjectOfType<FadePanelControl>();
  if (fadeControl) fadeControl->FadeOutPanel();
}
