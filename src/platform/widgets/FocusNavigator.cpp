/*
 * Drives a menu without a pointer by changing the EventSystem's selected object. Each Update reads
 * at most one direction, which either steps the focused slider or dropdown or moves the focus, and
 * then polls the submit and cancel keys. CollectCandidates takes a snapshot of the usable widgets
 * and their screen rectangles; focused() looks only in that snapshot, so it has to be filled
 * first. No focus is stored here: a selection made by a pointer press is picked up as well.
 */
#include "platform/widgets/FocusNavigator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Dropdown.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Toggle.h"
#include "platform/widgets/WidgetWorld.h"

namespace lb {

void FocusNavigator::Reflect(ComponentTypeBuilder<FocusNavigator>& b) {
  b.Field("sliderStep", &FocusNavigator::sliderStep);
  b.Field("stickThreshold", &FocusNavigator::stickThreshold);
  b.Field("suspended", &FocusNavigator::suspended);
}

void FocusNavigator::CollectCandidates() {
  candidates_.clear();
  // An inactive modal is ignored, and the focus ranges over the navigator's own object again.
  GameObject& root = modal && modal->activeInHierarchy() ? *modal : gameObject();
  scratch_.clear();
  root.GetComponentsInChildren(scratch_, false);
  const Vector2 screen = engine().Get<WidgetWorld>().screenSize();
  for (Selectable* s : scratch_) {
    if (!s->isActiveAndEnabled() || !s->IsInteractable()) continue;
    const RectTransform* rt = s->gameObject().GetComponent<RectTransform>();
    // Without a rectangle a widget has no place on the screen to compare, so it can't take the
    // focus.
    if (!rt) continue;
    candidates_.push_back({s, rt->GetScreenRect(screen)});
  }
}

Selectable* FocusNavigator::focused() const {
  GameObject* selected = engine().Get<EventSystem>().currentSelectedGameObject();
  if (!selected) return nullptr;
  // A selected object outside the candidates, such as one behind an active modal or one just
  // disabled, counts as no focus. Move then starts afresh.
  for (const Candidate& c : candidates_) {
    if (&c.selectable->gameObject() == selected) return c.selectable;
  }
  return nullptr;
}

bool FocusNavigator::Focus(Selectable* target) {
  if (!target) return false;
  engine().Get<EventSystem>().SetSelectedGameObject(&target->gameObject());
  return true;
}

bool FocusNavigator::Move(NavigationDirection direction) {
  CollectCandidates();
  if (candidates_.empty()) return false;
  Selectable* from = focused();
  if (!from) {
    // firstSelected is used only if it is a candidate now; otherwise the choice falls to the
    // top-left widget.
    if (firstSelected) {
      for (const Candidate& c : candidates_) {
        if (&c.selectable->gameObject() == firstSelected.get()) return Focus(c.selectable);
      }
    }
    // Top-left first: highest, then leftmost.
    const auto best =
        std::min_element(candidates_.begin(), candidates_.end(), [](const Candidate& a, const Candidate& b) {
          const float ay = a.rect.y + a.rect.height, by = b.rect.y + b.rect.height;
          // Tops within one pixel count as the same row: with tops at 300 and 299.5 the smaller x
          // decides.
          if (std::abs(ay - by) > 1.0f) return ay > by;
          return a.rect.x < b.rect.x;
        });
    return Focus(best->selectable);
  }
  const Candidate* origin = nullptr;
  for (const Candidate& c : candidates_) {
    // Always finds a match, because focused() took `from` out of this same list. The dereference
    // below relies on that.
    if (c.selectable == from) origin = &c;
  }
  const Vector2 o(origin->rect.x + origin->rect.width * 0.5f, origin->rect.y + origin->rect.height * 0.5f);
  Vector2 axis(0.0f, 0.0f);
  switch (direction) {
    case NavigationDirection::Up:
      axis = {0.0f, 1.0f};
      break;
    case NavigationDirection::Down:
      axis = {0.0f, -1.0f};
      break;
    case NavigationDirection::Left:
      axis = {-1.0f, 0.0f};
      break;
    case NavigationDirection::Right:
      axis = {1.0f, 0.0f};
      break;
  }
  // Widgets in line with the focused one (overlapping it sideways: the same row for left and
  // right, the same column for up and down) come first, nearest first; only when there is none
  // the nearest of the others, with the sideways gap weighed double.
  const bool vertical = axis.y != 0.0f;
  const Rect& a = origin->rect;
  Selectable* best = nullptr;
  bool bestInLine = false;
  float bestScore = 0.0f;
  for (const Candidate& c : candidates_) {
    if (c.selectable == from) continue;
    const Vector2 p(c.rect.x + c.rect.width * 0.5f, c.rect.y + c.rect.height * 0.5f);
    // Distance between the centres along the chosen direction; negative means the widget lies
    // behind.
    const float along = (p.x - o.x) * axis.x + (p.y - o.y) * axis.y;
    // Drops widgets behind or level with the focused one, so moving right can't pick a widget
    // straight above.
    if (along <= 1.0f) continue;
    const Rect& b = c.rect;
    const float lowA = vertical ? a.x : a.y, highA = vertical ? a.x + a.width : a.y + a.height;
    const float lowB = vertical ? b.x : b.y, highB = vertical ? b.x + b.width : b.y + b.height;
    // Length shared across the direction of travel; a negative value is the size of the gap. Spans
    // 40 to 60 and 70 to 90 give 60 - 70 = -10.
    const float overlap = std::min(highA, highB) - std::max(lowA, lowB);
    const bool inLine = overlap > 1.0f;
    // An overlap adds nothing. A widget 40 ahead with a sideways gap of 10 scores 40 + 2 * 10 =
    // 60.
    const float score = along + 2.0f * std::max(0.0f, -overlap);
    // Being in line beats any score: a widget in line at 100 wins over one out of line at 60.
    // Scores decide only between widgets of the same kind, and on a tie the earlier candidate
    // stays.
    if (!best || (inLine && !bestInLine) || (inLine == bestInLine && score < bestScore)) {
      best = c.selectable;
      bestInLine = inLine;
      bestScore = score;
    }
  }
  // Still null when nothing lies that way; Focus then returns false and the selection stays.
  return Focus(best);
}

bool FocusNavigator::Step(Selectable& target, int sign) {
  if (auto* slider = dynamic_cast<Slider*>(&target)) {
    const float range = slider->maxValue() - slider->minValue();
    float step = range * sliderStep;
    // A whole-number slider must move by at least 1: a range of 4 at 0.05 gives 0.2, which rounds
    // to 0 and would leave it stuck. A range of 100 gives 5.
    if (slider->wholeNumbers()) step = std::max(1.0f, std::round(step));
    slider->SetValue(slider->value() + static_cast<float>(sign) * step);
    return true;
  }
  if (auto* dropdown = dynamic_cast<Dropdown*>(&target)) {
    const int count = static_cast<int>(dropdown->options().size());
    // Still counts as taken, so left or right doesn't leave an empty dropdown. It also keeps the
    // clamp below from getting an upper bound of -1.
    if (count == 0) return true;
    // At either end the value stays and the step still counts as taken, so the focus doesn't jump
    // to a neighbour.
    dropdown->SetValue(std::clamp(dropdown->value() + sign, 0, count - 1));
    return true;
  }
  return false;
}

void FocusNavigator::Submit() {
  // Refreshed here because a direction handled earlier in the same Update may have changed which
  // widgets are usable.
  CollectCandidates();
  Selectable* target = focused();
  if (!target) return;
  if (auto* button = dynamic_cast<Button*>(target)) {
    button->Press();
  } else if (auto* toggle = dynamic_cast<Toggle*>(target)) {
    toggle->SetIsOn(!toggle->isOn());
  } else if (auto* dropdown = dynamic_cast<Dropdown*>(target)) {
    if (dropdown->isExpanded())
      dropdown->Hide();
    else
      dropdown->Show();
  }
}

bool FocusNavigator::ReadDirection(NavigationDirection& out) {
  const Input& input = engine().Get<Input>();
  struct KeyWay {
    KeyCode key;
    NavigationDirection way;
  };
  static constexpr KeyWay kKeys[] = {
      {KeyCode::UpArrow, NavigationDirection::Up},
      {KeyCode::DownArrow, NavigationDirection::Down},
      {KeyCode::LeftArrow, NavigationDirection::Left},
      {KeyCode::RightArrow, NavigationDirection::Right},
      {KeyCode::JoystickButton10, NavigationDirection::Up},
      {KeyCode::JoystickButton11, NavigationDirection::Down},
      {KeyCode::JoystickButton12, NavigationDirection::Left},
      {KeyCode::JoystickButton13, NavigationDirection::Right},
  };
  for (const KeyWay& k : kKeys) {
    if (input.GetKeyDownRaw(k.key)) {
      out = k.way;
      return true;
    }
  }
  // The stick moves once each time it is pushed past the threshold.
  const float x = input.GetAxis(Input::JoystickLeftX);
  const float y = input.GetAxis(Input::JoystickLeftY);
  const bool pushed = std::max(std::abs(x), std::abs(y)) >= stickThreshold;
  // Holding the stick gives one move; it has to drop below the threshold before it can give
  // another.
  const bool edge = pushed && !stickHeld_;
  stickHeld_ = pushed;
  if (!edge) return false;
  // The larger deflection wins, and an exact diagonal counts as vertical.
  if (std::abs(x) > std::abs(y))
    out = x > 0.0f ? NavigationDirection::Right : NavigationDirection::Left;
  else
    out = y > 0.0f ? NavigationDirection::Up : NavigationDirection::Down;
  return true;
}

bool FocusNavigator::Released(KeyCode key) {
  const Input& input = engine().Get<Input>();
  // Arming comes before the release test, so a press and release seen in the same poll still
  // count.
  if (input.GetKeyDownRaw(key) && std::find(armed_.begin(), armed_.end(), key) == armed_.end()) armed_.push_back(key);
  if (!input.GetKeyUp(key)) return false;
  const auto it = std::find(armed_.begin(), armed_.end(), key);
  // A release without an armed press belongs to a key that went down before this navigator was
  // listening.
  if (it == armed_.end()) return false;
  armed_.erase(it);
  return true;
}

void FocusNavigator::Update() {
  if (suspended) {
    // Forgets presses seen before the suspension, so their release afterwards triggers nothing.
    armed_.clear();
    return;
  }
  NavigationDirection way;
  if (ReadDirection(way)) {
    CollectCandidates();
    Selectable* current = focused();
    // The cast gives null when nothing is focused, so a non-null `open` also means `current` is
    // valid.
    auto* open = dynamic_cast<Dropdown*>(current);
    const bool horizontal = way == NavigationDirection::Left || way == NavigationDirection::Right;
    const int sign = way == NavigationDirection::Right || way == NavigationDirection::Down ? 1 : -1;
    if (open && open->isExpanded()) {
      // The open list runs downwards: down picks the next choice.
      Step(*current, sign);
    } else if (!(current && horizontal && Step(*current, sign))) {
      Move(way);
    }
  }
  // Every key is polled, so each one's press is seen and armed.
  bool submit = Released(KeyCode::Return);
  // Released stands on the left of || so that it runs even when submit is already true.
  submit = Released(KeyCode::KeypadEnter) || submit;
  submit = Released(KeyCode::JoystickButton0) || submit;
  if (submit) Submit();
  bool cancel = false;
  for (KeyCode key : cancelKeys) cancel = Released(key) || cancel;
  // An inactive cancel button is not pressed, though the key's release has been used up by then.
  if (cancel && cancelButton && cancelButton->gameObject().activeInHierarchy()) cancelButton->Press();
}

}  // namespace lb
