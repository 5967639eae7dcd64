/*
 * Runs the opening screen from Start to one shared exit. Start either skips the screen after a
 * retry or schedules the blocking coroutine, Update keeps the closing line in step with the device
 * and watches for Space, and both ways of closing meet in Dismiss. block_ holds a handle only
 * while the blocking step is pending, which is how Dismiss and OnDisable know there is something
 * to cancel.
 */
#include "tutorial/Tutorial.h"

#include "interfaces/GameManagerInterface.h"
#include "interfaces/UiMessages.h"
#include "interfaces/VelmoraLink.h"
#include "interfaces/VelmoraMessages.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/widgets/Text.h"
#include "player/PlayerController.h"
#include "tutorial/TutorialHints.h"
#include "tutorial/TutorialText.h"

void Tutorial::Reflect(lb::ComponentTypeBuilder<Tutorial>& b) { b.Message(ui_msg::Onclick, &Tutorial::Onclick); }

void Tutorial::Start() {
  if (!gamemanager) gamemanager = GameManagerInterface::instance;
  if (!playerController) playerController = engine().FindObjectOfType<PlayerController>();
  if (lb::PlayerPrefs::GetInt(kRetryPreference, 0) == 1) {
    // Straight back into the game the player just lost: no screen, no lessons.
    lb::PlayerPrefs::DeleteKey(kRetryPreference);
    // The preference is already deleted here, so the skip serves one level start only.
    Dismiss(true, false);
    return;
  }
  ShowCloseLine();
  block_ = StartCoroutine(BlockAfterDelay());
}

void Tutorial::ShowCloseLine() {
  const InputDevice device = CurrentInputDevice(engine());
  // closeShown_ forces the first write even when the device equals shownFor_'s initial value;
  // later calls write only on a change.
  if (closeShown_ && device == shownFor_) return;
  closeShown_ = true;
  shownFor_ = device;
  if (closeText) closeText->text = TutorialText::CloseLine(device);
}

lb::Routine Tutorial::BlockAfterDelay() {
  co_await lb::WaitForSeconds{0.5f};
  if (playerController) playerController->controllable = false;
  if (gamemanager) {
    gamemanager->uiInteractive = false;
    gamemanager->ShowCursor(true);  // the Continue button is clicked with the mouse on a desktop
  }
  block_ = {};
}

void Tutorial::Update() {
  ShowCloseLine();
  if (engine().Get<lb::Input>().GetKeyUp(lb::KeyCode::Space)) Dismiss(false, true);
}

void Tutorial::Onclick() { Dismiss(true, true); }

void Tutorial::Dismiss(bool showController, bool teach) {
  if (showController && Controller) Controller->SetActive(true);
  // Cancelled before control is given back, so a late block cannot freeze the player again.
  if (block_) StopCoroutine(block_);
  block_ = {};
  if (playerController) playerController->controllable = true;
  if (lb::GameObject* stalker = VelmoraLink::Object()) stalker->SendMessage(stalker_msg::SetStalkerActive, true);
  if (gamemanager) {
    gamemanager->uiInteractive = true;
    gamemanager->ShowCursor(false);
  }
  // The lessons run as a coroutine of the hints component, not of the screen being hidden.
  if (teach && hints) hints->Begin();
  gameObject().SetActive(false);
}

void Tutorial::OnDisable() {
  // Hiding the screen by any means cancels a blocking step still pending.
  if (block_) StopCoroutine(block_);
  block_ = {};
}
