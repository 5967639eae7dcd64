/*
 * Lists the label's fields with the component type builder and keeps the label in the engine's
 * WidgetWorld from OnEnable until OnDisable.
 */
#include "platform/widgets/TextMesh.h"

#include "platform/core/Engine.h"
#include "platform/widgets/WidgetWorld.h"

namespace lb {

void TextMesh::Reflect(ComponentTypeBuilder<TextMesh>& b) {
  b.Field("text", &TextMesh::text);
  b.Field("color", &TextMesh::color);
  b.Field("fontSize", &TextMesh::fontSize);
  b.Field("characterSize", &TextMesh::characterSize);
  b.Field("font", &TextMesh::font);
  b.Field("anchor", &TextMesh::anchor);
  b.Field("alignment", &TextMesh::alignment);
  b.Field("fontStyle", &TextMesh::fontStyle);
  b.Field("lineSpacing", &TextMesh::lineSpacing);
}

void TextMesh::OnEnable() { engine().Get<WidgetWorld>().Add(this); }

void TextMesh::OnDisable() {
  // TryGet allows for an engine that has no WidgetWorld, where there is nothing to leave.
  if (auto* world = engine().TryGet<WidgetWorld>()) world->Remove(this);
}

}  // namespace lb
