#pragma once
// The tutorial's words: the first screen and the short hints that follow it in play (move and
// look, run and crouch, lean, the flashlight and Use, hiding, the inventory). Each names the
// controls of the device in hand: the keys as bound ("Crouch (Left Ctrl)" after a rebinding), the
// gamepad's buttons ("Crouch (B)"), or on touch the buttons' pictures beside their names.
#include <string>
#include <vector>

#include "bindings/InputDevice.h"
#include "touch/TouchIcons.h"

class InputController;

struct TutorialPart {
  TouchIcon icon = TouchIcon::None;  // drawn before the words on touch
  std::string text;
};

class TutorialText {
 public:
  static constexpr int kHintCount = 6;

  // The first screen's lines, and what closes it ("Press Space or Continue", or "Tap Continue").
  static std::string Intro();
  static std::string CloseLine(InputDevice device);
  // Hint `index` (0 .. kHintCount - 1): the parts of one line. `bindings` may be null (the map's
  // defaults are named then).
  static std::vector<TutorialPart> Hint(int index, InputDevice device, const InputController* bindings);
};
