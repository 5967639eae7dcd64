#pragma once
// Base of the interactive widgets (Button, Slider, Toggle, Dropdown): an interactable switch and the
// hover / press state the renderer tints `targetGraphic` by. A selectable is interactable when its
// own switch is on and every canvas group above it allows interaction.
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Object.h"
#include "platform/widgets/EventHandlers.h"

namespace lb {

class Graphic;

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;  // the graphic tinted by state; may be empty
  Color normalColor = Color::white();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  bool IsInteractable() const;
  SelectionState currentState() const;
  // The tint for the current state.
  Color CurrentTint() const;
  bool isPointerInside() const { return pointerInside_; }
  bool isPointerDown() const { return pointerDown_; }

  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;

 protected:
  // Registers the members every selectable shares; each widget's Reflect calls it first.
  template <class T>
  static void ReflectSelectable(ComponentTypeBuilder<T>& b) {
    b.template Field<bool>("interactable", &T::interactable)
        .template Field<Ref<Graphic>>("targetGraphic", &T::targetGraphic)
        .template Field<Color>("normalColor", &T::normalColor)
        .template Field<Color>("highlightedColor", &T::highlightedColor)
        .template Field<Color>("pressedColor", &T::pressedColor)
        .template Field<Color>("selectedColor", &T::selectedColor)
        .template Field<Color>("disabledColor", &T::disabledColor);
  }

  bool pointerInside_ = false;
  bool pointerDown_ = false;
};

}  // namespace lb
