#pragma once
// Small builders for the authored screens: panels, labels, buttons, sliders and key prompts laid
// out on a 1280 x 720 reference canvas. Used by the level's in-game screens and by the menu
// scenes; every builder returns the object or widget it made (never null).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/widgets/Text.h"

namespace lb {
class Button;
class Dropdown;
class Engine;
class GameObject;
class Image;
class Slider;
class Selectable;
class Toggle;
class Transform;
}  // namespace lb

namespace screenkit {

inline constexpr lb::Vector2 kReference{1280.0f, 720.0f};

// The menus' palette: soot-dark panels, bone-white text, dried-blood accents.
inline constexpr lb::Color kMenuBackground{0.025f, 0.02f, 0.02f, 1.0f};
inline constexpr lb::Color kMenuPanel{0.07f, 0.055f, 0.05f, 0.92f};
inline constexpr lb::Color kMenuText{0.86f, 0.82f, 0.74f, 1.0f};
inline constexpr lb::Color kMenuDimText{0.55f, 0.52f, 0.47f, 1.0f};
inline constexpr lb::Color kMenuAccent{0.52f, 0.07f, 0.05f, 1.0f};
inline constexpr lb::Color kMenuWidgetFace{0.42f, 0.32f, 0.28f, 0.95f};  // before the tints

// A root canvas over the whole screen; `sortingOrder` higher draws on top.
lb::GameObject* MakeCanvas(lb::Engine& engine, const std::string& name, int sortingOrder,
                           lb::Transform* parent = nullptr);
// An empty rectangle: `anchor` is the point of the parent it sits at (0..1 each way), `position`
// the offset of its centre from there, `size` its extent, both in canvas units.
lb::GameObject* MakeRect(lb::Engine& engine, const std::string& name, lb::GameObject& parent, const lb::Vector2& anchor,
                         const lb::Vector2& position, const lb::Vector2& size);
// A rectangle stretched over its parent.
lb::GameObject* MakeFill(lb::Engine& engine, const std::string& name, lb::GameObject& parent);
lb::Image* AddImage(lb::GameObject& object, const lb::Color& color, bool raycastTarget = false);
lb::Text* AddText(lb::GameObject& object, const std::string& text, int fontSize,
                  lb::TextAnchor alignment = lb::TextAnchor::MiddleCenter, const lb::Color& color = lb::Color::white());
// A full-screen panel with a background that catches the pointer.
lb::GameObject* MakePanel(lb::Engine& engine, const std::string& name, lb::GameObject& parent,
                          const lb::Color& background);
lb::Text* MakeLabel(lb::Engine& engine, const std::string& name, lb::GameObject& parent, const lb::Vector2& anchor,
                    const lb::Vector2& position, const lb::Vector2& size, const std::string& text, int fontSize,
                    lb::TextAnchor alignment = lb::TextAnchor::MiddleCenter);
// A button with a caption; `onClick` (optional) runs when it is clicked.
lb::Button* MakeButton(lb::Engine& engine, const std::string& name, lb::GameObject& parent, const lb::Vector2& anchor,
                       const lb::Vector2& position, const lb::Vector2& size, const std::string& caption,
                       std::function<void()> onClick = {});
lb::Slider* MakeSlider(lb::Engine& engine, const std::string& name, lb::GameObject& parent, const lb::Vector2& anchor,
                       const lb::Vector2& position, const lb::Vector2& size, float minValue, float maxValue,
                       float value);
// The menus' tints for a selectable: dim at rest, full under the pointer, red under the focus.
void SetMenuTints(lb::Selectable& widget);
// An on/off box with a check mark (the toggle's graphic).
lb::Toggle* MakeToggle(lb::Engine& engine, const std::string& name, lb::GameObject& parent, const lb::Vector2& anchor,
                       const lb::Vector2& position, const lb::Vector2& size, bool isOn);
// A drop-down with its caption text (child "Label") showing the chosen option.
lb::Dropdown* MakeDropdown(lb::Engine& engine, const std::string& name, lb::GameObject& parent,
                           const lb::Vector2& anchor, const lb::Vector2& position, const lb::Vector2& size,
                           const std::vector<std::string>& options);
// The caption text of a button made by MakeButton (null for another object).
lb::Text* ButtonText(lb::Button* button);
// A key prompt, shown hidden: child 0 an image for mouse-button icons, child 1 a key cap whose
// first child is the key's name, child 2 the action label.
// Characters (not bytes) of UTF-8 text: the width a label needs goes by them.
std::size_t GlyphCount(std::string_view text);

lb::GameObject* MakeKeyPrompt(lb::Engine& engine, const std::string& name, lb::GameObject& parent,
                              const lb::Vector2& anchor, const lb::Vector2& position);

}  // namespace screenkit
