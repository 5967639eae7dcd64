#pragma once
// What an examinable object carries: whether it is a thing to turn in the hand or a paper to read,
// how far from the eye it is held (metres), the sound of picking it up, whether it can be taken
// from the close look, and its words: the name shown the first time it is looked at and a
// paper's text. `examineObjectName` and `paperReadText` are language keys; `englishName` and
// `englishText` are what they say in English (the key itself is shown when those are empty). On the examinable object,
// tagged "Examine" or "Paper".
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Vector3.h"

class ExamineItem : public lb::Component {
  LB_COMPONENT(ExamineItem)

 public:
  enum class Type { Object = 0, Paper = 1 };
  static void Reflect(lb::ComponentTypeBuilder<ExamineItem>& b);

  Type examineType = Type::Object;
  float examineDistance = 0.6f;  // metres from the camera
  std::string examineSound;      // clip name, optional
  bool isUsable = false;         // Use takes it from the close look
  std::string examineObjectName;
  std::string paperReadText;
  std::string englishName, englishText;
  int textSize = 22;            // the reading panel's font size, canvas units
  lb::Vector3 paperRotation{};  // Euler degrees relative to the camera
  bool isExamined = false;      // its name has been shown once

  // The shown name and text in the current language.
  std::string ShownName() const;
  std::string ShownText() const;
};
