#include "frontend/FramePacer.h"

#include <thread>

namespace lb::frontend {

double FramePacer::waitingFrameSeconds(Clock::time_point now) const {
  const bool active = std::chrono::duration<double>(now - lastInput_).count() < activeSeconds;
  return 1.0 / (active ? activeFramesPerSecond : restFramesPerSecond);
}

double FramePacer::EndFrame(Clock::time_point frameStart, bool waiting, bool input) {
  if (input) lastInput_ = frameStart;
  if (!waiting) return 0.0;
  const auto until = frameStart + std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(waitingFrameSeconds(frameStart)));
  const auto now = Clock::now();
  if (now >= until) return 0.0;
  std::this_thread::sleep_until(until);
  return std::chrono::duration<double>(Clock::now() - now).count();
}

}  // namespace lb::frontend
