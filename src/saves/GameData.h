#pragma once
// The run-wide game data: one object made by the first main menu of a run, kept alive across scene
// changes (a later menu's copy destroys itself at creation). It starts the ads layer and shows the
// banner at the top of the screen once per run, and says whether the current main menu is the
// run's first (`gameOpenFirstTime`, true until a menu clears it).
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class GameData : public lb::Component {
  LB_COMPONENT(GameData)

 public:
  static void Reflect(lb::ComponentTypeBuilder<GameData>& b);

  // The one kept; empty before the first menu and once it is gone (the engine's end).
  static lb::Ref<GameData> instance;

  bool gameOpenFirstTime = true;

  void Awake() override;
  void Start() override;
};
