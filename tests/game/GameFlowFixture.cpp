/*
 * Builds one small playable level for the game-flow suites and turns seconds into frames.
 * MakeLevel creates floor, player rig and manager inside one scene build, then steps frames so
 * their start-up code has run before a test reads them. Tap and Frames then move that engine on at
 * 60 frames a second.
 */
#include "GameFlowFixture.h"

#include <cmath>

#include "building/SceneNames.h"
#include "game/Drevn_GameManager.h"
#include "game/GameManagerRig.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "player/PlayerController.h"
#include "player/PlayerRig.h"
#include "support/TestEngine.h"
#include "support/game/FirstStart.h"

namespace gameflow_fixture {

Level MakeLevel(bool dismissTutorial) {
  Level level;
  level.engine = testing_support::MakeGameEngine();
  lb::Engine& engine = *level.engine;
  engine.BeginSceneBuild();
  lb::GameObject* ground = engine.CreateGameObject("Ground");
  ground->SetTag(scene_tag::Floor);
  // Half the box's height of 1 below zero, so its top lies at y = 0, where the player stands.
  ground->transform().SetPosition({0, -0.5f, 0});
  ground->AddComponent<lb::BoxCollider>()->SetSize({100, 1, 100});
  lb::GameObject* player = CreatePlayerRig(engine, {0, 0, 0}, 0.0f);
  lb::GameObject* managerObject = CreateGameManagerObject(engine);
  engine.EndSceneBuild();
  level.manager = managerObject->GetComponent<Drevn_GameManager>();
  level.player = player->GetComponent<PlayerController>();
  testing_support::StepFrames(engine, 5);
  if (dismissTutorial) {
    engine.Get<lb::Input>().TapKey(lb::KeyCode::Space);
    testing_support::StepFrames(engine, 3);
  }
  return level;
}

void Tap(lb::Engine& engine, const char* button, int framesAfter) {
  engine.Get<lb::Input>().TapButton(button);
  // Two frames carry the press and the release; framesAfter comes on top, so the default of 1
  // steps 3 frames.
  testing_support::StepFrames(engine, 2 + framesAfter);
}

// Rounds to the nearest frame, so float error cannot drop one: 1.6 s gives 96.
int Frames(float seconds) { return static_cast<int>(std::lround(seconds * 60.0f)); }

}  // namespace gameflow_fixture
