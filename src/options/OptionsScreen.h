#pragma once
// Builds the options screen: a full-screen panel (hidden) with three pages behind tabs — General
// (volumes, look sensitivity, subtitles, hold-to-escape, reduced scares), Graphics (resolution,
// full screen, quality preset, the nine renderer settings, shadow distance, post effects) and
// Controls (the key-binding rows), Touch (the on-screen controls' size, opacity, look speed, hands,
// stick and a draggable picture of their layout, saved with Apply) — Apply and Back, and the duplicate-key dialog.
// Every label is localized. The UICustomOptions that drives it goes on `host`, an object active when the scene loads
// (with the ConfigHandler and, in the main menu, the InputController); the bindings' rows are built under the Controls
// page from a row template made here (UICustomOptions hands both to the scene's InputController before its start-up).
#include <functional>

namespace lb {
class Button;
class Engine;
class FocusNavigator;
class GameObject;
}  // namespace lb

class UICustomOptions;

namespace options_screen {

struct Parts {
  lb::GameObject* panel = nullptr;  // hidden until shown
  UICustomOptions* options = nullptr;
  lb::Button* apply = nullptr;
  lb::Button* back = nullptr;
  lb::GameObject* firstWidget = nullptr;  // where the keyboard focus starts
};

// `onBack` runs after Back hides the panel. `navigator` (optional) is the scene's focus navigator:
// the dialog takes it over while shown.
Parts Build(lb::Engine& engine, lb::GameObject& parent, lb::GameObject& host, std::function<void()> onBack,
            lb::FocusNavigator* navigator = nullptr);

// What Escape (or B) does on the screen: closes an open list, answers the duplicate-key dialog
// with Cancel or ends a rebinding; with nothing of that open, Back. False when the screen is not
// shown.
bool Escape(const Parts& parts);
// The first half of that: true when something in front was closed.
bool CloseInner(UICustomOptions& options, lb::GameObject& panel);

// Shows the panel on its first page, every widget showing what is stored, and points `navigator`
// (optional) at it: widgets under the panel only, Back as the cancel button.
void Show(const Parts& parts, lb::FocusNavigator* navigator);

}  // namespace options_screen
