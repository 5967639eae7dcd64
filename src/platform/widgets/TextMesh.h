#pragma once
// A text label drawn in the world at its object's transform (facing the object's -z, i.e. towards a
// camera looking along +z at it). `characterSize` is metres per font unit: a line of text is about
// fontSize × characterSize × 0.1 metres tall.
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/widgets/TextAnchor.h"

namespace lb {

class TextMesh : public Component {
  LB_COMPONENT(TextMesh)

 public:
  static void Reflect(ComponentTypeBuilder<TextMesh>& b);

  std::string text;
  Color color = Color::white();
  int fontSize = 32;
  float characterSize = 0.1f;
  std::string font = "DejaVuSans";
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor anchor = TextAnchor::MiddleCenter;
  TextAnchor alignment = TextAnchor::MiddleCenter;  // only the left/centre/right part is used
  float lineSpacing = 1.0f;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace lb
