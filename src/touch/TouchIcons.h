#pragma once
// The pictures of the touch controls, drawn as vector shapes in a button's unit square (centre
// 0.5,0.5, the button's disc of radius 0.5). Each is a few strokes and discs in one colour, kept
// inside a radius of about 0.32 so the disc's rim stays free.
#include <string_view>

namespace lb {
class VectorShape;
}

enum class TouchIcon {
  None,  // no picture: the button shows its name
  Use,   // an open hand
  Open,  // a door ajar
  Unlock,
  Hide,  // a locker
  Read,  // a page of lines
  Examine,
  Remove,  // a crowbar prying a plank
  Pickup,
  Throw,
  Fire,
  Reload,
  Flashlight,
  Inventory,
  Crouch,
  Sprint,
  LeanLeft,
  LeanRight,
  Pause,
  QuickLeft,
  QuickRight,
};

std::string_view TouchIconName(TouchIcon icon);
// Replaces the shape's triangles with the icon; false (shape left empty) for None.
bool DrawTouchIcon(TouchIcon icon, lb::VectorShape& shape);
