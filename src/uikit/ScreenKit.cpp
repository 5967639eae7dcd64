/*
 * Builds screen objects in layers. MakeRect and MakeFill create a child with its RectTransform,
 * AddImage and AddText put something to draw on it, and the widget builders combine these and then
 * connect the widget to its parts. No state is kept between calls. Child names and creation order
 * matter to callers: ButtonText finds a caption by the name "Text", and a key prompt's parts are
 * told apart by their index.
 */
#include "uikit/ScreenKit.h"

#include <algorithm>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Dropdown.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Toggle.h"

namespace screenkit {

// The tints multiply the colour of the widget's face, so 1 leaves a channel as it is: a face with
// red 0.42 shows 0.252 at rest. MakeSlider does not call this, so sliders keep their own tints.
void SetMenuTints(lb::Selectable& widget) {
  widget.normalColor = lb::Color(0.6f, 0.6f, 0.6f, 1.0f);
  widget.highlightedColor = lb::Color(1.0f, 1.0f, 1.0f, 1.0f);
  // The keyboard or gamepad focus glows red.
  widget.selectedColor = lb::Color(1.0f, 0.62f, 0.58f, 1.0f);
  widget.pressedColor = lb::Color(0.35f, 0.35f, 0.35f, 1.0f);
}

lb::GameObject* MakeCanvas(lb::Engine& engine, const std::string& name, int sortingOrder, lb::Transform* parent) {
  lb::GameObject* object = engine.CreateGameObject(name, parent);
  auto* canvas = object->AddComponent<lb::Canvas>();
  canvas->sortingOrder = sortingOrder;
  // Makes the positions and sizes given to the other builders units of the 1280 x 720 reference,
  // not screen pixels.
  canvas->referenceResolution = kReference;
  object->AddComponent<lb::RectTransform>()->StretchToParent();
  return object;
}

// The parent is a reference, so a rectangle made here has a parent in every case; only MakeCanvas
// can make a root object.
lb::GameObject* MakeRect(lb::Engine& engine, const std::string& name, lb::GameObject& parent, const lb::Vector2& anchor,
                         const lb::Vector2& position, const lb::Vector2& size) {
  lb::GameObject* object = engine.CreateGameObject(name, &parent.transform());
  object->AddComponent<lb::RectTransform>()->Place(anchor, position, size);
  return object;
}

lb::GameObject* MakeFill(lb::Engine& engine, const std::string& name, lb::GameObject& parent) {
  lb::GameObject* object = engine.CreateGameObject(name, &parent.transform());
  object->AddComponent<lb::RectTransform>()->StretchToParent();
  return object;
}

// Pointer catching is off unless asked for, so that decoration such as a button's edge or a check
// mark does not take the pointer from the widget that carries it.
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
  // A scuffed, rust-brown face; the tints multiply it: dim at rest, full under the pointer or the
  // keyboard focus, darker pressed.
  lb::Image* face = AddImage(*object, lb::Color(0.44f, 0.31f, 0.27f, 0.92f), true);
  auto* button = object->AddComponent<lb::Button>();
  SetMenuTints(*button);
  // The tints act on this graphic, so it has to be the face made above and not the edge or the
  // caption.
  button->targetGraphic = face;
  // An empty function is not added, because calling one throws std::bad_function_call.
  if (onClick) button->onClick.AddListener(std::move(onClick));
  // A worn lower edge under the face.
  lb::GameObject* edge = MakeRect(engine, "Edge", *object, {0.5f, 0.0f}, {0.0f, 1.5f}, {size.x, 3.0f});
  AddImage(*edge, lb::Color(0.0f, 0.0f, 0.0f, 0.55f));
  // ButtonText searches for this name; renaming the child would make it return null.
  lb::GameObject* label = MakeFill(engine, "Text", *object);
  AddText(*label, caption, 24, lb::TextAnchor::MiddleCenter, kMenuText);
  return button;
}

lb::Slider* MakeSlider(lb::Engine& engine, const std::string& name, lb::GameObject& parent, const lb::Vector2& anchor,
                       const lb::Vector2& position, const lb::Vector2& size, float minValue, float maxValue,
                       float value) {
  lb::GameObject* object = MakeRect(engine, name, parent, anchor, position, size);
  lb::Image* track = AddImage(*object, lb::Color(0.1f, 0.1f, 0.1f, 0.8f), true);
  auto* slider = object->AddComponent<lb::Slider>();
  slider->targetGraphic = track;
  // The fill first, so that setting the value lays it out.
  lb::GameObject* fill = MakeFill(engine, "Fill", *object);
  AddImage(*fill, lb::Color(0.7f, 0.7f, 0.7f, 0.9f));
  slider->fillRect = fill->GetComponent<lb::RectTransform>();
  // The range goes in before the value, so that the value is placed within the final range and not
  // the slider's initial one.
  slider->SetMinValue(minValue);
  slider->SetMaxValue(maxValue);
  slider->SetValueWithoutNotify(value);
  return slider;
}

