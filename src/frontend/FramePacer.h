#pragma once
// Keeps a waiting game from burning a core: while the player sits in a menu or the game is paused,
// frames are spaced out and the rest of each frame is slept away; in play the loop runs as fast as
// v-sync allows. A waiting screen still answers at once: for a second after any key, click, touch
// or mouse move it draws `activeFramesPerSecond`; left alone it drops to `restFramesPerSecond`
// (enough for a flickering bulb, and a phone's battery lasts), and a paused game, whose whole
// school is drawn behind the menu, to `pausedRestFramesPerSecond`.
#include <chrono>

namespace lb::frontend {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  double activeFramesPerSecond = 30.0;
  double restFramesPerSecond = 4.0;
  double pausedRestFramesPerSecond = 3.0;
  double activeSeconds = 1.0;  // after the last input

  enum class Wait { None, Menu, Paused };

  // Call at the end of a frame begun at `frameStart`. `wait`: what the player waits in (none in
  // play); `input`: the player touched a device this frame. Sleeps out the frame when waiting and
  // returns the seconds slept.
  double EndFrame(Clock::time_point frameStart, Wait wait, bool input);

  // The frame length it paces a waiting screen to now.
  double waitingFrameSeconds(Clock::time_point now, Wait wait = Wait::Menu) const;

 private:
  Clock::time_point lastInput_{};
};

}  // namespace lb::frontend
