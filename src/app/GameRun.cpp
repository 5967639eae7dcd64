/*
 * Carries a run from its options to its exit code, with the script's events as the state shared
 * between frames. FeedDueEvents moves nextEvent_ forward and leaves firstEventOfFrame_ at the
 * start of the batch, and AfterFrame goes through that same batch again for its console commands.
 * Failures to start print a message and give 2.
 */
#include "app/GameRun.h"

#include <cstdio>

#include "app/GameSetup.h"
#include "bot/BotSession.h"
#include "platform/core/Console.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"

namespace app {
namespace {

int Fail(const std::string& error) {
  std::fprintf(stderr, "lastbell: %s\n", error.c_str());
  return 2;
}

}  // namespace

GameRun::GameRun() = default;
GameRun::~GameRun() = default;

int GameRun::Open(const Options& options) {
  options_ = options;
  std::string error;
  // The script and trace are opened before the engine is built, so a bad path ends the run before
  // CreateGameEngine touches the data folder.
  if (!LoadScriptEvents(options_, events_, error)) return Fail(error);
  if (!options_.tracePath.empty() && !trace_.Open(options_.tracePath, options_.traceEvery, error)) return Fail(error);
  // The dump's error and warning counts are this run's own.
  lb::Log::ResetCounts();
  engine_ = CreateGameEngine(options_, error);
  if (!engine_) return Fail(error);
  return 0;
}

int GameRun::Start() {
  const std::string scene = StartScene(options_);
  if (!engine_->scenes().LoadSceneNow(scene)) return Fail("cannot load scene " + scene);
  if (options_.bot || !options_.replayPath.empty()) {
    std::string error;
    session_ = bot::BotSession::Start(*engine_, {options_.bot, options_.seed.value_or(1), options_.recordPath}, error);
    if (!session_) return Fail(error);
  }
  return 0;
}

void GameRun::FeedDueEvents(double runTime) {
  lb::Input& input = engine_->Get<lb::Input>();
  firstEventOfFrame_ = nextEvent_;
  // Stops at the first event not yet due, so events_ must be in time order. The small margin
  // absorbs rounding: a runTime of 0.9999999999 still feeds an event at 1.0.
  while (nextEvent_ < events_.size() && events_[nextEvent_].time <= runTime + 1e-9) {
    const lb::InputEvent& event = events_[nextEvent_++];
    if (event.kind == lb::InputEvent::Kind::Console) continue;
    input.Apply(event);
    ApplyScriptedPointer(event, *engine_);
  }
}

void GameRun::AfterFrame(double runTime) {
  lb::Console& console = engine_->Get<lb::Console>();
  for (size_t i = firstEventOfFrame_; i < nextEvent_; ++i)
    if (events_[i].kind == lb::InputEvent::Kind::Console) console.Execute(events_[i].name);
  // Empties the batch, so its commands cannot run twice.
  firstEventOfFrame_ = nextEvent_;
  trace_.AfterFrame(*engine_, runTime);
}

int GameRun::Finish(double runTime) {
  if (!trace_.Finish(*engine_, runTime)) {
    std::fprintf(stderr, "lastbell: cannot write trace file %s\n", options_.tracePath.c_str());
    return 3;
  }
  return FinishRun(options_, *engine_);
}

}  // namespace app
