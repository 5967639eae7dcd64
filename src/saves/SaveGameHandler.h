#pragma once
// The save coordinator, on the GAMEMANAGER of every play scene: turns the running level into a
// save document and back.
//
// A full save ("Save<N>.sav" in the saves folder) holds, in this order: "scene", "dateTime",
// "playerData", "itemSwitcherData", "inventoryData", one member per SaveObject by its unique name,
// then what the school draws at start and what no SaveObject carries: "directorData" (the locked
// rooms, keys and body as room names, the keypad code and its boards, and where each key is now),
// "keypadData", "powerData", "velmoraData" (her place, state and temper) and "removedObjects"
// (the save objects gone since the level started: pickups taken, so a load takes them away again). The carry-over file
// "_nextSceneData.dat" in the data folder holds the player's health, the switcher and the
// inventory, and is deleted once the next level has read it.
//
// Restoring: a requested save is read and checked whole in the creation step (so the key
// director, at its start, repeats the saved draw); a save that cannot be read is one error and
// the level starts as new. The values go back on the first frame after every start-up step (the
// director's locks and the stalker's start run first), the inventory over the following frames.
// She resumes searching from where she was, but never within sight of the player.
//
// Files: SaveGameHandler.cpp (lifecycle, building and writing), SaveGameHandler_Restore.cpp
// (reading back), SaveGameHandler_School.cpp (the school's own members).
#include <string>
#include <vector>

#include "interfaces/SaveGameInterface.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/storage/Json.h"
#include "saves/SaveLoadScriptable.h"

class FadePanelControl;
class ItemSwitcher;
class SaveObject;

class SaveGameHandler : public SaveGameInterface {
  LB_COMPONENT(SaveGameHandler)

 public:
  static constexpr const char* NextSceneFile = "_nextSceneData.dat";
  static constexpr const char* SavePattern = "Save?.sav";
  // Metres: a stalker restored closer to the player than this, or in his line of sight, is put
  // at the waypoint farthest from him instead.
  static constexpr float kRestoreClearance = 15.0f;

  static SaveGameHandler* instance;
  static void Reflect(lb::ComponentTypeBuilder<SaveGameHandler>& b);

  Halvarn::JsonManager::SaveLoadScriptable SaveLoadSettings;  // loaded at creation
  lb::Ref<FadePanelControl> fadeControl;
  lb::Ref<ItemSwitcher> switcher;
  bool loadGame = false;
  std::vector<lb::Ref<SaveObject>> saveableObjects;
  std::vector<std::string> saveableNames;  // their unique names, kept when an object is gone

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Builds the document and hands it to the writer; a save asked for while one is being written
  // waits for it. `allData` false is the carry-over file.
  void Save(bool allData);
  void SaveNextSceneData();
  // Writes the saves still waiting for the writer and waits for the last write (the run ends).
  // Waiting saves are full saves: the carry-over is written only on the way to another level.
  void FinishWaitingSaves();
  // Puts a checked document back (allData: a full save, else a carry-over).
  void LoadSavedSceneData(bool allData, const lb::Json& document);

  // --- what the dump and the bench read ---
  bool writeInFlight() const;
  int savesWaiting() const { return waitingSaves_; }
  int savesRequested = 0;
  double lastBuildSeconds = 0.0;  // main-thread time of the last document build
  std::size_t lastFileBytes = 0;
  double lastWriteSeconds = 0.0;  // worker time of the last write

  // The file name the next full save takes: "Save" plus the count of "Save?.sav" files, or the
  // next free number when that one is taken (an existing save is never replaced).
  static std::string NextSaveName(const std::string& savesFolder, const std::string& writeFolder);

 private:
  bool BuildDocument(bool allData);
  void CollectWriteOutcome();
  void StartWrite(bool betweenScenes);
  lb::Routine SaveWhenIdle(bool allData);
  lb::Routine RestoreAfterStartUps(lb::Json document);
  lb::Routine RestoreInventory(lb::Json inventoryData);
  lb::Routine ResumeStalker(lb::Json velmoraData);
  void PrepareRequestedSave();
  void CollectSaveableObjects();
  void FadeOut();

  lb::Json PlayerData(bool allData) const;
  lb::Json SwitcherData() const;
  lb::Json InventoryData() const;
  void RestorePlayer(bool allData, const lb::Json& playerData);
  void RestoreSwitcher(const lb::Json& switcherData);

  // SaveGameHandler_School.cpp
  bool AddSchoolState();
  void RestorePower(const lb::Json& document);
  void RestoreSchoolState(const lb::Json& document);

  lb::Json requested_;  // the checked full save asked for (null when none)
  std::string requestedName_;
  bool requestedMissing_ = false;
  bool requestedReadable_ = false;  // read and whole, though perhaps of another scene
  int waitingSaves_ = 0;            // saves asked for while a write runs
};
