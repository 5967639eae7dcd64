#pragma once
#include "app/CommandLine.h"

namespace app {

// Plays the game in a window; without a display says so and returns non-zero.
int RunWindowed(const Options& options);

}  // namespace app
