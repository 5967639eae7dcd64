#include "platform/input/Input.h"

namespace lb {

void Input::Apply(const InputEvent&) { ++applied_; }

}  // namespace lb
