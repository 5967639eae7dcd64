#pragma once
// What a pointer handler is told. Positions are screen pixels, origin bottom-left. The object
// pointers are valid only during the call.
#include "platform/core/Vector2.h"

namespace lb {

class GameObject;

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

struct PointerEventData {
  Vector2 position;       // now
  Vector2 delta;          // since the previous pointer event
  Vector2 pressPosition;  // where the button went down
  PointerButton button = PointerButton::Left;
  GameObject* pointerCurrentRaycast = nullptr;  // topmost graphic under the pointer
  GameObject* pointerEnter = nullptr;           // object that received the enter
  GameObject* pointerPress = nullptr;           // object that received the down
  GameObject* pointerDrag = nullptr;            // object being dragged
  bool dragging = false;
  int clickCount = 0;
  // A handler may set this to tell later code that the event is dealt with.
  bool used = false;
  void Use() { used = true; }
};

}  // namespace lb
