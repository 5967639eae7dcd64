#pragma once
// The root of a widget tree drawn over the screen. Root canvases are drawn in ascending
// `sortingOrder` (later ones on top); inside a canvas the widgets are drawn in hierarchy order,
// parents before children, earlier siblings first. A Canvas below another canvas is an ordinary
// container of its parent's tree.
//
// Scaling: with a reference resolution (both > 0) one canvas unit is scaled so that the reference
// size fits the screen, blending width and height by `matchWidthOrHeight` (0 width, 1 height,
// logarithmic as displays expect); otherwise one canvas unit is one pixel times `scaleFactor`.
#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Vector2.h"

namespace lb {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

class Canvas : public Component {
  LB_COMPONENT(Canvas)

 public:
  static void Reflect(ComponentTypeBuilder<Canvas>& b);

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;
  Vector2 referenceResolution{0.0f, 0.0f};
  float matchWidthOrHeight = 0.5f;
  float scaleFactor = 1.0f;  // used without a reference resolution

  // Screen pixels per canvas unit for a screen of `screenSize` pixels.
  float ScaleFor(const Vector2& screenSize) const;
  // True when no ancestor carries an enabled Canvas.
  bool isRootCanvas() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace lb
