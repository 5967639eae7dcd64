#pragma once
// A text drawn in the widget's rectangle. `fontSize` is in canvas units; `font` names a font the
// renderer knows ("DejaVuSans", "DejaVuSans-Bold", "DejaVuSansMono"; unknown names fall back to
// "DejaVuSans"). With `richText`, <b>, <i>, <color=...> and <size=...> tags are interpreted by
// the renderer; the text itself is stored as given.
#include <string>

#include "platform/core/ComponentType.h"
#include "platform/widgets/Graphic.h"
#include "platform/widgets/TextAnchor.h"

namespace lb {

class Text : public Graphic {
  LB_COMPONENT(Text)

 public:
  static void Reflect(ComponentTypeBuilder<Text>& b);
  Text() { raycastTarget = false; }

  std::string text;
  int fontSize = 14;
  std::string font = "DejaVuSans";
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1.0f;
  bool richText = true;
  bool wrap = true;  // wrap at the rectangle's width, else overflow
};

}  // namespace lb
