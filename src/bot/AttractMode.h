#pragma once
// The main menu's attract mode: after a minute with no one at the controls the school loads and
// the player bot plays it; the first key, click, touch or stick move (or the game's end) brings
// the menu back and starts the idle wait again. Each showing plays the next seed, so the window
// does not repeat itself.
#include <memory>
#include <string>

namespace lb {
class Engine;
}

namespace bot {

class BotSession;

class AttractMode {
 public:
  static constexpr double kIdleSeconds = 60.0;

  AttractMode(lb::Engine& engine, std::string menuScene, std::string playScene, unsigned seed);
  ~AttractMode();

  // Once per frame before the engine steps. `now`: run seconds; `someoneThere`: a device sent
  // input this frame. Returns true while the bot plays (the frame's device input is then the
  // attract mode's, not the game's).
  bool BeforeStep(double now, bool someoneThere);
  void AfterStep(double now, double frameSeconds);
  bool playing() const { return session_ != nullptr; }
  int showings() const { return showings_; }

 private:
  void Begin(double now);
  void End(double now);

  lb::Engine& engine_;
  std::string menuScene_, playScene_;
  unsigned seed_;
  double idleSince_ = 0.0;
  double started_ = 0.0;
  int showings_ = 0;
  std::unique_ptr<BotSession> session_;
};

}  // namespace bot
