#include "tutorial/Tutorial.h"

#include "interfaces/GameManagerInterface.h"
#include "interfaces/UiMessages.h"
#include "interfaces/VelmoraLink.h"
#include "interfaces/VelmoraMessages.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "player/PlayerController.h"

void Tutorial::Reflect(lb::ComponentTypeBuilder<Tutorial>& b) { b.Message(ui_msg::Onclick, &Tutorial::Onclick); }

void Tutorial::Start() {
  if (!gamemanager) gamemanager = GameManagerInterface::instance;
  if (!playerController) playerController = engine().FindObjectOfType<PlayerController>();
  block_ = StartCoroutine(BlockAfterDelay());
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
  if (engine().Get<lb::Input>().GetKeyUp(lb::KeyCode::Space)) Dismiss(false);
}

void Tutorial::Onclick() { Dismiss(true); }

void Tutorial::Dismiss(bool showController) {
  if (showController && Controller) Controller->SetActive(true);
  if (block_) StopCoroutine(block_);
  block_ = {};
  if (playerController) playerController->controllable = true;
  if (lb::GameObject* stalker = VelmoraLink::Object()) stalker->SendMessage(stalker_msg::SetStalkerActive, true);
  if (gamemanager) {
    gamemanager->uiInteractive = true;
    gamemanager->ShowCursor(false);
  }
  gameObject().SetActive(false);
}

void Tutorial::OnDisable() {
  // Hiding the screen by any means cancels a blocking step still pending.
  if (block_) StopCoroutine(block_);
  block_ = {};
}
