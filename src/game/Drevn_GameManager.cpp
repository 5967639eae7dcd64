/*
 * Runs the state of play in a scene: pausing, the play timer, the tap contest during a stab, the
 * death and completion screens, and the move to another scene. Awake finds the player's components
 * and publishes the instance, Start puts the scene into its unpaused state, and Update then turns
 * input into pause and inventory changes, which LateUpdate follows with the touch rig and
 * subtitle. Other objects reach it through the messages bound in Reflect. The end screens share
 * one closing step, and scene changes leave their target in the player preferences before loading
 * the loader scene.
 */
#include "game/Drevn_GameManager.h"

#include <cstdio>

#include "bindings/BindingNames.h"
#include "bindings/InputController.h"
#include "bindings/InputDevice.h"
#include "building/SceneNames.h"
#include "config/ConfigHandler.h"
#include "config/GameSettings.h"
#include "game/DeathCardText.h"
#include "interfaces/GameMessages.h"
#include "interfaces/InventoryMessages.h"
#include "interfaces/PersistenceMessages.h"
#include "interfaces/SaveGameInterface.h"
#include "interfaces/VelmoraLink.h"
#include "interfaces/WorldMessages.h"
#include "inventory/Inventory.h"
#include "localization/KeyNames.h"
#include "localization/LanguageManager.h"
#include "platform/ads/Ads.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Console.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterController.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Text.h"
#include "player/HealthManager.h"
#include "player/MouseLook.h"
#include "player/PlayerController.h"
#include "player/PlayerFunctions.h"
#include "scripts/ScriptManager.h"
#include "stalker/VelmoraController.h"
#include "stalker/VelmoraDeathCard.h"
#include "tutorial/Tutorial.h"
#include "uikit/FadePanelControl.h"
#include "uikit/SubtitleLine.h"
#include "world/InteractManager.h"

// Null before Awake has run, after OnDestroy, and when the instance is of another type, so callers
// must test the result.
Drevn_GameManager* Drevn_GameManager::Current() { return dynamic_cast<Drevn_GameManager*>(instance); }

namespace {

// An unset reference counts as hidden, which lets the panels be optional, as SetActive does for
// changes.
bool IsShown(const lb::Ref<lb::GameObject>& object) { return object && object->activeSelf(); }

}  // namespace

