/*
 * Reaches the widgets of a controls row by child position, through one lookup that gives null when
 * the child is absent. The setters then test for the component too, so an incomplete row takes the
 * call and stays unchanged. Name text and click handlers are set on the row, while key text and
 * interactability are set on the object that Button returns.
 */
#include "bindings/BindingRow.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Text.h"

namespace BindingRow {
namespace {
// The count is tested first, so an index past the end gives null: with one child, index 1 fails 1
// > 1.
lb::GameObject* Child(lb::GameObject& parent, int index) {
  lb::Transform* t = parent.transform().childCount() > index ? parent.transform().GetChild(index) : nullptr;
  return t ? &t->gameObject() : nullptr;
}
}  // namespace

void SetNameText(lb::GameObject& row, const std::string& text) {
  if (lb::GameObject* label = Child(row, 0)) {
    if (auto* t = label->GetComponent<lb::Text>()) t->text = text;
  }
}

lb::GameObject* Button(lb::GameObject& row) { return Child(row, 1); }

void OnClick(lb::GameObject& row, std::function<void()> click) {
  if (lb::GameObject* b = Button(row)) {
    if (auto* button = b->GetComponent<lb::Button>()) button->onClick.AddListener(std::move(click));
  }
}

void SetKeyText(lb::GameObject& button, const std::string& text) {
  if (lb::GameObject* label = Child(button, 0)) {
    if (auto* t = label->GetComponent<lb::Text>()) t->text = text;
  }
}

std::string KeyText(lb::GameObject& button) {
  if (lb::GameObject* label = Child(button, 0)) {
    if (auto* t = label->GetComponent<lb::Text>()) return t->text;
  }
  return {};
}

void SetInteractable(lb::GameObject& button, bool on) {
  if (auto* b = button.GetComponent<lb::Selectable>()) b->interactable = on;
}

lb::GameObject* CreateTemplate(lb::Engine& engine) {
  // Every piece is a template too, so nothing of the pattern itself is ever stepped.
  auto part = [&engine](const char* name, lb::GameObject* parent) {
    lb::GameObject* g = engine.CreateTemplate(name);
    if (parent) g->transform().SetParent(&parent->transform(), false);
    return g;
  };
  lb::GameObject* row = part("InputRow", nullptr);
  // Name must be attached before Button, since the accessors find them as children 0 and 1.
  part("Name", row)->AddComponent<lb::Text>();
  lb::GameObject* button = part("Button", row);
  button->AddComponent<lb::Button>();
  part("Key", button)->AddComponent<lb::Text>();
  return row;
}

}  // namespace BindingRow
