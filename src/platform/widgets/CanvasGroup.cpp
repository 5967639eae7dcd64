/*
 * Combines the group settings that apply to a widget into one value per setting. Each query walks
 * from the widget's object up through its parents with ForEachGroup and folds in what it meets. No
 * result is stored, so a changed field counts from the next query on.
 */
#include "platform/widgets/CanvasGroup.h"

#include "platform/core/GameObject.h"

namespace lb {

void CanvasGroup::Reflect(ComponentTypeBuilder<CanvasGroup>& b) {
  b.Field("alpha", &CanvasGroup::alpha);
  b.Field("interactable", &CanvasGroup::interactable);
  b.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
  b.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

namespace {
// Calls `visit` for every enabled group that counts for `object`, nearest first.
template <class F>
void ForEachGroup(const GameObject& object, F&& visit) {
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    bool stop = false;
    for (const auto& c : t->gameObject().components()) {
      if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->enabled()) {
        visit(*g);
        // Only noted here, so the other groups on the same object still count before the walk
        // ends.
        stop = stop || g->ignoreParentGroups;
      }
    }
    if (stop) return;
  }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
  float a = 1.0f;
  // Clamped per group, so alphas of 2 and 0.5 give 1 * 0.5 = 0.5.
  ForEachGroup(object, [&](const CanvasGroup& g) { a *= Mathf::Clamp01(g.alpha); });
  return a;
}

bool CanvasGroup::EffectiveInteractable(const GameObject& object) {
  bool on = true;
  ForEachGroup(object, [&](const CanvasGroup& g) { on = on && g.interactable; });
  return on;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const GameObject& object) {
  bool on = true;
  ForEachGroup(object, [&](const CanvasGroup& g) { on = on && g.blocksRaycasts; });
  return on;
}

}  // namespace lb
