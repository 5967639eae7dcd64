#pragma once
// The game manager as everyone below it sees it: the hub of the heads-up display and of the
// player's control locks. Player, stalker, world objects and items call these operations and
// fill these screen elements; the flow that implements them (Drevn_GameManager) sits above all of
// them and is never included by them.
//
// One per play scene, on the object "GAMEMANAGER". `instance` is set by the manager's creation
// step and cleared when it is destroyed.
#include <string>

#include "interfaces/InventoryInterface.h"
#include "interfaces/SaveGameInterface.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/input/KeyCode.h"

namespace lb {
class Text;
class Image;
}  // namespace lb

class ScriptManager;

// Which group of prompts HideSprites hides.
enum class hideType { Interact = 0, Grab = 1, Examine = 2 };

class GameManagerInterface : public lb::Component {
 public:
  static GameManagerInterface* instance;

  // --- state others read ---
  bool uiInteractive = true;  // false: pause button and per-frame screen logic are ignored
  bool isPaused = false;
  bool isOverlapping = false;
  bool isHeld = false;  // an object is held by drag: interaction prompts are suppressed
  bool canGrab = false, isGrabbed = false;
  // A thing (or a paper) is held up for a close look: the examine view writes them.
  bool isExamining = false, isExaminingPaper = false;
  int numberOfTimeQuickClicked = 0;
  // What ended the run, set by whoever dealt the last blow ("neckBreak", "stabbed", "sliced",
  // "fall", "console"); empty while the player lives. The death screen's card and the dump read it.
  std::string deathCause;
  // Mirrors of the bindings "Use", "Pickup", "Throw", "Fire", "Inventory", refreshed every frame.
  lb::KeyCode UseKey = lb::KeyCode::None, GrabKey = lb::KeyCode::None, ThrowKey = lb::KeyCode::None,
              RotateKey = lb::KeyCode::None, InventoryKey = lb::KeyCode::None;

  // --- systems that attach themselves in their creation step (null while absent) ---
  lb::Ref<ScriptManager> scriptManager;
  lb::Ref<InventoryInterface> inventoryScript;  // Inventory, on this object
  lb::Ref<SaveGameInterface> saveHandler;       // the save coordinator, on this object

  // --- screen elements other systems fill ---
  lb::Ref<lb::GameObject> PaperTextUI;
  lb::Ref<lb::Text> PaperReadText;
  lb::Ref<lb::GameObject> BatteryRemaining, OilRemaining;
  lb::Ref<lb::Text> HintText;
  lb::Ref<lb::Image> Crosshair;
  lb::Ref<lb::Text> HealthText;
  lb::Ref<lb::GameObject> AmmoUI;
  lb::Ref<lb::Text> BulletsText, MagazinesText;

  // --- flow ---
  virtual void StartQuickTimeEvents() = 0;
  // LockState true locks: `Interact` sets the interaction's inUse, `Controller` stops the player
  // and disables PlayerFunctions; false releases the same. CursorVisible and BlurLevel are
  // accepted and ignored (the cursor follows ShowCursor alone).
  virtual void LockStates(bool LockState, bool Interact, bool Controller, bool CursorVisible, int BlurLevel) = 0;
  virtual void UIPreventOverlap(bool State) = 0;
  virtual void MouseLookState(bool State) = 0;
  virtual void ShowCursor(bool state) = 0;
  virtual bool CheckController() const = 0;
  // Both end a running quick-time event without showing the game buttons again.
  virtual void ShowDeadPanel() = 0;
  virtual void ShowCompletePanel() = 0;

  // --- heads-up display ---
  virtual void ShowHint(const std::string& hint) = 0;
  virtual void ShowExamineText(const std::string& text) = 0;
  virtual void HideHint() = 0;
  virtual void AddPickupMessage(const std::string& itemName) = 0;
  virtual void AddMessage(const std::string& message) = 0;
  virtual void WarningMessage(const std::string& warning) = 0;
  // Row 1 fills the first interaction prompt, row 2 the second; other rows only show the row.
  virtual void ShowInteractSprite(int Row, const std::string& KeyName, lb::KeyCode Key) = 0;
  virtual void ShowInteractInfo(const std::string& info) = 0;
  virtual void ShowExamineSprites(bool btn1, bool btn2, bool btn3, const std::string& useText) = 0;
  virtual void ShowExamineSprites(lb::KeyCode ExamineKey, const std::string& ExamineText) = 0;
  virtual void ShowGrabSprites() = 0;
  virtual void HideSprites(hideType type) = 0;
  // Slides the valve slider from `start` to 10 over 10 x `time` seconds.
  virtual void NewValveSlider(float start, float time) = 0;
  virtual void DisableValveSlider() = 0;
  // Fades the save notice in, holds it `time` seconds of real time, fades it out.
  virtual void ShowSaveNotification(float time) = 0;
};
