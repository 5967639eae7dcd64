/*
 * Exposes the item's settings by name and turns its language keys into displayed words on request,
 * so a language change needs no update here.
 */
#include "world/ExamineItem.h"

#include "localization/LanguageManager.h"

void ExamineItem::Reflect(lb::ComponentTypeBuilder<ExamineItem>& b) {
  b.Field("examineDistance", &ExamineItem::examineDistance);
  b.Field("examineSound", &ExamineItem::examineSound);
  b.Field("isUsable", &ExamineItem::isUsable);
  b.Field("examineObjectName", &ExamineItem::examineObjectName);
  b.Field("paperReadText", &ExamineItem::paperReadText);
  b.Field("textSize", &ExamineItem::textSize);
  b.Field("paperRotation", &ExamineItem::paperRotation);
  b.Field("isExamined", &ExamineItem::isExamined);
}

std::string ExamineItem::ShownName() const { return LanguageManager::Text(examineObjectName, examineObjectName); }

std::string ExamineItem::ShownText() const {
  // The second argument is the English text, or the key itself when that is empty.
  return LanguageManager::Text(paperReadText, englishText.empty() ? paperReadText : englishText);
}
