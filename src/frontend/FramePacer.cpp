/*
 * Sleeps away what is left of a waiting frame, measured from the frame's start so that time spent
 * drawing counts towards it.
 */
#include "frontend/FramePacer.h"

#include <thread>

namespace lb::frontend {

double FramePacer::waitingFrameSeconds(Clock::time_point now, Wait wait) const {
  const bool active = std::chrono::duration<double>(now - lastInput_).count() < activeSeconds;
  if (active) return 1.0 / activeFramesPerSecond;
  return 1.0 / (wait == Wait::Paused ? pausedRestFramesPerSecond : restFramesPerSecond);
}

double FramePacer::EndFrame(Clock::time_point frameStart, Wait wait, bool input) {
  // Recorded before the early return, so input during play still counts as recent when a menu
  // opens just after.
  if (input) lastInput_ = frameStart;
  if (wait == Wait::None) return 0.0;
  const auto until = frameStart + std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(waitingFrameSeconds(frameStart, wait)));
  const auto now = Clock::now();
  // A frame that overran its length gets no sleep.
  if (now >= until) return 0.0;
  std::this_thread::sleep_until(until);
  return std::chrono::duration<double>(Clock::now() - now).count();
}

}  // namespace lb::frontend
