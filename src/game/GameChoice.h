#pragma once
// What the next game is played as: its mode and its seed. The command line (--mode, --seed) and
// the New game screen set it; the school's build reads it (content/SchoolBuilder.cpp), seeds the
// shared generator with a seed chosen on the New game screen before anything draws from it, so a
// typed seed lays out the school as `--seed` with the same number does, and keeps the seed the
// school was built with for the end screens and the dump.
//
// One per engine (engine.Get<GameChoice>()). The player's last choice of mode and seed is kept in
// the preferences ("GameMode", "GameSeed") for the New game screen to offer again.
#include <cstdint>
#include <ctime>
#include <optional>

#include "game/Difficulty.h"
#include "platform/core/EngineSystem.h"

namespace lb {
class Engine;
}

class GameChoice : public lb::EngineSystem {
 public:
  explicit GameChoice(lb::Engine& engine) : engine_(engine) {}

  GameMode mode = GameMode::Normal;
  // A seed for the next school's build (the New game screen's); consumed by TakeSeed.
  std::optional<std::uint32_t> nextSeed;
  // The seed the current school was built with.
  std::uint32_t seed = 0;

  // At the school's build: seeds the shared generator with `nextSeed` when one was chosen (and
  // forgets it), and keeps the generator's seed as `seed`.
  void TakeSeed();

  // The preferences' last choice, and storing one (written with the preferences' next save).
  static GameMode LastMode();
  static std::optional<std::uint32_t> LastSeed();
  static void Remember(GameMode mode, std::optional<std::uint32_t> seed);

  // The day's seed: the local date as the number YYYYMMDD (20270105 on 5 January 2027), the
  // same for every game started that day.
  static std::uint32_t DaySeed(std::time_t now);

 private:
  lb::Engine& engine_;
};
