#include "app/HeadlessRunner.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "app/GameSetup.h"
#include "app/TraceWriter.h"
#include "bot/BotSession.h"
#include "platform/core/Console.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "saves/LeaveAutosave.h"

namespace app {
namespace {

long long FrameBudget(const Options& o) {
  if (o.frames) return *o.frames;
  // Default run: ten seconds of game time; a bot game or its replay has twenty minutes to end.
  const double seconds = o.seconds.value_or(o.bot || !o.replayPath.empty() ? 1200.0 : 10.0);
  return static_cast<long long>(std::llround(seconds / o.frameTime));
}

}  // namespace

int RunHeadless(const Options& options) {
  std::vector<lb::InputEvent> events;
  std::string error;
  if (!LoadScriptEvents(options, events, error)) {
    std::fprintf(stderr, "lastbell: %s\n", error.c_str());
    return 2;
  }

  TraceWriter trace;
  if (!options.tracePath.empty() && !trace.Open(options.tracePath, options.traceEvery, error)) {
    std::fprintf(stderr, "lastbell: %s\n", error.c_str());
    return 2;
  }

  // The dump's error and warning counts are this run's own.
  lb::Log::ResetCounts();
  std::unique_ptr<lb::Engine> engine = CreateGameEngine(options, error);
  if (!engine) {
    std::fprintf(stderr, "lastbell: %s\n", error.c_str());
    return 2;
  }
  if (!engine->scenes().LoadSceneNow(StartScene(options))) {
    std::fprintf(stderr, "lastbell: cannot load scene %s\n", StartScene(options).c_str());
    return 2;
  }

  std::unique_ptr<bot::BotSession> session;
  if (options.bot || !options.replayPath.empty()) {
    session = bot::BotSession::Start(*engine, {options.bot, options.seed.value_or(1), options.recordPath}, error);
    if (!session) {
      std::fprintf(stderr, "lastbell: %s\n", error.c_str());
      return 2;
    }
  }

  engine->scenes().waitForPreparations = true;
  lb::Input& input = engine->Get<lb::Input>();
  lb::Console& console = engine->Get<lb::Console>();
  const long long frames = FrameBudget(options);
  const float frameTime = static_cast<float>(options.frameTime);
  size_t nextEvent = 0;
  long long f = 0;
  for (; f < frames && !engine->quitRequested() && !(session && session->over()); ++f) {
    // Script times are run time, which goes on while the game is paused.
    const double now = static_cast<double>(f) * options.frameTime;
    const size_t firstEvent = nextEvent;
    while (nextEvent < events.size() && events[nextEvent].time <= now + 1e-9) {
      const lb::InputEvent& event = events[nextEvent++];
      if (event.kind == lb::InputEvent::Kind::Console) continue;
      input.Apply(event);
      ApplyScriptedPointer(event, *engine);
    }
    if (session) session->BeforeStep(now);
    const auto stepStart = std::chrono::steady_clock::now();
    engine->Step(frameTime);
    if (session) {
      const double micros =
          std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - stepStart).count();
      session->AfterStep(static_cast<double>(f + 1) * options.frameTime, options.frameTime, micros);
    }
    // Commands run once the frame has stepped, so a command at time 0 finds the scene started.
    for (size_t i = firstEvent; i < nextEvent; ++i)
      if (events[i].kind == lb::InputEvent::Kind::Console) console.Execute(events[i].name);
    trace.AfterFrame(*engine, static_cast<double>(f + 1) * options.frameTime);
  }

  saves::FinishPendingSaves();
  if (!trace.Finish(*engine, static_cast<double>(f) * options.frameTime)) {
    std::fprintf(stderr, "lastbell: cannot write trace file %s\n", options.tracePath.c_str());
    return 3;
  }
  return FinishRun(options, *engine);
}

}  // namespace app
