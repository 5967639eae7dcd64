#pragma once
// The instruction screen shown when a level starts. Half a second of game time in, it stops the
// player and the in-game screen logic; dismissing it (its button, or the Space key released)
// releases the player, switches the stalker on and hides the screen. Dismissing it before the
// half second has passed cancels the blocking step, so the player stays free.
#include "platform/core/GameObject.h"

class GameManagerInterface;
class PlayerController;

class Tutorial : public lb::Component {
  LB_COMPONENT(Tutorial)

 public:
  static void Reflect(lb::ComponentTypeBuilder<Tutorial>& b);

  lb::Ref<lb::GameObject> Controller;  // on-screen touch controls
  lb::Ref<PlayerController> playerController;
  lb::Ref<GameManagerInterface> gamemanager;

  // The dismiss button: also shows the touch controls again.
  void Onclick();

  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Dismiss(bool showController);
  lb::Routine BlockAfterDelay();
  lb::RoutineHandle block_;
};
