/*
 * Add puts an empty label on the screen and attaches the component to it; Update then fills that
 * label through Format once and returns early on later frames.
 */
#include "game/RunSummaryLine.h"

#include "game/Drevn_GameManager.h"
#include "game/GameChoice.h"
#include "platform/core/Engine.h"
#include "platform/widgets/Text.h"
#include "uikit/ScreenKit.h"

void RunSummaryLine::Update() {
  const Drevn_GameManager* manager = Drevn_GameManager::Current();
  // Laid out once, when its screen first shows: the play time at the death or the escape.
  if (!text || shownSeconds_ >= 0) return;
  // With no manager the time is taken as 0, which also replaces the -1 marker, so a manager that
  // turns up later does not change the line.
  const int seconds = manager ? manager->seconds : 0;
  shownSeconds_ = seconds;
  const GameChoice& choice = engine().Get<GameChoice>();
  text->text = Format(difficulty::ModeName(choice.mode), choice.seed, seconds);
}

// mode must not be null, because a std::string is built from it.
std::string RunSummaryLine::Format(const char* mode, unsigned seed, int seconds) {
  return std::string(mode) + " \u00b7 seed " + std::to_string(seed) + " \u00b7 " +
         Drevn_GameManager::FormatPlayTime(seconds);
}

RunSummaryLine* RunSummaryLine::Add(lb::Engine& engine, lb::GameObject& screen, const lb::Vector2& position) {
  lb::Text* label =
      screenkit::MakeLabel(engine, "RunSummary", screen, {0.5f, 0.5f}, position, {1000.0f, 36.0f}, "", 24);
  label->color = lb::Color(0.8f, 0.75f, 0.7f, 1.0f);
  auto* line = label->gameObject().AddComponent<RunSummaryLine>();
  line->text = label;
  return line;
}
