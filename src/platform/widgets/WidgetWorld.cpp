/*
 * Keeps registries of canvases and text labels and flattens the canvas trees into one list of draw
 * items. BuildDrawList takes the sorted root canvases, then Walk goes down each tree parent first,
 * handing rectangle, group alpha and raycast blocking on to the children. The registries hold
 * plain pointers, so a widget has to be removed before it is destroyed.
 */
#include "platform/widgets/WidgetWorld.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Graphic.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/TextMesh.h"

namespace lb {

WidgetWorld::WidgetWorld(Engine& engine) : engine_(engine) {
  canvases_.reserve(32);
  roots_.reserve(32);
  textMeshes_.reserve(64);
}

Vector2 WidgetWorld::screenSize() const {
  const Screen& screen = engine_.Get<Screen>();
  return {static_cast<float>(screen.width()), static_cast<float>(screen.height())};
}

const std::vector<Canvas*>& WidgetWorld::canvases() {
  // Rebuilt on every call in a reused member, so a reference from an earlier call shows the new
  // contents.
  roots_.clear();
  for (Canvas* c : canvases_) {
    if (c->isRootCanvas()) roots_.push_back(c);
  }
  // Insertion sort keeps equal orders in registration order and does not allocate.
  for (std::size_t i = 1; i < roots_.size(); ++i) {
    Canvas* c = roots_[i];
    std::size_t j = i;
    while (j > 0 && roots_[j - 1]->sortingOrder > c->sortingOrder) {
      roots_[j] = roots_[j - 1];
      --j;
    }
    roots_[j] = c;
  }
  return roots_;
}

void WidgetWorld::BuildDrawList(const Vector2& size, std::vector<WidgetDrawItem>& out, bool includeInvisible) {
  out.clear();
  for (Canvas* canvas : canvases()) {
    const float scale = canvas->ScaleFor(size);
    // Layout happens in canvas units: at scale 2 a 1920 by 1080 screen is 960 by 540 units, and
    // Walk multiplies by 2 again as it writes an item.
    const Rect canvasRect{0, 0, size.x / scale, size.y / scale};
    Walk(canvas->gameObject(), *canvas, canvasRect, scale, 1.0f, true, out, includeInvisible);
  }
}

void WidgetWorld::Walk(GameObject& object, const Canvas& canvas, const Rect& parentRect, float scale, float groupAlpha,
                       bool blocks, std::vector<WidgetDrawItem>& out, bool includeInvisible) {
  if (!object.activeInHierarchy()) return;
  Rect rect = parentRect;
  // The canvas's own object fills the whole canvas rectangle, whatever its RectTransform says.
  if (&object != &canvas.gameObject()) {
    if (const RectTransform* rt = object.GetComponent<RectTransform>()) rect = rt->ComputeRect(parentRect);
  }
  // Groups get a loop of their own before the graphics, so a group fades the graphics on its own
  // object wherever it stands in the component list. Both values are by-value parameters, so
  // changes reach the children but not the siblings.
  for (const auto& c : object.components()) {
    if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->enabled()) {
      if (g->ignoreParentGroups) {
        groupAlpha = 1.0f;
        blocks = true;
      }
      // Alphas multiply down the tree: two groups of 0.5 and a colour alpha of 0.8 give 0.2.
      groupAlpha *= Mathf::Clamp01(g->alpha);
      blocks = blocks && g->blocksRaycasts;
    }
  }
  for (const auto& c : object.components()) {
    auto* graphic = dynamic_cast<Graphic*>(c.get());
    if (!graphic || !graphic->enabled()) continue;
    const float alpha = graphic->color.a * groupAlpha;
    // Only this graphic is left out; the children are still walked.
    if (!includeInvisible && alpha <= 0.0f) continue;
    out.push_back(
        {graphic, &canvas, {rect.x * scale, rect.y * scale, rect.width * scale, rect.height * scale}, alpha, blocks});
  }
  for (Transform* child : object.transform().children()) {
    Walk(child->gameObject(), canvas, rect, scale, groupAlpha, blocks, out, includeInvisible);
  }
}

void WidgetWorld::Add(Canvas* c) {
  // Adding twice keeps one entry; otherwise a root canvas would be drawn twice.
  if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
}
void WidgetWorld::Remove(Canvas* c) { std::erase(canvases_, c); }
void WidgetWorld::Add(TextMesh* t) {
  if (std::find(textMeshes_.begin(), textMeshes_.end(), t) == textMeshes_.end()) textMeshes_.push_back(t);
}
void WidgetWorld::Remove(TextMesh* t) { std::erase(textMeshes_, t); }

}  // namespace lb
