#pragma once
// The stalker's developer commands, handed to whatever console the program has: `add` is called
// once per command with its name, a one-line help and what it does. The commands act on the
// stalker published through StalkerLink at the moment they run (nothing when she is absent).
//   notarget   toggles her blindness and deafness to the player
//   stalker    logs her state, destination and last transitions (the dump's "stalker" member)
#include <functional>
#include <string_view>

using StalkerCommandAdder =
    std::function<void(std::string_view name, std::string_view help, std::function<void()> run)>;

void RegisterStalkerCommands(const StalkerCommandAdder& add);
