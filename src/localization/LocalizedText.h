#pragma once
// A label in the player's language: remembers its key and its English text, and shows the current
// language's text for that key (LanguageManager). Screens are built after the language is chosen,
// so Localize at build time is usually all a label needs; Relabel redoes it after a change.
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/storage/Json.h"

namespace lb {
class Engine;
class Text;
}  // namespace lb

class LocalizedText : public lb::Component {
  LB_COMPONENT(LocalizedText)

 public:
  static void Reflect(lb::ComponentTypeBuilder<LocalizedText>& b);

  std::string key;
  std::string english;
  lb::Ref<lb::Text> label;

  void Relabel();
  // Every localized label of the scene, key -> the text it shows now, and the language in force:
  // the dump's "language" member.
  static lb::Json Report(const lb::Engine& engine);
  // Relabels every localized label of the scene.
  static void RelabelAll(lb::Engine& engine);
};

// Takes `text`'s current text as the English of `key`, shows the current language's text and
// returns `text` (null stays null).
lb::Text* Localize(lb::Text* text, std::string_view key);
