#pragma once
// The instruction screen shown when a level starts: a few lines of what to do and the way to close
// it, named for the device in hand. Half a second of game time in, it stops the player and the
// in-game screen logic; dismissing it (its button, or the Space key released) releases the player,
// switches the stalker on, hides the screen and starts the hints that teach the controls in play
// (TutorialHints). Dismissing it before the half second has passed cancels the blocking step, so
// the player stays free.
//
// A retry after death does not teach again: the game manager's Retry leaves the preference
// kRetryPreference, and the next level start consumes it and goes straight to play.
#include "bindings/InputDevice.h"
#include "platform/core/GameObject.h"

namespace lb {
class Text;
}

class GameManagerInterface;
class PlayerController;
class TutorialHints;

class Tutorial : public lb::Component {
  LB_COMPONENT(Tutorial)

 public:
  static void Reflect(lb::ComponentTypeBuilder<Tutorial>& b);
  static constexpr const char* kRetryPreference = "TutorialSkipOnce";

  lb::Ref<lb::GameObject> Controller;  // on-screen touch controls
  lb::Ref<PlayerController> playerController;
  lb::Ref<GameManagerInterface> gamemanager;
  lb::Ref<lb::Text> bodyText, closeText;
  lb::Ref<TutorialHints> hints;

  // The dismiss button: also shows the touch controls again.
  void Onclick();

  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Dismiss(bool showController, bool teach);
  void ShowCloseLine();
  lb::Routine BlockAfterDelay();
  lb::RoutineHandle block_;
  InputDevice shownFor_ = InputDevice::KeyboardMouse;
  bool closeShown_ = false;
};
