#pragma once
// A small level for the game-flow suites: a floor, the real player rig and the real
// "GAMEMANAGER" with its screens, built as one scene so every creation step runs after both exist.
#include <memory>

#include "platform/core/Engine.h"

class Drevn_GameManager;
class PlayerController;

namespace gameflow_fixture {

struct Level {
  std::unique_ptr<lb::Engine> engine;
  Drevn_GameManager* manager = nullptr;
  PlayerController* player = nullptr;
};

// Built and stepped for a few frames; with `dismissTutorial` the tutorial is closed by a Space tap.
Level MakeLevel(bool dismissTutorial = true);
// A touch-button tap (down one frame, up the next) followed by `framesAfter` more frames.
void Tap(lb::Engine& engine, const char* button, int framesAfter = 1);
int Frames(float seconds);

}  // namespace gameflow_fixture
