#pragma once
// The one way fingers enter the game, from a touch screen or a script. Each event is queued on the
// touch-input layer (Input::AddFingerEvent) for the on-screen controls, marked when the finger
// lands on a menu widget that answers the pointer (a button, a slider, a list), and the primary
// finger (the first one down) also drives the widgets' pointer, so menus work by touch while
// other fingers hold the stick or the look.
#include "platform/core/Vector2.h"
#include "platform/input/InputScript.h"

namespace lb {
class Engine;
}

namespace touchfeed {

void FeedFinger(lb::Engine& engine, int sourceId, lb::TouchPhase phase, const lb::Vector2& position);

}  // namespace touchfeed
