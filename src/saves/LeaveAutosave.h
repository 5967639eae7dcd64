#pragma once
// Saves when the player leaves the game without dying: the window is closed, or the app goes to
// the background or loses focus (on a phone the process may be killed there without a word).
// Only in a play scene, only while the player lives and the game is not over, and at most once
// per kMinSecondsBetween of real time (focus comes and goes on a desktop). On quitting, the write
// is waited for before the process ends.
namespace lb {
class Engine;
}

namespace saves {

enum class LeaveReason { WindowClosed, Background, FocusLost };

constexpr double kMinSecondsBetweenLeaveSaves = 30.0;

// True when a save was started.
bool AutosaveOnLeave(lb::Engine& engine, LeaveReason why);
// At the end of any run: the saves asked for are written before the process ends.
void FinishPendingSaves();

}  // namespace saves
