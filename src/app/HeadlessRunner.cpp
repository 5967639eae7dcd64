#include "app/HeadlessRunner.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/GameRun.h"
#include "bot/BotSession.h"
#include "platform/audio/SpeechClipBank.h"
#include "platform/core/SceneManager.h"
#include "saves/LeaveAutosave.h"

namespace app {
namespace {

long long FrameBudget(const Options& o) {
  if (o.frames) return *o.frames;
  // Default run: ten seconds of game time; a bot game or its replay has twenty minutes to end.
  const double seconds = o.seconds.value_or(o.bot || !o.replayPath.empty() ? 1200.0 : 10.0);
  // Rounded because the quotient can fall just short: 0.3 s at 0.1 s a frame divides to
  // 2.9999999999999996, which truncation would turn into 2 frames instead of 3.
  return static_cast<long long>(std::llround(seconds / o.frameTime));
}

}  // namespace

void MarkPhase(const char* name) {
  static const bool wanted = std::getenv("LASTBELL_START_PHASES") != nullptr;
  if (!wanted) return;
  const auto ns =
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
  std::fprintf(stderr, "phase %s %lld\n", name, static_cast<long long>(ns));
}

int RunHeadless(const Options& options, RunEnd end) {
  auto owned = std::make_unique<GameRun>();
  GameRun& run = *owned;
  if (const int status = run.Open(options)) return status;
  MarkPhase("engine");
  if (const int status = run.Start()) return status;
  MarkPhase("scene");
  lb::Engine& engine = run.engine();
  bot::BotSession* session = run.session();
  // A headless run steps no faster than a scene's preparation: loads do not depend on timing.
  engine.scenes().waitForPreparations = true;

  const long long frames = FrameBudget(options);
  const float frameTime = static_cast<float>(options.frameTime);
  long long f = 0;
  for (; f < frames && !engine.quitRequested() && !(session && session->over()); ++f) {
    const double now = static_cast<double>(f) * options.frameTime;
    run.FeedDueEvents(now);
    if (session) session->BeforeStep(now);
    const auto stepStart = std::chrono::steady_clock::now();
    engine.Step(frameTime);
    if (session) {
      const double micros =
          std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - stepStart).count();
      session->AfterStep(static_cast<double>(f + 1) * options.frameTime, options.frameTime, micros);
    }
    run.AfterFrame(static_cast<double>(f + 1) * options.frameTime);
  }
  MarkPhase("frames");
  saves::FinishPendingSaves();
  const int status = run.Finish(static_cast<double>(f) * options.frameTime);
  MarkPhase("files");
  if (end == RunEnd::LeftToProcessExit) {
    // The speech worker may be storing a line in the cache: it finishes that one and stops.
    engine.Get<lb::SpeechClipBank>().StopWorker();
    static_cast<void>(owned.release());
  }
  return status;
}

}  // namespace app
