#pragma once
// The pictures of the touch controls, drawn as vector shapes in a button's unit square (centre
// 0.5,0.5, the button's disc of radius 0.5). Each is a few strokes and discs in one colour, kept
// inside a radius of about 0.32 so the disc's rim stays free.
#include <string_view>

#include "touch/TouchLayout.h"

namespace lb {
class VectorShape;
}

// A button's picture. The first kTouchButtonCount values are the buttons' own pictures, numbered
// as the buttons are (ButtonIcon), so the buttons are enumerated once, by TouchButtonId; the
// values after them are the pictures Use and Pickup switch to for what they would act on.
enum class TouchIcon : int {
  None = kTouchButtonCount,  // no picture: the button shows its name
  Open,                      // a door ajar (Use)
  Unlock,                    // an open padlock (Use)
  Hide,                      // a locker (Use)
  Examine,                   // a page under a lens (Pickup, over a paper)
  Remove,                    // a crowbar prying a plank (Use)
  Count
};

// The button's own picture.
constexpr TouchIcon ButtonIcon(TouchButtonId id) { return static_cast<TouchIcon>(id); }

std::string_view TouchIconName(TouchIcon icon);
// Replaces the shape's triangles with the icon; false (shape left empty) for None.
bool DrawTouchIcon(TouchIcon icon, lb::VectorShape& shape);
