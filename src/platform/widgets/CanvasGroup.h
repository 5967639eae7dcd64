#pragma once
// Fades and gates a whole widget subtree: the alphas of nested groups multiply; a group that is
// not interactable makes every Selectable below it non-interactable; a group with blocksRaycasts
// off lets the pointer pass through every graphic below it. `ignoreParentGroups` stops the
// walk up at this group.
#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"

namespace lb {

class CanvasGroup : public Component {
  LB_COMPONENT(CanvasGroup)

 public:
  static void Reflect(ComponentTypeBuilder<CanvasGroup>& b);

  float alpha = 1.0f;  // 0..1
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // The combined values for a widget on `object` (all groups of it and its ancestors that count).
  static float EffectiveAlpha(const GameObject& object);
  static bool EffectiveInteractable(const GameObject& object);
  static bool EffectiveBlocksRaycasts(const GameObject& object);
};

}  // namespace lb
