#pragma once
// The per-level hub of a play-through: pause state and the main, pause, death and completion
// panels, the player's control locks (LockStates), the play-time counter, the quick-time event
// that frees the player from the stalker's grip, the breaks of play for ads, and the hand-over to
// the loading scene for a retry or the next level. It is also the heads-up display's front: the
// hint line, examine text, notification lines, key prompts, valve slider and save notice.
//
// One per play scene, on the object "GAMEMANAGER" (with ConfigHandler). There is one route to it:
// `instance` (GameManagerInterface's, set in the creation step); everything below the game flow
// sees it as its interface, and the flow, the screens and tests take it as itself with Current().
//
// Files: Drevn_GameManager.cpp (flow, pause, timer, quick-time event, screens, scene hand-over),
// Drevn_GameManager_Hud.cpp (hints, notifications, prompts, valve slider, save notice).
//
// References to systems that may be absent (interaction, inventory, item switcher, save
// coordinator) are nullable; without them the related steps are skipped.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "bindings/InputDevice.h"
#include "building/SceneNames.h"
#include "interfaces/GameManagerInterface.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/input/KeyCode.h"

namespace lb {
class Text;
class Image;
class Slider;
}  // namespace lb

class ConfigHandler;
class FadePanelControl;
class HealthManager;
class InputController;
class PlayerController;
class ScriptManager;

class Drevn_GameManager : public GameManagerInterface {
  LB_COMPONENT(Drevn_GameManager)

 public:
  static void Reflect(lb::ComponentTypeBuilder<Drevn_GameManager>& b);
  // `instance` as the game manager itself: null while there is none (or it is not this class).
  static Drevn_GameManager* Current();

  // --- scene references ---
  lb::Ref<lb::GameObject> Controller;  // on-screen touch controls
  lb::Ref<ConfigHandler> configHandler;
  lb::Ref<lb::GameObject> Player;  // the player root
  lb::Ref<InputController> inputManager;
  std::string m_sceneLoader = scene_name::Loading;  // loading scene used by LoadScene
  lb::Ref<HealthManager> healthManager;
  bool m_ShowCursor = false;

  lb::Ref<lb::GameObject> PauseGamePanel, MainGamePanel, PlayerDeadPanel, CompletePanel, TabButtonPanel;
  // "Leave for the main menu?" over the pause menu: the game is not saved on the way out.
  lb::Ref<lb::GameObject> MainMenuConfirm;
  lb::Ref<lb::GameObject> healthIcon;    // the heart beside HealthText
  lb::Ref<lb::GameObject> optionsPanel;  // the options over the pause menu
  // Escape over the pause menu: true when a screen in front of it (the options, with their lists
  // and dialog, or the main-menu question) took it; otherwise it resumes the game.
  std::function<bool()> pauseEscape;
  lb::Ref<lb::Text> completionTimerText, rewardText;
  lb::Ref<lb::Text> deathCardText;    // the death screen's line on how she found the player
  lb::Ref<lb::Text> deathTipText;     // and what to do differently
  lb::Ref<lb::Text> cheatNoteText;    // the completion screen's note that the console helped
  lb::Ref<lb::Text> quickTimePrompt;  // the escape's prompt with the bound keys
  // Held escape (the "hold instead of mash" setting): seconds of holding that count as one tap.
  static constexpr float kHoldSecondsPerTap = 0.25f;
  int quickTimeTapsNeeded = 10;  // taps beyond this tear the player free
  lb::Ref<lb::Slider> mouseSlider;
  lb::Ref<lb::GameObject> touchRigDisplay;             // drawing layer of the touch-control rig
  lb::KeyCode ShowPauseMenuKey = lb::KeyCode::Escape;  // carried; the pause toggle is the "Pause" button
  bool reallyPause = false;                            // pausing also sets the time scale to 0 (and resuming back to 1)

  std::vector<lb::Ref<lb::GameObject>> gameButtons;       // hidden during a quick-time event
  std::vector<lb::Ref<lb::GameObject>> quickTimeButtons;  // [0] left, [1] right

  bool isPressed = false;  // one-frame edge flag shared by the pause and inventory logic
  int seconds = 0;         // whole seconds of play

  // --- heads-up display ---
  lb::Ref<lb::GameObject> NotificationPanel;
  lb::Ref<lb::GameObject> NotificationTemplate;        // one line; carries an ItemPickupNotification
  std::string WarningSprite = "Warning";               // sprite resource of warning lines
  std::vector<lb::Ref<lb::GameObject>> Notifications;  // live lines, oldest first
  lb::Ref<lb::GameObject> InteractUI, InteractInfoUI;
  lb::Ref<lb::GameObject> KeyboardButton1, KeyboardButton2;
  lb::Ref<lb::GameObject> DownExamineUI, ExamineButton1, ExamineButton2, ExamineButton3;
  lb::Ref<lb::GameObject> DownGrabUI, GrabButton1, GrabButton2, GrabButton3;
  lb::Ref<lb::Slider> ValveSlider;
  lb::Ref<lb::GameObject> saveNotification;  // carries an Image
  float saveFadeSpeed = 3.0f;                // alpha per second of physics-step length

