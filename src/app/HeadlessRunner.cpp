#include "app/HeadlessRunner.h"

#include <chrono>
#include <cmath>

#include "app/GameRun.h"
#include "bot/BotSession.h"
#include "platform/core/SceneManager.h"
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
  GameRun run;
  if (const int status = run.Open(options)) return status;
  if (const int status = run.Start()) return status;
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
  saves::FinishPendingSaves();
  return run.Finish(static_cast<double>(f) * options.frameTime);
}

}  // namespace app
