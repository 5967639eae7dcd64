#pragma once
// Access to one binding row of the controls list: child 0 a Text with the binding name, child 1 a
// Button whose child 0 Text shows the key. Missing pieces are skipped, so a bare row (or none)
// still keeps the binding itself working.
#include <functional>
#include <string>

namespace lb {
class Engine;
class GameObject;
}  // namespace lb

namespace BindingRow {

void SetNameText(lb::GameObject& row, const std::string& text);
// The row's rebind button object (child 1), or null.
lb::GameObject* Button(lb::GameObject& row);
void OnClick(lb::GameObject& row, std::function<void()> click);
// On the button object: its key label text.
void SetKeyText(lb::GameObject& button, const std::string& text);
std::string KeyText(lb::GameObject& button);
void SetInteractable(lb::GameObject& button, bool on);
// A row template with the structure above, for scenes that do not author their own.
lb::GameObject* CreateTemplate(lb::Engine& engine);

}  // namespace BindingRow
