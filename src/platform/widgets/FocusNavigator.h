#pragma once
// Keyboard and gamepad focus for a menu: put it on the menu's root object. While that object is
// active it moves the EventSystem's selected widget among the interactable selectables under it
// (Button, Toggle, Slider, Dropdown; their Selected tint shows the focus) and works the selected
// one, so a menu needs no pointer:
//   arrows, d-pad, left stick   move the focus to the nearest widget that way (the first press
//                               with nothing focused focuses `firstSelected`, else the top-left one)
//   left / right on a slider    steps it by `sliderStep` of its range
//   left / right on a drop-down steps its choice; up / down while it is open too
//   Return, keypad Enter, A     on release: presses a button, flips a toggle, opens or closes a
//                               drop-down (release, so the press is not also seen as a new key by
//                               whatever the button starts, such as rebinding a key)
//   `cancelKeys` (released)     presses `cancelButton`
// While `modal` is active only the widgets under it take the focus (a dialog). `suspended` stops
// it entirely (while a key is being rebound). Keys are read raw: a rebound binding does not move it.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/input/KeyCode.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Rect.h"

namespace lb {

class Selectable;

enum class NavigationDirection { Up, Down, Left, Right };

class FocusNavigator : public Component {
  LB_COMPONENT(FocusNavigator)

 public:
  static void Reflect(ComponentTypeBuilder<FocusNavigator>& b);

  Ref<GameObject> firstSelected;
  Ref<GameObject> modal;
  Ref<Button> cancelButton;
  std::vector<KeyCode> cancelKeys{KeyCode::Escape, KeyCode::JoystickButton1};
  float sliderStep = 0.05f;  // fraction of a slider's range per step
  float stickThreshold = 0.5f;
  bool suspended = false;

  // The focus moves as a key press would; returns whether it moved.
  bool Move(NavigationDirection direction);
  // Works the focused widget as Return would.
  void Submit();
  // The focused selectable under this navigator, or null.
  Selectable* focused() const;

  void Update() override;

 private:
  struct Candidate {
    Selectable* selectable = nullptr;
    Rect rect;
  };
  void CollectCandidates();
  bool Focus(Selectable* target);
  // Left/right on a slider or a drop-down: true when it took the step.
  bool Step(Selectable& target, int sign);
  bool ReadDirection(NavigationDirection& out);
  // A submit or cancel key acts on its release only when this navigator saw it go down while it
  // was running: the release of a key that ended a rebinding, or that opened this menu, does not.
  bool Released(KeyCode key);

  std::vector<Candidate> candidates_;
  std::vector<Selectable*> scratch_;
  std::vector<KeyCode> armed_;
  bool stickHeld_ = false;
};

}  // namespace lb
