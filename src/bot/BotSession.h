#pragma once
// A run of the game played by the player bot, or the replay of one: the runners call it around
// each engine step. With a bot it decides each frame's input (recorded to a file when asked);
// either way a PlaytestWatch follows the game, the run ends once the player escaped or died, and
// the dump gains a "playtest" member with the watch's report.
#include <fstream>
#include <memory>
#include <string>

namespace lb {
class Engine;
}
namespace content {
struct SchoolLayout;
}

namespace bot {

class PlayerBot;
class PlaytestWatch;

struct BotSessionOptions {
  bool play = true;        // false: only watch (the input comes from a replayed recording)
  unsigned seed = 1;       // the bot's own stream; the game's comes from --seed
  std::string recordPath;  // the bot's input as a --script file; empty: not kept
};

class BotSession {
 public:
  // Null with `error` set when the layout cannot be read or the recording cannot be written.
  static std::unique_ptr<BotSession> Start(lb::Engine& engine, const BotSessionOptions& options, std::string& error);
  ~BotSession();

  // Before the engine steps the frame that starts at run time `now`.
  void BeforeStep(double now);
  // After that step; `frameSeconds` is its length, `stepMicros` what it cost.
  void AfterStep(double now, double frameSeconds, double stepMicros);
  // The player escaped or died: the run is over.
  bool over() const;
  const PlayerBot* player() const { return bot_.get(); }

 private:
  BotSession(lb::Engine& engine, std::shared_ptr<const content::SchoolLayout> layout);

  lb::Engine& engine_;
  std::shared_ptr<const content::SchoolLayout> layout_;
  std::unique_ptr<PlayerBot> bot_;
  std::unique_ptr<PlaytestWatch> watch_;
  std::ofstream record_;
  double lastTime_ = 0.0;
};

}  // namespace bot
