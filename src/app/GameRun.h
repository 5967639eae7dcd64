#pragma once
// One run of the game from its start to its end, as the headless and the windowed runner both
// hold it: the --script events, the --trace file, the engine and, for --bot or --replay, the bot's
// session. The runners differ only in their loop (fixed frames without a window; devices, drawing
// and real time with one); what happens around each step is here, so both play a script, a
// recording and the console commands on the same frames.
//
// Order: Open, then (the windowed runner opens its window here) Start, then per frame
// FeedDueEvents, the engine's step, AfterFrame; Finish at the end. Nothing is allocated per frame.
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/TraceWriter.h"
#include "platform/core/Engine.h"
#include "platform/input/InputScript.h"

namespace bot {
class BotSession;
}  // namespace bot

namespace app {

class GameRun {
 public:
  GameRun();
  ~GameRun();
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  // Reads the script, opens the trace and puts the engine together (CreateGameEngine), with this
  // run's own error and warning counts. Returns 0, or the exit code of a run that cannot start
  // (2, said on stderr).
  int Open(const Options& options);
  // Loads the start scene, then starts the bot's session for --bot or --replay. 0, or 2 (said on
  // stderr). Call after Open succeeded.
  int Start();
  // Feeds the script's events due by `runTime` (seconds of run time, which goes on while the game
  // is paused) to the input layer and the widgets; the console commands among them wait for
  // AfterFrame.
  void FeedDueEvents(double runTime);
  // After the frame has stepped: runs the console commands fed with this frame's events (so a
  // command at time 0 finds the scene started), then writes the trace line due at `runTime`.
  void AfterFrame(double runTime);
  // Ends the run at `runTime`: the trace's last line, then FinishRun (preferences, config writes,
  // the dump). Returns the run's exit code: 0, or 3 (said on stderr) when a file cannot be written.
  int Finish(double runTime);

  lb::Engine& engine() { return *engine_; }
  // The bot's or the replay's session; null in a run played by a person or a script.
  bot::BotSession* session() { return session_.get(); }
  // True when --script gave events.
  bool scripted() const { return !events_.empty(); }
  const Options& options() const { return options_; }

 private:
  Options options_;
  std::vector<lb::InputEvent> events_;
  size_t nextEvent_ = 0;
  size_t firstEventOfFrame_ = 0;
  TraceWriter trace_;
  std::unique_ptr<lb::Engine> engine_;
  // Declared after the engine, so it goes first: it takes its report back from the engine as it ends.
  std::unique_ptr<bot::BotSession> session_;
};

}  // namespace app
