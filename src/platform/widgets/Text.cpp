/*
 * Lists the text's fields with the component type builder; color and raycastTarget name their type
 * explicitly because they are members of the base class Graphic.
 */
#include "platform/widgets/Text.h"

namespace lb {

void Text::Reflect(ComponentTypeBuilder<Text>& b) {
  b.Field("text", &Text::text);
  b.Field<Color>("color", &Text::color);
  b.Field("fontSize", &Text::fontSize);
  b.Field("font", &Text::font);
  b.Field("fontStyle", &Text::fontStyle);
  b.Field("alignment", &Text::alignment);
  b.Field("lineSpacing", &Text::lineSpacing);
  b.Field("richText", &Text::richText);
  b.Field<bool>("raycastTarget", &Text::raycastTarget);
  b.Field("wrap", &Text::wrap);
}

}  // namespace lb
