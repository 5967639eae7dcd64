#pragma once
// The mode and seed a save was played in, for the school's build when a save is to be loaded: a
// save loads in its own mode (her numbers, or no stalker at all in Practice), and its end screens
// show its seed. The save coordinator restores the rest once the school is built.
//
// Reads the save the preferences name ("LoadGame" 1, "LoadSaveName") through the save reader, as
// the coordinator will (one more read of a file of a few kilobytes at load). Nothing when no save
// is to be loaded, the file cannot be read, or it was written before saves kept their mode.
#include <cstdint>
#include <optional>

#include "game/Difficulty.h"
#include "platform/storage/Json.h"

namespace content {

struct SavedMode {
  GameMode mode = GameMode::Normal;
  std::uint32_t seed = 0;
};

// The save's "mode" member ({"name": "Hard", "seed": 20270105}); nothing when absent or malformed.
std::optional<SavedMode> ReadSavedMode(const lb::Json& document);
std::optional<SavedMode> SavedModeToLoad();

}  // namespace content
