/*
 * Ties a text widget to a language key. Localize adds the component, keeps the widget's text as
 * the English fallback and relabels at once; because that English is stored apart from the label,
 * Relabel can run again after each change of language.
 */
#include "localization/LocalizedText.h"

#include "localization/LanguageManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/widgets/Text.h"

void LocalizedText::Reflect(lb::ComponentTypeBuilder<LocalizedText>& b) {
  b.Field("key", &LocalizedText::key);
  b.Field("english", &LocalizedText::english);
}

void LocalizedText::Relabel() {
  if (label) label->text = LanguageManager::Text(key, english);
}

lb::Json LocalizedText::Report(const lb::Engine& engine) {
  lb::Json labels = lb::Json::object();
  for (const LocalizedText* t : engine.FindObjectsOfType<LocalizedText>(true)) {
    // Labels that share a key share one entry, and the last one visited gives its text.
    if (t->label) labels[t->key] = t->label->text;
  }
  const int index = LanguageManager::current();
  return lb::Json{{"index", index},
                  {"code", std::string(LanguageManager::Code(index))},
                  {"name", std::string(LanguageManager::NativeName(index))},
                  {"labels", std::move(labels)}};
}

void LocalizedText::RelabelAll(lb::Engine& engine) {
  for (LocalizedText* t : engine.FindObjectsOfType<LocalizedText>(true)) t->Relabel();
}

lb::Text* Localize(lb::Text* text, std::string_view key) {
  if (!text) return nullptr;
  auto* localized = text->gameObject().AddComponent<LocalizedText>();
  localized->key = std::string(key);
  // Must be copied before Relabel, which overwrites the widget's text.
  localized->english = text->text;
  localized->label = text;
  localized->Relabel();
  return text;
}
