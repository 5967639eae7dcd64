/*
 * Keeps the alias and route tables that the header's readers consult. Each change that gets past a
 * method's early-return guards raises generation_, which lets a reader notice that text it kept is
 * out of date.
 */
#include "platform/input/InputRouting.h"

namespace lb {

InputRouting::InputRouting() { alias_.fill(KeyCode::None); }

void InputRouting::SetKeyAlias(KeyCode key, KeyCode source) {
  if (key == KeyCode::None || !IsKeyCode(key)) return;
  if (!IsKeyCode(source) || source == key) source = KeyCode::None;
  KeyCode& slot = alias_[static_cast<std::size_t>(key)];
  // Works from the slot's old content, so it must run before the slot is overwritten. Filling an
  // empty slot adds 1, swapping one source for another adds 0, and removing a source subtracts 1.
  aliasCount_ += (source != KeyCode::None) - (slot != KeyCode::None);
  slot = source;
  ++generation_;
}

KeyCode InputRouting::AliasOf(KeyCode key) const {
  if (!IsKeyCode(key)) return KeyCode::None;
  return alias_[static_cast<std::size_t>(key)];
}

void InputRouting::AddButtonKey(std::string_view button, KeyCode key) {
  if (key == KeyCode::None || button.empty()) return;
  buttons_.push_back({std::string(button), key});
  ++generation_;
}

void InputRouting::AddAxisKeys(std::string_view axis, KeyCode positive, KeyCode negative, std::string_view rawAxis) {
  if (axis.empty() || (positive == KeyCode::None && negative == KeyCode::None && rawAxis.empty())) return;
  axes_.push_back({std::string(axis), positive, negative, std::string(rawAxis)});
  ++generation_;
}

void InputRouting::Clear() {
  alias_.fill(KeyCode::None);
  aliasCount_ = 0;
  buttons_.clear();
  axes_.clear();
  ++generation_;
}

}  // namespace lb
