/*
 * Keeps a list of options, a chosen index and an open flag, and mirrors the choice in an optional
 * caption. Changes to the options or the index end in RefreshShownValue, so the caption follows
 * them. Opening only sets the flag and registers with the EventSystem, which then tests the next
 * press against OptionRect and calls SetValue for the row that was hit.
 */
#include "platform/widgets/Dropdown.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/Graphic.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"

namespace lb {

void Dropdown::Reflect(ComponentTypeBuilder<Dropdown>& b) {
  ReflectSelectable(b);
  b.Field("value", &Dropdown::value_);
  b.Field("captionText", &Dropdown::captionText);
  b.Copied(&Dropdown::options_);
}

int Dropdown::Constrain(int index) const {
  // Without options the upper bound below would be -1, under the lower one. With three options, 7
  // becomes 2 and -1 becomes 0.
  if (options_.empty()) return 0;
  return Mathf::Clamp(index, 0, static_cast<int>(options_.size()) - 1);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const auto& t : texts) options_.push_back({t, nullptr});
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& options) {
  options_.insert(options_.end(), options.begin(), options.end());
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options_.clear();
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::SetOptions(std::vector<OptionData> options) {
  options_ = std::move(options);
  value_ = Constrain(value_);
  RefreshShownValue();
}

void Dropdown::SetValue(int index) {
  const int c = Constrain(index);
  // Compared after clamping, so asking for 9 while the last of three options is chosen calls no
  // listener.
  const bool changed = c != value_;
  value_ = c;
  RefreshShownValue();
  if (changed) onValueChanged.Invoke(value_);
}

void Dropdown::SetValueWithoutNotify(int index) {
  value_ = Constrain(index);
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  Text* caption = captionText.get();
  if (!caption) return;
  const int i = Constrain(value_);
  caption->text = options_.empty() ? std::string() : options_[static_cast<std::size_t>(i)].text;
}

void Dropdown::Show() {
  if (expanded_) return;
  expanded_ = true;
  engine().Get<EventSystem>().NotifyDropdownOpened(this);
}

void Dropdown::Hide() { expanded_ = false; }

Rect Dropdown::OptionRect(int index, const Vector2& screenSize) const {
  const RectTransform* rt = gameObject().GetComponent<RectTransform>();
  if (!rt) return {};
  const Rect r = rt->GetScreenRect(screenSize);
  // Screen y grows upwards, so rows are subtracted: a widget at y 100 and 30 tall has row 0 at 70
  // and row 1 at 40.
  return {r.x, r.y - static_cast<float>(index + 1) * r.height, r.width, r.height};
}

void Dropdown::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
  if (expanded_)
    Hide();
  else
    Show();
}

}  // namespace lb
