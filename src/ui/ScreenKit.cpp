/*
 * Builds interface pieces in code, from bare rectangles up to complete controls. The small
 * builders create an object with its RectTransform or add one graphic to it, and the larger ones
 * are put together from those, so a change to a small one reaches every control made with it. Each
 * piece is attached to its parent on creation, and the returned pointer is there for further
 * setup.
 */
#include "ui/ScreenKit.h"

#include <utility>

#include "platform/core/Engine.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Slider.h"

namespace screenkit {

// All canvases made here share one reference resolution, so sizes and positions given to the other
// builders use the same units on each of them.
lb::GameObject* MakeCanvas(lb::Engine& engine, const std::string& name, int sortingOrder, lb::Transform* parent) {
  lb::GameObject* object = engine.CreateGameObject(name, parent);
  auto* canvas = object->AddComponent<lb::Canvas>();
  canvas->sortingOrder = sortingOrder;
  canvas->referenceResolution = kReference;
  object->AddComponent<lb::RectTransform>()->StretchToParent();
  return object;
}

lb::GameObject* MakeRect(lb::Engine& engine, const std::string& name, lb::GameObject& parent, const lb::Vector2& anchor,
                         const lb::Vector2& position, const lb::Vector2& size) {
  lb::GameObject* object = engine.CreateGameObject(name, &parent.transform());
  object->AddComponent<lb::RectTransform>()->Place(anchor, position, size);
  return object;
}

// Takes no anchor or size because it follows its parent's rectangle; used for backgrounds,
// captions and slider fills.
lb::GameObject* MakeFill(lb::Engine& engine, const std::string& name, lb::GameObject& parent) {
  lb::GameObject* object = engine.CreateGameObject(name, &parent.transform());
  object->AddComponent<lb::RectTransform>()->StretchToParent();
  return object;
}

// raycastTarget decides whether the image catches the pointer. Faces that are pressed or dragged
// need it; decoration lying over them should pass false, or it may take the press instead.
lb::Image* AddImage(lb::GameObject& object, const lb::Color& color, bool raycastTarget) {
  auto* image = object.AddComponent<lb::Image>();
  image->color = color;
  image->raycastTarget = raycastTarget;
  return image;
}

lb::Text* AddText(lb::GameObject& object, const std::string& text, int fontSize, lb::TextAnchor alignment,
                  const lb::Color& color) {
  auto* label = object.AddComponent<lb::Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->alignment = alignment;
  label->color = color;
  return label;
}

lb::GameObject* MakePanel(lb::Engine& engine, const std::string& name, lb::GameObject& parent,
                          const lb::Color& background) {
  lb::GameObject* panel = MakeFill(engine, name, parent);
  // The background catches the pointer, so a press on an empty part of the panel does not fall
  // through to what lies behind.
  AddImage(*panel, background, true);
  return panel;
}

lb::Text* MakeLabel(lb::Engine& engine, const std::string& name, lb::GameObject& parent, const lb::Vector2& anchor,
                    const lb::Vector2& position, const lb::Vector2& size, const std::string& text, int fontSize,
                    lb::TextAnchor alignment) {
  lb::GameObject* object = MakeRect(engine, name, parent, anchor, position, size);
  return AddText(*object, text, fontSize, alignment);
}

lb::Button* MakeButton(lb::Engine& engine, const std::string& name, lb::GameObject& parent, const lb::Vector2& anchor,
                       const lb::Vector2& position, const lb::Vector2& size, const std::string& caption,
                       std::function<void()> onClick) {
  lb::GameObject* object = MakeRect(engine, name, parent, anchor, position, size);
  // The button needs this image twice over: it is the area that receives the pointer and the face
  // that the tints below colour.
  AddImage(*object, lb::Color(0.3f, 0.3f, 0.36f, 0.85f), true);
  auto* button = object->AddComponent<lb::Button>();
  // Tints multiply the dark face: half brightness at rest, full under the pointer, darker pressed.
  button->normalColor = lb::Color(0.5f, 0.5f, 0.5f, 1.0f);
  // Worked on the face's red of 0.3: 0.15 at rest, 0.3 highlighted, 0.24 selected and 0.09
  // pressed. The tints' alpha is 1, so the face keeps its own 0.85.
  button->highlightedColor = lb::Color(1.0f, 1.0f, 1.0f, 1.0f);
  button->selectedColor = lb::Color(0.8f, 0.8f, 0.8f, 1.0f);
  button->pressedColor = lb::Color(0.3f, 0.3f, 0.3f, 1.0f);
  // Calling an empty std::function throws, so a button made without a handler gets no listener;
  // the caller can add one later through the returned pointer.
  if (onClick) button->onClick.AddListener(std::move(onClick));
  // The caption sits on a child stretched over the face, so it follows the button's size and the
  // face keeps its own graphic.
  lb::GameObject* label = MakeFill(engine, "Text", *object);
  AddText(*label, caption, 24);
  return button;
}

lb::Slider* MakeSlider(lb::Engine& engine, const std::string& name, lb::GameObject& parent, const lb::Vector2& anchor,
                       const lb::Vector2& position, const lb::Vector2& size, float minValue, float maxValue,
                       float value) {
  lb::GameObject* object = MakeRect(engine, name, parent, anchor, position, size);
  AddImage(*object, lb::Color(0.1f, 0.1f, 0.1f, 0.8f), true);
  auto* slider = object->AddComponent<lb::Slider>();
  // The limits go in before the value, so the value meets the final range and not the slider's
  // initial one. For a slider from 0.5 to 2 starting at 1.5, that order matters if the initial
  // range ends lower.
  slider->SetMinValue(minValue);
  slider->SetMaxValue(maxValue);
  // Set without notifying, so the starting value is not reported as a change made by the player.
  slider->SetValueWithoutNotify(value);
  lb::GameObject* fill = MakeFill(engine, "Fill", *object);
  AddImage(*fill, lb::Color(0.7f, 0.7f, 0.7f, 0.9f));
  // MakeFill has already added the RectTransform, so this lookup finds it.
  slider->fillRect = fill->GetComponent<lb::RectTransform>();
  return slider;
}

lb::GameObject* MakeKeyPrompt(lb::Engine& engine, const std::string& name, lb::GameObject& parent,
                              const lb::Vector2& anchor, const lb::Vector2& position) {
  // Laid out from the left edge of a 220 wide row: the 32 wide picture centred at 18 covers 2 to
  // 34, and the 170 wide label centred at 130 covers 45 to 215. Widening the picture by more than
  // 22 would run it into the label.
  lb::GameObject* prompt = MakeRect(engine, name, parent, anchor, position, {220.0f, 36.0f});
  lb::GameObject* icon = MakeRect(engine, "MouseIcon", *prompt, {0.0f, 0.5f}, {18.0f, 0.0f}, {32.0f, 32.0f});
  AddImage(*icon, lb::Color::white());
  // Has the same place and size as MouseIcon, as the two are alternatives. Both are built switched
  // on, so the code that fills the prompt has to choose between them.
  lb::GameObject* cap = MakeRect(engine, "KeyCap", *prompt, {0.0f, 0.5f}, {18.0f, 0.0f}, {32.0f, 32.0f});
  AddImage(*cap, lb::Color(0.9f, 0.9f, 0.9f, 0.9f));
  lb::GameObject* capText = MakeFill(engine, "KeyName", *cap);
  AddText(*capText, "", 16, lb::TextAnchor::MiddleCenter, lb::Color::black());
  lb::GameObject* label = MakeRect(engine, "Label", *prompt, {0.0f, 0.5f}, {130.0f, 0.0f}, {170.0f, 32.0f});
  AddText(*label, "", 20, lb::TextAnchor::MiddleLeft);
  // Starts hidden because its key name and label are still empty; it is to be shown once they are
  // filled.
  prompt->SetActive(false);
  return prompt;
}

}  // namespace screenkit
