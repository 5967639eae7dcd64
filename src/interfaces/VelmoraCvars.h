#pragma once
// Debug switches for the stalker, set from the console. Her senses and her debug overlay read
// them every step (a plain load, see platform/core/CVar.h); anything may include this header.
#include "platform/core/CVar.h"

namespace stalker_cvars {
// While set, her sight and hearing ignore the player (she still patrols and opens doors).
LB_CVAR(notarget, bool, false, "toggle: the stalker neither sees nor hears the player");
// 1 draws her debug overlay: state, path, senses.
LB_CVAR_RANGE(ai_debug, int, 0, 0, 1, "0|1: draw the stalker's debug overlay (state, path, senses)");
}  // namespace stalker_cvars
