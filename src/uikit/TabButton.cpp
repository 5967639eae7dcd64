/*
 * Recolours an image and a text as the pointer acts on the tab, with holdColor as the gate: while
 * it is set, enter, exit and down paint nothing. A click sets it and sends Unhold to the rest of
 * the group, which opens their gates again. Awake looks up both widgets and paints the starting
 * state; Paint skips whichever of them is missing.
 */
#include "uikit/TabButton.h"

#include "interfaces/UiMessages.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"

void TabButton::Reflect(lb::ComponentTypeBuilder<TabButton>& b) {
  b.Field("holdColor", &TabButton::holdColor);
  b.Field("NormalColor", &TabButton::NormalColor);
  b.Field("HoverColor", &TabButton::HoverColor);
  b.Field("PressedColor", &TabButton::PressedColor);
  b.Field("HoldColor", &TabButton::HoldColor);
  b.Field("TextNormalColor", &TabButton::TextNormalColor);
  b.Field("TextHoverColor", &TabButton::TextHoverColor);
  b.Field("TextPressedColor", &TabButton::TextPressedColor);
  b.Field("TextHoldColor", &TabButton::TextHoldColor);
  b.Message(ui_msg::Unhold, &TabButton::Unhold);
}

void TabButton::Awake() {
  btnImg = gameObject().GetComponent<lb::Image>();
  // The search starts at the children, so a text on this object itself is not picked; the first
  // child that yields one wins.
  for (lb::Transform* child : transform().children()) {
    if (lb::Text* text = child->gameObject().GetComponentInChildren<lb::Text>(true)) {
      btnTxt = text;
      break;
    }
  }
  if (holdColor)
    Paint(HoldColor, TextHoldColor);
  else
    Paint(NormalColor, TextNormalColor);
}

void TabButton::Paint(const lb::Color& image, const lb::Color& text) {
  if (btnImg) btnImg->color = image;
  if (btnTxt) btnTxt->color = text;
}

void TabButton::OnPointerEnter(lb::PointerEventData&) {
  if (!holdColor) Paint(HoverColor, TextHoverColor);
}

void TabButton::OnPointerExit(lb::PointerEventData&) {
  if (!holdColor) Paint(NormalColor, TextNormalColor);
}

void TabButton::OnPointerDown(lb::PointerEventData&) {
  if (!holdColor) Paint(PressedColor, TextPressedColor);
}

void TabButton::OnPointerClick(lb::PointerEventData&) {
  // A held tab stays as it is and leaves the others alone.
  if (holdColor) return;
  holdColor = true;
  for (auto& other : tabButtons) {
    // The list may hold this button too. Calling Unhold on it would clear the flag just set, and
    // the next pointer event would repaint a selected tab.
    if (other && other.get() != this) other->Unhold();
  }
  Paint(HoldColor, TextHoldColor);
}

void TabButton::Unhold() {
  holdColor = false;
  Paint(NormalColor, TextNormalColor);
}