  // --- flow ---
  void StartTimer();
  void StopTimer();
  void StartQuickTimeEvents() override;
  void ExitGame();
  void Unpause();
  // LockState true locks: `Interact` sets the interaction's inUse, `Controller` stops the player
  // and disables PlayerFunctions; false releases the same. CursorVisible and BlurLevel are
  // accepted and ignored (the cursor follows ShowCursor alone).
  void LockStates(bool LockState, bool Interact, bool Controller, bool CursorVisible, int BlurLevel) override;
  void UIPreventOverlap(bool State) override;
  void MouseLookState(bool State) override;
  void ShowCursor(bool state) override;
  bool CheckController() const override;
  // Both end a running quick-time event without showing the game buttons again.
  void ShowDeadPanel() override;
  void ShowCompletePanel() override;
  void ChangeScene(const std::string& SceneName);
  void LoadNextScene(const std::string& scene);
  void Retry();

  // --- heads-up display ---
  void ShowHint(const std::string& hint) override;
  void ShowExamineText(const std::string& text) override;
  void HideHint() override;
  void AddPickupMessage(const std::string& itemName) override;
  void AddMessage(const std::string& message) override;
  void WarningMessage(const std::string& warning) override;
  // Row 1 fills the first interaction prompt, row 2 the second; other rows only show the row.
  void ShowInteractSprite(int Row, const std::string& KeyName, lb::KeyCode Key) override;
  void ShowInteractInfo(const std::string& info) override;
  void ShowExamineSprites(bool btn1, bool btn2, bool btn3, const std::string& useText) override;
  void ShowExamineSprites(lb::KeyCode ExamineKey, const std::string& ExamineText) override;
  void ShowGrabSprites() override;
  void HideSprites(hideType type) override;
  // Slides the valve slider from `start` to 10 over 10 x `time` seconds.
  void NewValveSlider(float start, float time) override;
  void DisableValveSlider() override;
  // Fades the save notice in, holds it `time` seconds of real time, fades it out.
  void ShowSaveNotification(float time) override;
  // Fills one key prompt (image child 0 for mouse buttons, key cap child 1, label child 2).
  void SetKey(lb::GameObject* KeyObject, lb::KeyCode Key, const std::string& customName = "");

  // The console's cheats; a run that used one is not praised.
  static constexpr const char* kCheats[] = {"god", "notarget", "door", "give", "setpos"};
  // Those of kCheats run in this process so far.
  std::vector<std::string> CheatsUsed() const;

  // Current hint-line text when it is shown, else empty (for the run dump).
  std::string CurrentHintText() const;
  std::vector<std::string> NotificationTexts() const;
  // The completion-screen text for a play time: "{hours:D2}h:{minutes:D2}m:{seconds:D2}s".
  static std::string FormatPlayTime(int totalSeconds);

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void PlaceHealth();
  bool healthPlaced_ = false, healthOnTouch_ = false;
  // Closes the inventory when it is open; false when it was not.
  bool CloseInventory();
  lb::Routine PlayTimeCounter();
  lb::Routine QuickTimeEvent();
  lb::Routine HintFollower();
  lb::Routine HintWait(bool examine);
  lb::Routine ValveSlide(float start, float time);
  lb::Routine SaveNotice(float time);
  lb::Routine LoadScene(std::string scene, bool LoadSceneData);
  void AdsStep();
  void StopQuickTimeEvent();
  // The prompt's text: the keys and buttons that press "QuickLeft" and "QuickRight" now.
  std::string QuickTimePromptText() const;
  // Builds the prompt's text again when the keys, the language, the touch controls or the hold
  // option changed since it was last built, so the stab's first frame only copies it.
  void RefreshQuickTimePrompt();
  void ShowDeathCard();
  // The steps both end screens share: an ad break, no quick-time event, touch controls, held
  // items, pause or HUD panel, then `panel` shown with a free cursor.
  void ShowEndScreen(const lb::Ref<lb::GameObject>& panel);
  // Stops the routine behind `handle` (nothing when it is empty or finished) and clears it.
  void StopRoutine(lb::RoutineHandle& handle);
  static void SetActive(const lb::Ref<lb::GameObject>& object, bool active);  // null-safe
  void ApplyConfigVolume();
  void TrimNotifications();
  FadePanelControl* FadeControl() const;
  void StartHint(const std::string& text, bool examine);
  void StopHintRoutines();
  enum class LineKind { Pickup, Message, Warning };
  void AddNotificationLine(const std::string& text, LineKind kind);
  void SetPlayerFunctionsEnabled(bool enabled);
  void DisableHeldItems();
  void ReportState();
  PlayerController* playerController() const;

  lb::RoutineHandle timerRoutine_, quickTimeRoutine_, valveRoutine_, saveNoticeRoutine_;
  // The quick-time prompt's text, and what it was built for.
  std::string quickTimePromptText_;
  struct QuickTimePromptFor {
    unsigned routing = ~0u;
    int language = -2;
    InputDevice device = InputDevice::KeyboardMouse;
    bool hold = false;
    bool operator==(const QuickTimePromptFor&) const = default;
  } quickTimePromptFor_;
  lb::RoutineHandle hintFadeIn_, hintFollower_, hintWait_;
  // What each key prompt shows, so a prompt filled every frame with the same key is not laid out
  // (and its key name not made) again.
  struct ShownKey {
    const lb::GameObject* prompt = nullptr;
    lb::KeyCode key = lb::KeyCode::None;
    bool touch = false;
    int language = -1;
    std::size_t labelBytes = 0;
  };
  std::array<ShownKey, 8> shownKeys_{};
  ShownKey& ShownKeyOf(const lb::GameObject& prompt);
};
