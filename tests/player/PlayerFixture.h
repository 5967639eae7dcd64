#pragma once
// Small physics scenes for the player suites: boxes as floors and walls, and the real player rig.
#include <memory>
#include <string>

#include "building/SceneNames.h"
#include "platform/core/Engine.h"
#include "platform/core/Vector3.h"

class PlayerController;

namespace player_fixture {

// A static box centred at `center` with full size `size`, tagged `tag`.
lb::GameObject* Box(lb::Engine& engine, const std::string& name, const lb::Vector3& center, const lb::Vector3& size,
                    const std::string& tag = scene_tag::Floor, bool trigger = false);

struct Scene {
  std::unique_ptr<lb::Engine> engine;
  lb::GameObject* player = nullptr;
  PlayerController* controller = nullptr;
};

// An engine with a 200 x 200 m floor whose top is at y = 0 (unless `withFloor` is false) and the
// player standing at `feet`, released for control and settled on the ground.
Scene MakeScene(const lb::Vector3& feet = {0, 0, 0}, bool withFloor = true);

// Holds the axes for `seconds` at 60 frames per second.
void Hold(lb::Engine& engine, float horizontal, float vertical, float seconds);

}  // namespace player_fixture