lb::Toggle* MakeToggle(lb::Engine& engine, const std::string& name, lb::GameObject& parent, const lb::Vector2& anchor,
                       const lb::Vector2& position, const lb::Vector2& size, bool isOn) {
  lb::GameObject* object = MakeRect(engine, name, parent, anchor, position, size);
  lb::Image* face = AddImage(*object, kMenuWidgetFace, true);
  auto* toggle = object->AddComponent<lb::Toggle>();
  SetMenuTints(*toggle);
  toggle->targetGraphic = face;
  // The mark is a square 10 units smaller than the box's shorter side: a 40 x 30 box gets a 20 x
  // 20 mark. A side of 10 or less leaves no room for one.
  const float inset = std::min(size.x, size.y) - 10.0f;
  lb::GameObject* mark = MakeRect(engine, "Checkmark", *object, {0.5f, 0.5f}, {0.0f, 0.0f}, {inset, inset});
  // Connected before the state is set, so the first state already has a mark to show or hide.
  toggle->graphic = AddImage(*mark, kMenuAccent);
  toggle->SetIsOnWithoutNotify(isOn);
  return toggle;
}

lb::Dropdown* MakeDropdown(lb::Engine& engine, const std::string& name, lb::GameObject& parent,
                           const lb::Vector2& anchor, const lb::Vector2& position, const lb::Vector2& size,
                           const std::vector<std::string>& options) {
  lb::GameObject* object = MakeRect(engine, name, parent, anchor, position, size);
  lb::Image* face = AddImage(*object, kMenuWidgetFace, true);
  auto* dropdown = object->AddComponent<lb::Dropdown>();
  SetMenuTints(*dropdown);
  dropdown->targetGraphic = face;
  // The caption is 28 units narrower than the box and moved 6 to the left, which leaves 8 units
  // free on the left and 20 on the arrow's side. In a box 200 wide it runs from 8 to 180.
  lb::GameObject* caption = MakeRect(engine, "Label", *object, {0.5f, 0.5f}, {-6.0f, 0.0f}, {size.x - 28.0f, size.y});
  dropdown->captionText = AddText(*caption, "", 20, lb::TextAnchor::MiddleLeft, kMenuText);
  lb::GameObject* arrow = MakeRect(engine, "Arrow", *object, {1.0f, 0.5f}, {-14.0f, 0.0f}, {16.0f, size.y});
  AddText(*arrow, "v", 18, lb::TextAnchor::MiddleCenter, kMenuDimText);
  // Added after `captionText` is connected, so the chosen option has a text to appear in.
  dropdown->AddOptions(options);
  return dropdown;
}

// Looks through the direct children only. The first one named "Text" decides the result, and a
// null button or one without such a child gives null.
lb::Text* ButtonText(lb::Button* button) {
  if (!button || button->gameObject().transform().childCount() == 0) return nullptr;
  for (lb::Transform* child : button->gameObject().transform().children()) {
    if (child->gameObject().name() == "Text") return child->gameObject().GetComponent<lb::Text>();
  }
  return nullptr;
}

lb::GameObject* MakeKeyPrompt(lb::Engine& engine, const std::string& name, lb::GameObject& parent,
                              const lb::Vector2& anchor, const lb::Vector2& position) {
  // Key and words are placed about the row's centre when the prompt is filled (their widths
  // follow the key's name and the words).
  lb::GameObject* prompt = MakeRect(engine, name, parent, anchor, position, {420.0f, 36.0f});
  // The order in which the three children are made fixes their indices: icon 0, key cap 1, label
  // 2. A new part has to come after them. Icon and key cap start at the same place and size.
  lb::GameObject* icon = MakeRect(engine, "MouseIcon", *prompt, {0.5f, 0.5f}, {-90.0f, 0.0f}, {32.0f, 32.0f});
  AddImage(*icon, lb::Color::white());
  lb::GameObject* cap = MakeRect(engine, "KeyCap", *prompt, {0.5f, 0.5f}, {-90.0f, 0.0f}, {32.0f, 32.0f});
  AddImage(*cap, lb::Color(0.86f, 0.84f, 0.78f, 0.92f));
  lb::GameObject* capText = MakeFill(engine, "KeyName", *cap);
  AddText(*capText, "", 16, lb::TextAnchor::MiddleCenter, lb::Color::black());
  lb::GameObject* label = MakeRect(engine, "Label", *prompt, {0.5f, 0.5f}, {20.0f, 0.0f}, {170.0f, 32.0f});
  AddText(*label, "", 20, lb::TextAnchor::MiddleLeft);
  // Hidden last, once all its parts exist; whoever fills the prompt has to activate it.
  prompt->SetActive(false);
  return prompt;
}

// Counts the bytes that are not UTF-8 continuation bytes (binary 10xxxxxx), so each encoded code
// point counts once: "é" is the two bytes C3 A9 and gives 1. A combining accent is a code point of
// its own and adds 1. Empty text gives 0.
std::size_t GlyphCount(std::string_view text) {
  std::size_t n = 0;
  for (const char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace screenkit
