#include "bot/AttractMode.h"

#include "bot/BotSession.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"

namespace bot {

AttractMode::AttractMode(lb::Engine& engine, std::string menuScene, std::string playScene, unsigned seed)
    : engine_(engine), menuScene_(std::move(menuScene)), playScene_(std::move(playScene)), seed_(seed) {}

AttractMode::~AttractMode() = default;

bool AttractMode::BeforeStep(double now, bool someoneThere) {
  if (session_) {
    if (someoneThere || session_->over()) {
      End(now);
      return true;  // the touch that ended it is not also a press in the menu
    }
    session_->BeforeStep(now - started_);
    return true;
  }
  // Idle only counts in the menu: once a game is started the player may well stand still.
  if (someoneThere || engine_.scenes().activeSceneName() != menuScene_) {
    idleSince_ = now;
    return false;
  }
  if (now - idleSince_ >= kIdleSeconds) Begin(now);
  return session_ != nullptr;
}

void AttractMode::AfterStep(double now, double frameSeconds) {
  if (session_) session_->AfterStep(now - started_, frameSeconds, 0.0);
}

void AttractMode::Begin(double now) {
  if (!engine_.scenes().LoadSceneNow(playScene_)) {
    lb::Log::Error("Attract mode: cannot load " + playScene_);
    idleSince_ = now;
    return;
  }
  std::string error;
  session_ = BotSession::Start(engine_, {true, seed_ + static_cast<unsigned>(showings_), {}}, error);
  if (!session_) {
    lb::Log::Error("Attract mode: " + error);
    engine_.scenes().LoadSceneNow(menuScene_);
    idleSince_ = now;
    return;
  }
  ++showings_;
  started_ = now;
}

void AttractMode::End(double now) {
  session_.reset();
  engine_.scenes().LoadSceneNow(menuScene_);
  idleSince_ = now;
}

}  // namespace bot
