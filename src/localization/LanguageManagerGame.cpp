/*
 * Applies the language in force to the scene once, in Start: it registers the dump reporter and
 * then, unless English is current, rewrites the room signs and sets the subtitle font. The
 * language must therefore be chosen through LanguageManager before Start runs.
 */
#include "localization/LanguageManagerGame.h"

#include "localization/LanguageManager.h"
#include "localization/LocalizedText.h"
#include "platform/core/Engine.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/TextMesh.h"

LanguageManagerGame* LanguageManagerGame::instance = nullptr;

void LanguageManagerGame::Reflect(lb::ComponentTypeBuilder<LanguageManagerGame>& b) {
  b.Field("hasDifferentLang", &LanguageManagerGame::hasDifferentLang);
  b.Field("currentLanguageIndex", &LanguageManagerGame::currentLanguageIndex);
}

void LanguageManagerGame::Start() {
  instance = this;
  // Registered ahead of the early return below, so the dump has its report in English too.
  engine().SetStateReporter(
      "language",
      [this] {
        lb::Json report = LocalizedText::Report(engine());
        report["roomSigns"] = relabelledSigns;
        return report;
      },
      this);
  const int language = LanguageManager::current();
  if (language <= 0) return;
  hasDifferentLang = true;
  // English is left out of this count, so Polish, 4 in LanguageManager, becomes 3.
  currentLanguageIndex = language - 1;
  for (lb::TextMesh* sign : engine().FindObjectsOfType<lb::TextMesh>(true)) {
    const std::string shown = LanguageManager::RoomSign(sign->text);
    if (shown == sign->text) continue;
    sign->text = shown;
    ++relabelledSigns;
  }
  const std::string font = LanguageManager::SubtitleFont();
  if (subText && !font.empty()) subText->font = font;
}

void LanguageManagerGame::OnDestroy() {
  // The dump's reporter is owned by this component and falls silent with it.
  if (instance == this) instance = nullptr;
}

std::optional<std::string> LanguageManagerGame::GetDialogueAtIndex(int index) const {
  return hasDifferentLang ? LanguageManager::Dialogue(index) : std::nullopt;
}
