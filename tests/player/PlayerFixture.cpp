/*
 * Builds the scenes the player suites run in: a game engine, an optional floor box and the real
 * player rig with its controller, stepped until it has settled. A Scene owns its engine, and the
 * player and controller pointers refer to objects inside that engine, so they are valid only as
 * long as it lives. Suites then drive the rig by holding input axes.
 */
#include "PlayerFixture.h"

#include "bindings/BindingNames.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "player/PlayerController.h"
#include "player/PlayerRig.h"
#include "support/TestEngine.h"
#include "support/game/FirstStart.h"

namespace player_fixture {

lb::GameObject* Box(lb::Engine& engine, const std::string& name, const lb::Vector3& center, const lb::Vector3& size,
                    const std::string& tag, bool trigger) {
  lb::GameObject* g = engine.CreateGameObject(name);
  g->SetTag(tag);
  g->transform().SetPosition(center);
  auto* box = g->AddComponent<lb::BoxCollider>();
  box->SetSize(size);
  box->SetIsTrigger(trigger);
  return g;
}

Scene MakeScene(const lb::Vector3& feet, bool withFloor) {
  Scene s;
  s.engine = testing_support::MakeGameEngine();
  if (withFloor) Box(*s.engine, "Ground", {0, -0.5f, 0}, {200, 1, 200});
  s.player = CreatePlayerRig(*s.engine, feet, 0.0f);
  testing_support::GiveBindingsASettingsStore(*s.player);
  s.controller = s.player->GetComponent<PlayerController>();
  testing_support::StepFrames(*s.engine, 30);
  // Set after the settling frames, so that nothing they do to the flag outlasts it.
  s.controller->controllable = true;
  return s;
}

void Hold(lb::Engine& engine, float horizontal, float vertical, float seconds) {
  auto& input = engine.Get<lb::Input>();
  input.SetAxis(input_axis::Horizontal, horizontal);
  input.SetAxis(input_axis::Vertical, vertical);
  testing_support::StepSeconds(engine, seconds);
  input.SetAxis(input_axis::Horizontal, 0.0f);
  input.SetAxis(input_axis::Vertical, 0.0f);
}

}  // namespace player_fixture
