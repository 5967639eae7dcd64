#pragma once
// The widgets the renderer draws this frame: the enabled root canvases of active objects in
// drawing order and the enabled 3D text labels. BuildDrawList walks the canvases once and gives
// every visible graphic with its screen rectangle and faded alpha, in drawing order (back to
// front); the EventSystem hit-tests the same list from the front.
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Vector2.h"
#include "platform/widgets/Rect.h"

namespace lb {

class Engine;
class Canvas;
class GameObject;
class Graphic;
class TextMesh;

struct WidgetDrawItem {
  Graphic* graphic = nullptr;  // an Image, RawImage or Text (dynamic_cast to tell)
  const Canvas* canvas = nullptr;
  Rect rect;                   // screen pixels, origin bottom-left
  float alpha = 1.0f;          // the graphic's colour alpha times its canvas groups' alphas
  bool blocksRaycasts = true;  // false when a canvas group above lets the pointer through
};

class WidgetWorld : public EngineSystem {
 public:
  explicit WidgetWorld(Engine& engine);

  // Enabled root canvases, ascending sortingOrder (stable for equal order).
  const std::vector<Canvas*>& canvases();
  // Every registered canvas, nested ones included, in registration order.
  const std::vector<Canvas*>& allCanvases() const { return canvases_; }
  const std::vector<TextMesh*>& textMeshes() const { return textMeshes_; }

  // Fills `out` (cleared first; no allocation once it has capacity) for a screen of `screenSize`
  // pixels. Graphics of inactive objects and disabled graphics are always left out; graphics whose
  // combined alpha is 0 are listed only with `includeInvisible` (for hit tests, which ignore alpha).
  void BuildDrawList(const Vector2& screenSize, std::vector<WidgetDrawItem>& out, bool includeInvisible = false);
  // The current screen size from the Screen system.
  Vector2 screenSize() const;

  void Add(Canvas* c);
  void Remove(Canvas* c);
  void Add(TextMesh* t);
  void Remove(TextMesh* t);

 private:
  void Walk(GameObject& object, const Canvas& canvas, const Rect& parentRect, float scale, float groupAlpha,
            bool blocks, std::vector<WidgetDrawItem>& out, bool includeInvisible);

  Engine& engine_;
  std::vector<Canvas*> canvases_;
  std::vector<Canvas*> roots_;
  std::vector<TextMesh*> textMeshes_;
};

}  // namespace lb
