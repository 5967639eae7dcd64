/*
 * Ties the optional bot, the watch and the recording to one run. Start builds the session, and the
 * caller then brackets each engine step with BeforeStep, which lets the bot send input, and
 * AfterStep, which lets the watch judge the result. The watch alone decides when the run is over.
 */
#include "bot/BotSession.h"

#include "bot/PlayerBot.h"
#include "bot/PlaytestWatch.h"
#include "content/SchoolLayout.h"
#include "platform/core/AssetPaths.h"
#include "platform/core/Engine.h"

namespace bot {

std::unique_ptr<BotSession> BotSession::Start(lb::Engine& engine, const BotSessionOptions& options,
                                              std::string& error) {
  content::LayoutLoadResult layout =
      content::LoadSchoolLayoutFile(lb::AssetPaths::Resolve(content::kSchoolLayoutAsset));
  if (!layout.layout) {
    error = "the bot cannot read the school's layout: " + layout.error;
    return nullptr;
  }
  // The constructor is private, which rules out make_unique.
  std::unique_ptr<BotSession> session(new BotSession(engine, std::move(layout.layout)));
  if (options.play) {
    session->bot_ = std::make_unique<PlayerBot>(engine, *session->layout_, options.seed);
    if (!options.recordPath.empty()) {
      // Binary mode keeps line ends as plain '\n' on every platform; an older recording at that
      // path is overwritten.
      session->record_.open(options.recordPath, std::ios::binary | std::ios::trunc);
      if (!session->record_) {
        error = "cannot write the recording " + options.recordPath;
        return nullptr;
      }
      session->record_ << "# Last Bell player bot, seed " << options.seed << ": replay with --replay\n";
      session->bot_->RecordTo(&session->record_);
    }
  }
  // The reporter keeps a raw pointer, which stays valid when the unique_ptr moves to the caller;
  // the destructor removes the reporter.
  BotSession* self = session.get();
  engine.SetStateReporter("playtest", [self] { return self->watch_->Report(self->lastTime_); });
  return session;
}

BotSession::BotSession(lb::Engine& engine, std::shared_ptr<const content::SchoolLayout> layout)
    : engine_(engine), layout_(std::move(layout)), watch_(std::make_unique<PlaytestWatch>(engine)) {}

BotSession::~BotSession() {
  engine_.RemoveStateReporter("playtest");
  // record_ is declared after bot_ and so destroyed first; the bot must let go of the stream
  // before that.
  if (bot_) bot_->RecordTo(nullptr);
}

void BotSession::BeforeStep(double now) {
  if (bot_ && !watch_->over()) bot_->Tick(now);
}

void BotSession::AfterStep(double now, double frameSeconds, double stepMicros) {
  lastTime_ = now;
  // The bot pointer is null in a watch-only run.
  watch_->AfterStep(now, frameSeconds, stepMicros, bot_.get());
}

bool BotSession::over() const { return watch_->over(); }

}  // namespace bot
