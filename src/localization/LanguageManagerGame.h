#pragma once
// The play scene's language: its screens (tutorial, pause, death and completion screens) are built
// in the stored language through Localize; at start-up this relabels the room signs (3D text
// labels whose English text the table's "roomSigns" names), gives the subtitle line the
// language's font, and answers her voice-line subtitles by index. Reports the language and every
// localized label as the dump's "language" member.
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace lb {
class Text;
}

class LanguageManagerGame : public lb::Component {
  LB_COMPONENT(LanguageManagerGame)

 public:
  static void Reflect(lb::ComponentTypeBuilder<LanguageManagerGame>& b);

  // The scene's instance, set at start-up; null when there is none.
  static LanguageManagerGame* instance;

  lb::Ref<lb::Text> subText;  // the subtitle line (optional)
  bool hasDifferentLang = false;
  int currentLanguageIndex = -1;  // index among the translated languages; -1 for English
  int relabelledSigns = 0;

  // Her voice-line subtitle `index` in this language; nothing in English or for an unknown index.
  std::optional<std::string> GetDialogueAtIndex(int index) const;

  void Start() override;
  void OnDestroy() override;
};