void Drevn_GameManager::SetActive(const lb::Ref<lb::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

// The handle is emptied as well as stopped because StartTimer refuses to start while its handle is
// set.
void Drevn_GameManager::StopRoutine(lb::RoutineHandle& handle) {
  StopCoroutine(handle);  // an empty or finished handle is ignored
  handle = {};
}

void Drevn_GameManager::Reflect(lb::ComponentTypeBuilder<Drevn_GameManager>& b) {
  b.Field("m_sceneLoader", &Drevn_GameManager::m_sceneLoader);
  b.Field("reallyPause", &Drevn_GameManager::reallyPause);
  b.Field("ShowPauseMenuKey", &Drevn_GameManager::ShowPauseMenuKey);
  b.Field("WarningSprite", &Drevn_GameManager::WarningSprite);
  b.Field("saveFadeSpeed", &Drevn_GameManager::saveFadeSpeed);
  b.Field("uiInteractive", &Drevn_GameManager::uiInteractive);
  b.Field("isPaused", &Drevn_GameManager::isPaused);
  b.Field("isHeld", &Drevn_GameManager::isHeld);
  b.Field("canGrab", &Drevn_GameManager::canGrab);
  b.Field("isGrabbed", &Drevn_GameManager::isGrabbed);
  b.Field("seconds", &Drevn_GameManager::seconds);
  b.Message(game_msg::StartTimer, &Drevn_GameManager::StartTimer);
  b.Message(game_msg::StopTimer, &Drevn_GameManager::StopTimer);
  b.Message(game_msg::StartQuickTimeEvents, &Drevn_GameManager::StartQuickTimeEvents);
  b.Message(game_msg::ExitGame, &Drevn_GameManager::ExitGame);
  b.Message(game_msg::Unpause, &Drevn_GameManager::Unpause);
  b.Message(game_msg::UIPreventOverlap, &Drevn_GameManager::UIPreventOverlap);
  b.Message(game_msg::MouseLookState, &Drevn_GameManager::MouseLookState);
  b.Message(game_msg::ShowCursor, &Drevn_GameManager::ShowCursor);
  b.Message(game_msg::ShowDeadPanel, &Drevn_GameManager::ShowDeadPanel);
  b.Message(game_msg::ShowCompletePanel, &Drevn_GameManager::ShowCompletePanel);
  b.Message(game_msg::ChangeScene, &Drevn_GameManager::ChangeScene);
  b.Message(game_msg::LoadNextScene, &Drevn_GameManager::LoadNextScene);
  b.Message(game_msg::Retry, &Drevn_GameManager::Retry);
  b.Message(game_msg::ShowHint, &Drevn_GameManager::ShowHint);
  b.Message(game_msg::ShowExamineText, &Drevn_GameManager::ShowExamineText);
  b.Message(game_msg::HideHint, &Drevn_GameManager::HideHint);
  b.Message(game_msg::AddPickupMessage, &Drevn_GameManager::AddPickupMessage);
  b.Message(game_msg::AddMessage, &Drevn_GameManager::AddMessage);
  b.Message(game_msg::WarningMessage, &Drevn_GameManager::WarningMessage);
  b.Message(game_msg::ShowInteractInfo, &Drevn_GameManager::ShowInteractInfo);
  b.Message(game_msg::ShowGrabSprites, &Drevn_GameManager::ShowGrabSprites);
  b.Message(game_msg::DisableValveSlider, &Drevn_GameManager::DisableValveSlider);
  b.Message(game_msg::ShowSaveNotification, &Drevn_GameManager::ShowSaveNotification);
}

// --- lifecycle ---

void Drevn_GameManager::Awake() {
  configHandler = gameObject().GetComponent<ConfigHandler>();
  // References other than configHandler are looked up only while empty, so a value set beforehand
  // is kept.
  if (!Player) Player = engine().FindWithTag(scene_tag::Player);
  if (!healthManager) {
    // The health manager sits on the root of the main camera's hierarchy (the player root).
    if (lb::GameObject* camera = engine().FindWithTag(scene_tag::MainCamera))
      healthManager = camera->transform().root().gameObject().GetComponent<HealthManager>();
  }
  if (Player) {
    // Second try, for when there is no main camera or its root carries no health manager.
    if (!healthManager) healthManager = Player->GetComponent<HealthManager>();
    if (!inputManager) inputManager = Player->GetComponentInChildren<InputController>(true);
    // The script registry is on the camera rig: the first child of the root's first child.
    const lb::Transform* body = Player->transform().GetChild(0);
    const lb::Transform* rig = body ? body->GetChild(0) : nullptr;
    if (!scriptManager && rig) scriptManager = rig->gameObject().GetComponent<ScriptManager>();
  }
  if (!inputManager) inputManager = engine().FindObjectOfType<InputController>(true);

  // Update leaves early while this is false, which would block pause and inventory; ShowDeadPanel
  // clears it.
  uiInteractive = true;
  instance = this;
  m_ShowCursor = false;
  for (auto& button : gameButtons) SetActive(button, false);
  // Must happen before Start, whose call to Unpause writes the slider's value back under the same
  // key. Loading later would replace the stored setting with the slider's initial value.
  if (mouseSlider) mouseSlider->SetValue(lb::PlayerPrefs::GetFloat("mouseSensitive", 0.5f));
  StartTimer();
  ReportState();
}

// Relies on the references Awake found: Unpause hands control back through the script manager and
// the player controller.
void Drevn_GameManager::Start() {
  SetActive(saveNotification, false);
  HideSprites(hideType::Interact);
  HideSprites(hideType::Grab);
  HideSprites(hideType::Examine);
  Unpause();
  ShowCursor(m_ShowCursor);
  if (HintText) HintText->gameObject().SetActive(false);
}

// The subtitle cover is static and the state reporter captures this object, so both must be undone
// before it goes. The instance is cleared only if it is still this one, so a manager that has
// since taken its place stays published.
void Drevn_GameManager::OnDestroy() {
  SubtitleLine::SetCovered(false);
  if (instance == this) instance = nullptr;
  engine().RemoveStateReporter("game");
}

void Drevn_GameManager::Update() {
  lb::Input& input = engine().Get<lb::Input>();
  // Bindings are read again each frame, so a rebound key works at once. Until the input manager
  // has inputs, the keys keep their earlier values.
  if (inputManager && inputManager->HasInputs()) {
    UseKey = inputManager->GetInput(binding::Use);
    GrabKey = inputManager->GetInput(binding::Pickup);
    ThrowKey = inputManager->GetInput(binding::Throw);
    RotateKey = inputManager->GetInput(binding::Fire);
    InventoryKey = inputManager->GetInput(binding::Inventory);
  }
  // This and the prompt refresh stand before the early return so that they go on while the death
  // screen is up.
  ApplyConfigVolume();
  RefreshQuickTimePrompt();
  if (!uiInteractive) return;

  // Pause button (released this frame). Over the open inventory it closes the inventory: Escape
  // backs out of the screen in front, it does not stack the pause menu on it.
  const bool pauseReleased = input.GetButtonUp(input_button::Pause);
  // The inventory is asked first, and pauseEscape only while paused. If either returns true, the
  // press is used up and the pause toggle below is skipped.
  const bool backedOut = pauseReleased && (CloseInventory() || (isPaused && pauseEscape && pauseEscape()));
  if (pauseReleased && !backedOut) {
    AdsStep();
    isPressed = true;
    // The panels flip from their own state and isPaused flips beside them, so code that changes
    // one must change all three, as Unpause does.
    SetActive(PauseGamePanel, !IsShown(PauseGamePanel));
    SetActive(MainGamePanel, !IsShown(MainGamePanel));
    isPaused = !isPaused;
    // The touch controls go with the pause menu and come back with the game, however it is
    // left: a second tap of Pause must not leave Use and the rest hidden.
    SetActive(Controller, !isPaused);
    SetActive(MainMenuConfirm, false);
  } else {
    isPressed = false;
  }

  // isPressed is true here only in the frame of a toggle, so player functions and time scale are
  // set once per change and not overwritten in the frames between.
  if (IsShown(PauseGamePanel) && isPaused && isPressed) {
    SetPlayerFunctionsEnabled(false);
    if (reallyPause) engine().time().timeScale = 0.0f;
  } else if (isPressed) {
    SetPlayerFunctionsEnabled(true);
    if (reallyPause) engine().time().timeScale = 1.0f;
  }

  // Inventory key: opens the tab panel; ignored while paused or while a widget is under the finger.
  if (input.GetKeyDown(InventoryKey)) {
    // From here isPressed stands for the inventory key instead of a pause toggle. If both fall in
    // one frame, the flag is cleared and neither crosshair step below runs.
    if (isPressed)
      isPressed = false;
    else if (!isPaused && !isOverlapping)
      isPressed = true;
  } else {
    isPressed = false;
  }
  // This step reads the tab panel's state and does not set it; the crosshair and sprites follow in
  // the frame of the key press. The sprites are hidden with the panel but not brought back when it
  // closes.
  if (IsShown(TabButtonPanel) && isPressed) {
    if (Crosshair) Crosshair->gameObject().SetActive(false);
    HideSprites(hideType::Interact);
    HideSprites(hideType::Grab);
    HideSprites(hideType::Examine);
  } else if (!IsShown(TabButtonPanel) && isPressed) {
    if (Crosshair) Crosshair->gameObject().SetActive(true);
  }

  TrimNotifications();
}

void Drevn_GameManager::LateUpdate() {
  PlaceHealth();
  // The options cover the whole screen: the touch rig's Pause button would sit on their tabs.
  const bool optionsShown = IsShown(optionsPanel) && IsShown(PauseGamePanel);
  // Equal values mean the rig is in the wrong state: rig active and options shown are both true,
  // so the rig is switched off, and the next frame finds them different and does nothing.
  if (touchRigDisplay && touchRigDisplay->activeSelf() == optionsShown) touchRigDisplay->SetActive(!optionsShown);
  // Her subtitle stays under the screens that cover the play.
  SubtitleLine::SetCovered(IsShown(PauseGamePanel) || IsShown(TabButtonPanel) || IsShown(PlayerDeadPanel) ||
                           IsShown(CompletePanel));
}

// Bottom left on a desktop; on touch the stick's ring is there, so the heart and its number move
// up under the battery gauge.
void Drevn_GameManager::PlaceHealth() {
  const bool touch = engine().Get<lb::Input>().touchControlsWanted();
  // LateUpdate calls this every frame, but the work is done on the first call and when the touch
  // setting changes. healthPlaced_ is needed because the first setting may equal the initial value
  // of healthOnTouch_.
  if (healthPlaced_ && touch == healthOnTouch_) return;
  healthPlaced_ = true;
  healthOnTouch_ = touch;
  // The sign of y goes with the anchor: -78 hangs down from the top left corner, 34 stands up from
  // the bottom left. Passing sizeDelta back keeps each element's size.
  const lb::Vector2 anchor = touch ? lb::Vector2(0.0f, 1.0f) : lb::Vector2(0.0f, 0.0f);
  const float y = touch ? -78.0f : 34.0f;
  if (healthIcon) {
    if (auto* rect = healthIcon->GetComponent<lb::RectTransform>()) rect->Place(anchor, {46.0f, y}, rect->sizeDelta);
  }
  if (HealthText) {
    if (auto* rect = HealthText->gameObject().GetComponent<lb::RectTransform>())
      rect->Place(anchor, {146.0f, y}, rect->sizeDelta);
  }
}

// True means an open inventory was closed, which tells Update that the press is spent. An unset
// script, or one that is no Inventory, gives false and leaves the press to the pause menu.
bool Drevn_GameManager::CloseInventory() {
  auto* inventory = dynamic_cast<Inventory*>(inventoryScript.get());
  if (!inventory || !inventory->IsShown()) return false;
  inventory->Show(false);
  return true;
}

// --- flow ---

void Drevn_GameManager::StartTimer() {
  // Two counters at once would add two to seconds for each second played.
  if (timerRoutine_) return;
  timerRoutine_ = StartCoroutine(PlayTimeCounter());
}

void Drevn_GameManager::StopTimer() { StopRoutine(timerRoutine_); }

// Has no end of its own; StopTimer ends it. seconds is not reset, so a later StartTimer counts on
// from the old value.
lb::Routine Drevn_GameManager::PlayTimeCounter() {
  for (;;) {
    co_await lb::WaitForSeconds{1.0f};
    ++seconds;
  }
}

// A new stab replaces an event still running, so two routines do not share the tap count and
// buttons.
void Drevn_GameManager::StartQuickTimeEvents() {
  StopCoroutine(quickTimeRoutine_);
  quickTimeRoutine_ = StartCoroutine(QuickTimeEvent());
}

// Hides the game buttons, shows the prompt, waits 0.5 to 1.5 seconds, then counts taps until the
// player is no longer marked as attacked. That mark may be cleared by the taps here or from
// elsewhere; both lead to the same clean-up below the loop.
lb::Routine Drevn_GameManager::QuickTimeEvent() {
  for (auto& button : gameButtons) SetActive(button, false);
  numberOfTimeQuickClicked = 0;
  // Tested again after the waits, since the player can be gone by the time the routine resumes.
  lb::Ref<PlayerController> pc = playerController();
  // The prompt comes with the stab: the player should know what to press while her knife is in,
  // not a second later. Taps count once her grip has settled.
  if (quickTimePrompt) {
    RefreshQuickTimePrompt();
    quickTimePrompt->text = quickTimePromptText_;
    quickTimePrompt->gameObject().SetActive(true);
  }
  co_await lb::WaitForSeconds{engine().random().Range(0.5f, 1.5f)};

  bool expectLeft = true;
  float held = 0.0f;
  const lb::Input& input = engine().Get<lb::Input>();
  const auto showSide = [this](bool left) {
    if (quickTimeButtons.size() > 0) SetActive(quickTimeButtons[0], left);
    if (quickTimeButtons.size() > 1) SetActive(quickTimeButtons[1], !left);
  };
  while (pc && pc->attacked) {
    // The buttons follow the side expected at the start of the frame, so a switch shows a frame
    // after the tap that caused it.
    showSide(expectLeft);
    // A pad picked up mid-stab: the prompt names its buttons from the next frame.
    if (quickTimePrompt && quickTimePrompt->text != quickTimePromptText_) quickTimePrompt->text = quickTimePromptText_;
    if (cvar_qte_hold.value()) {
      // Held instead of mashed: either button held down counts a tap per kHoldSecondsPerTap.
      if (input.GetButton(input_button::QuickLeft) || input.GetButton(input_button::QuickRight)) {
        held += time().deltaTime();
        // A loop, not a single test, so that a long frame gives all its taps. A held time of 2.5
        // times kHoldSecondsPerTap counts two taps and carries the remaining half into the next
        // frame.
        while (held >= kHoldSecondsPerTap) {
          held -= kHoldSecondsPerTap;
          ++numberOfTimeQuickClicked;
        }
      }
    } else if (expectLeft && input.GetButtonUp(input_button::QuickLeft)) {
      // A tap counts on release and only on the expected side, which then changes. Left, left,
      // right therefore gives two taps, since the second left is ignored.
      ++numberOfTimeQuickClicked;
      expectLeft = false;
    } else if (!expectLeft && input.GetButtonUp(input_button::QuickRight)) {
      ++numberOfTimeQuickClicked;
      expectLeft = true;
    }
    co_await lb::NextFrame{};
    // The comparison is strict: with quickTimeTapsNeeded at 10, the 11th tap frees the player. pc
    // is tested again because a frame has passed since the loop's own test.
    if (numberOfTimeQuickClicked > quickTimeTapsNeeded && pc) pc->attacked = false;
  }
  if (quickTimePrompt) quickTimePrompt->gameObject().SetActive(false);
  for (auto& button : quickTimeButtons) SetActive(button, false);
  // Reached only when the event runs to its end; StopQuickTimeEvent cuts the routine off before
  // this.
  for (auto& button : gameButtons) SetActive(button, true);
  co_await lb::NextFrame{};
  quickTimeRoutine_ = {};
}

// The text depends on the key routing, the language, the device and the hold setting. These four
// form the key of a small cache, so the per-frame call from Update builds a new string only after
// one of them changes.
void Drevn_GameManager::RefreshQuickTimePrompt() {
  const lb::Input& input = engine().Get<lb::Input>();
  const QuickTimePromptFor now{input.routing().generation(), LanguageManager::current(), CurrentInputDevice(engine()),
                               cvar_qte_hold.value()};
  if (now == quickTimePromptFor_) return;
  quickTimePromptFor_ = now;
  quickTimePromptText_ = QuickTimePromptText();
}

std::string Drevn_GameManager::QuickTimePromptText() const {
  const lb::InputRouting& routing = engine().Get<lb::Input>().routing();
  const InputDevice device = CurrentInputDevice(engine());
  // The first few keys of the device in hand that press each side, as a player names them (the
  // rest press it too; the line stays readable).
  constexpr int kKeysShown = 3;
  const bool gamepad = device == InputDevice::Gamepad;
  const auto keysOf = [&routing, gamepad](std::string_view button) {
    std::string keys;
    int shown = 0;
    for (const lb::InputRouting::ButtonRoute& r : routing.buttonRoutes()) {
      if (r.button != button) continue;
      // A route offers its own key and that key's alias. The limit of three runs across the routes
      // of a button, and keys of the other device kind are passed over without using up a place.
      for (lb::KeyCode k : {r.key, routing.AliasOf(r.key)}) {
        if (k == lb::KeyCode::None || shown == kKeysShown || IsGamepadKey(k) != gamepad) continue;
        if (!keys.empty()) keys += " / ";
        keys += PlayerKeyName(k);
        ++shown;
      }
    }
    // Keys are joined as in "A / B"; the string is empty if no key of this device kind presses the
    // button.
    return keys;
  };
  // On a phone the two pulsing buttons are the keys.
  if (device == InputDevice::Touch)
    return QuickTimePrompt(LanguageManager::Text("qte.left_button", "the left button"),
                           LanguageManager::Text("qte.right_button", "the right button"), cvar_qte_hold.value());
  return QuickTimePrompt(keysOf(input_button::QuickLeft), keysOf(input_button::QuickRight), cvar_qte_hold.value());
}

void Drevn_GameManager::ExitGame() { engine().Quit(); }

// Sets the unpaused state outright instead of toggling, so it can be called when the game is not
// paused, as Start does.
void Drevn_GameManager::Unpause() {
  LockStates(false, true, true, false, 0);
  SetActive(touchRigDisplay, true);
  SetActive(PauseGamePanel, false);
  SetActive(MainGamePanel, true);
  isPaused = false;
  // Leaving the pause state is the point at which the sensitivity is stored, for Awake to load in
  // the next scene.
  if (mouseSlider) lb::PlayerPrefs::SetFloat("mouseSensitive", mouseSlider->value());
  // Time is touched only under reallyPause, matching Update, so a time scale set by other code
  // survives when pausing does not stop time.
  if (reallyPause) engine().time().timeScale = 1.0f;
  ShowCursor(false);
}

// Interact and ControllerLock choose which parts are touched; LockState is the value they get.
// Unpause passes false, true, true: interaction is reported as not in use, the player becomes
// controllable and the player functions are enabled. The last two parameters have no effect.
void Drevn_GameManager::LockStates(bool LockState, bool Interact, bool ControllerLock, bool /*CursorVisible*/,
                                   int /*BlurLevel*/) {
  if (Interact && scriptManager) {
    if (lb::Component* interact = scriptManager->bl_InteractManager.get())
      interact->gameObject().SendMessage(world_msg::SetInteractionInUse, LockState);
  }
  if (ControllerLock) {
    if (PlayerController* pc = playerController()) pc->controllable = !LockState;
    SetPlayerFunctionsEnabled(!LockState);
  }
}

void Drevn_GameManager::UIPreventOverlap(bool State) { isOverlapping = State; }

void Drevn_GameManager::MouseLookState(bool State) {
  if (!scriptManager) return;
  if (MouseLook* look = scriptManager->gameObject().GetComponent<MouseLook>()) look->SetEnabled(State);
}

// Visibility and lock go together: a shown cursor moves freely, a hidden one is locked.
void Drevn_GameManager::ShowCursor(bool state) {
  lb::Input& input = engine().Get<lb::Input>();
  input.SetCursorVisible(state);
  input.SetCursorLockState(state ? lb::CursorLockMode::None : lb::CursorLockMode::Locked);
}

// Also false when there is no player or it has no controller.
bool Drevn_GameManager::CheckController() const {
  const PlayerController* pc = playerController();
  return pc && pc->controllable;
}

void Drevn_GameManager::StopQuickTimeEvent() {
  // The event's own ending shows the game buttons again; an end screen must keep them hidden.
  StopRoutine(quickTimeRoutine_);
  for (auto& button : quickTimeButtons) SetActive(button, false);
  if (quickTimePrompt) quickTimePrompt->gameObject().SetActive(false);
}

// Last step shared by death and completion. The quick time event is stopped before the panels
// change, so it cannot bring the game buttons back over the end screen. An unset panel still
// leaves the play screens hidden.
void Drevn_GameManager::ShowEndScreen(const lb::Ref<lb::GameObject>& panel) {
  AdsStep();
  StopQuickTimeEvent();
  SetActive(Controller, false);
  DisableHeldItems();
  SetActive(PauseGamePanel, false);
  SetActive(MainGamePanel, false);
  SetActive(panel, true);
  ShowCursor(true);  // a desktop player clicks the screen's buttons with the mouse
}

void Drevn_GameManager::ShowDeadPanel() {
  // The fallback comes before the card is built, as both its line and its tip are made from the
  // cause.
  if (deathCause.empty()) deathCause = "unknown";
  // Filled before the panel is shown, so that the panel does not appear with old text.
  ShowDeathCard();
  ShowEndScreen(PlayerDeadPanel);
  // From now on Update returns before its input handling, so neither the pause menu nor the
  // inventory can open over the death screen.
  uiInteractive = false;
}

void Drevn_GameManager::ShowDeathCard() {
  DeathCardFacts facts;
  // Without her object or its controller the facts keep their defaults, and the card is written
  // from those and the cause.
  if (lb::GameObject* her = VelmoraLink::Object()) {
    if (const auto* she = her->GetComponent<VelmoraController>()) facts = ReadDeathCard(*she);
  }
  const std::string line = DeathCardLine(facts, deathCause);
  lb::Log::Info("death card: " + line + " (" + deathCause + ")");
  if (deathCardText) deathCardText->text = line;
  if (deathTipText) {
    deathTipText->text = DeathCardTip(facts, deathCause);
    // An empty tip hides its object as well.
    deathTipText->gameObject().SetActive(!deathTipText->text.empty());
  }
}

// Lists the entries of kCheats that the console has run. With no console the list is empty, which
// counts as a run without cheats.
std::vector<std::string> Drevn_GameManager::CheatsUsed() const {
  std::vector<std::string> used;
  const lb::Console* console = engine().TryGet<lb::Console>();
  if (!console) return used;
  for (const char* cheat : kCheats)
    if (console->WasRun(cheat)) used.emplace_back(cheat);
  return used;
}

void Drevn_GameManager::ShowCompletePanel() {
  // Stopped first, so the time printed, the reward test and the state report use the same number
  // of seconds.
  StopTimer();
  if (completionTimerText) completionTimerText->text = FormatPlayTime(seconds);
  // A run the console helped through earns no praise, and the screen says why.
  const bool cheated = !CheatsUsed().empty();
  // The limit is exclusive: 299 seconds (4:59) earns the reward, 300 does not.
  if (seconds < 300 && rewardText && !cheated) rewardText->gameObject().SetActive(true);
  if (cheatNoteText) cheatNoteText->gameObject().SetActive(cheated);
  // Both the player's control flag and the character controller are switched off, so the player
  // stands still behind the completion screen.
  if (PlayerController* pc = playerController()) {
    pc->controllable = false;
    if (pc->controller) pc->controller->SetEnabled(false);
  }
  ShowEndScreen(CompletePanel);
}

// 3725 seconds gives "01h:02m:05s". Hours wrap after a day, so 90000 seconds, which is 25 hours,
// gives "01h:00m:00s". A negative time is shown as zero.
std::string Drevn_GameManager::FormatPlayTime(int totalSeconds) {
  if (totalSeconds < 0) totalSeconds = 0;
  const int hours = (totalSeconds / 3600) % 24;  // days are not shown
  const int minutes = (totalSeconds / 60) % 60;
  const int secs = totalSeconds % 60;
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02dh:%02dm:%02ds", hours, minutes, secs);
  return buffer;
}

void Drevn_GameManager::ChangeScene(const std::string& SceneName) { engine().scenes().LoadScene(SceneName); }

// Does nothing unless a save handler is present with dataBetweenScenes set. The save message goes
// out before the fade starts, and LoadScene then waits for that fade. The false leaves LoadGame at
// 0, unlike a retry.
void Drevn_GameManager::LoadNextScene(const std::string& scene) {
  const SaveGameInterface* save = saveHandler.get();
  if (!save || !save->dataBetweenScenes) return;
  saveHandler->gameObject().SendMessage(persistence_msg::SaveNextSceneData);
  if (FadePanelControl* fade = FadeControl()) fade->FadeInPanel();
  StartCoroutine(LoadScene(scene, false));
}

void Drevn_GameManager::Retry() {
  AdsStep();
  // The player has seen the lessons; the retry goes straight back to play.
  lb::PlayerPrefs::SetInt(Tutorial::kRetryPreference, 1);
  // Reloads the current scene with LoadGame set to 1. No fade is started here, so LoadScene waits
  // only if one is already running.
  StartCoroutine(LoadScene(engine().scenes().activeSceneName(), true));
}

// The scene name is taken by value because the routine may be suspended during the fade, after the
// caller's string is gone.
lb::Routine Drevn_GameManager::LoadScene(std::string scene, bool LoadSceneData) {
  if (FadePanelControl* fade = FadeControl()) {
    lb::Ref<FadePanelControl> ref(fade);
    // The reference is tested on each check, so the wait also ends if the fade control disappears.
    co_await lb::WaitWhile{[ref] { return ref && ref->isFading(); }};
  }
  std::string lastSave;
  // With no save handler an empty name is stored, replacing whatever an earlier load left under
  // that key.
  if (const SaveGameInterface* save = saveHandler.get()) lastSave = save->lastSave;
  lb::PlayerPrefs::SetString("LoadSaveName", lastSave);
  lb::PlayerPrefs::SetInt("LoadGame", LoadSceneData ? 1 : 0);
  lb::PlayerPrefs::SetString("LevelToLoad", scene);
  // The choices are saved before the loader scene is requested; the target is passed on through
  // LevelToLoad, not loaded directly.
  lb::PlayerPrefs::Save();
  engine().scenes().LoadScene(m_sceneLoader);
}

// --- helpers ---

void Drevn_GameManager::AdsStep() { engine().Get<lb::Ads>().ShowBreakAd(); }

void Drevn_GameManager::ApplyConfigVolume() {
  if (!configHandler) return;
  // Looked up in place: this runs every frame and must not copy the text.
  const auto* game = Halvarn::Configuration::ConfigManager::ConfigDictionary().Find("Game");
  // A missing section, a missing entry or text that does not convert leaves the master volume as
  // it was, instead of setting it to the 0 that volume starts with.
  const std::string* text = game ? game->Find("Volume") : nullptr;
  float volume = 0.0f;
  if (text && Halvarn::Configuration::ConvertConfigValue(*text, volume))
    engine().Get<lb::AudioSystem>().SetMasterVolume(volume);
}

// Quietly does nothing while the script manager or its player functions are unset.
void Drevn_GameManager::SetPlayerFunctionsEnabled(bool enabled) {
  if (scriptManager && scriptManager->bl_PlayerFunctions) scriptManager->bl_PlayerFunctions->SetEnabled(enabled);
}

void Drevn_GameManager::DisableHeldItems() {
  if (scriptManager && scriptManager->bl_ItemSwitcher)
    scriptManager->bl_ItemSwitcher->gameObject().SendMessage(inventory_msg::DisableItems);
}

FadePanelControl* Drevn_GameManager::FadeControl() const {
  // The fade control belongs to the save coordinator's screen; without one there is nothing to wait for.
  if (!saveHandler) return nullptr;
  // The result may still be null when the scene has no fade control, so both callers test it.
  return engine().FindObjectOfType<FadePanelControl>();
}

// Looked up on each call and null without a player or its controller, so callers test it before
// use.
PlayerController* Drevn_GameManager::playerController() const {
  return Player ? Player->GetComponent<PlayerController>() : nullptr;
}

// The lambda runs later, whenever the state is asked for, and reads the members as they are then.
// It holds this, which is why OnDestroy removes it.
void Drevn_GameManager::ReportState() {
  engine().SetStateReporter(
      "game",
      [this] {
        lb::Json j = lb::Json::object();
        j["isPaused"] = isPaused;
        j["deadScreenShown"] = IsShown(PlayerDeadPanel);
        j["deathCause"] = deathCause.empty() ? lb::Json() : lb::Json(deathCause);
        // The text object keeps its words after being filled, so the card is reported only while
        // the death panel is shown, and as null otherwise.
        j["deathCard"] = deathCardText && IsShown(PlayerDeadPanel) ? lb::Json(deathCardText->text) : lb::Json();
        const bool tipShown = deathTipText && IsShown(PlayerDeadPanel) && !deathTipText->text.empty();
        j["deathTip"] = tipShown ? lb::Json(deathTipText->text) : lb::Json();
        lb::Json cheats = lb::Json::array();
        for (const std::string& c : CheatsUsed()) cheats.push_back(c);
        j["cheatsUsed"] = std::move(cheats);
        // The reward object can be active inside a hidden panel, so both states must hold for it
        // to count as shown.
        j["rewardShown"] = rewardText && rewardText->gameObject().activeSelf() && IsShown(CompletePanel);
        j["mainMenuConfirmShown"] = IsShown(MainMenuConfirm);
        j["quickTimeTaps"] = numberOfTimeQuickClicked;
        j["completeScreenShown"] = IsShown(CompletePanel);
        j["seconds"] = seconds;
        j["uiInteractive"] = uiInteractive;
        const lb::GameObject* tutorial = engine().Find(scene_object::Tutorial);
        j["tutorialShown"] = tutorial != nullptr && tutorial->activeInHierarchy();
        const std::string hint = CurrentHintText();
        j["hint"] = hint.empty() ? lb::Json() : lb::Json(hint);
        lb::Json lines = lb::Json::array();
        for (const std::string& text : NotificationTexts()) lines.push_back(text);
        j["notifications"] = std::move(lines);
        j["timeScale"] = engine().time().timeScale;
        return j;
      },
      this);
}
