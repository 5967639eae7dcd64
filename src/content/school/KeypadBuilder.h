#pragma once
// The exit's keypad: body, display, red and green LEDs and twelve keys on the Interact layer —
// "KeypadButton1".."KeypadButton9" in a grid, then delete ("KeypadButton10"), 0 and enter
// ("KeypadButton11") on the bottom row.
namespace lb {
class GameObject;
}

namespace content {

struct SchoolBuildContext;

class KeypadBuilder {
 public:
  explicit KeypadBuilder(SchoolBuildContext& context) : context_(context) {}

  // The layout's keypad, under `parent` (the exit).
  void BuildKeypad(lb::GameObject* parent);

 private:
  SchoolBuildContext& context_;
};

}  // namespace content
