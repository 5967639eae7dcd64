/*
 * Passes one finger event to the input layer and, when that layer reports the finger as primary,
 * repeats it as pointer events for the widgets. A new finger is first tested against the widgets,
 * because the result travels with the queued event.
 */
#include "uikit/TouchFeed.h"

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/widgets/EventHandlers.h"
#include "platform/widgets/EventSystem.h"

namespace touchfeed {
namespace {

// Climbs from the hit object to the root, so touching a label inside a button counts as touching
// the button. The component list is a per-thread buffer, reused between calls and cleared for each
// object.
bool AnswersPointer(const lb::GameObject& object) {
  for (const lb::Transform* t = &object.transform(); t; t = t->parent()) {
    static thread_local std::vector<lb::Component*> components;
    components.clear();
    t->gameObject().GetComponents<lb::Component>(components);
    for (lb::Component* c : components) {
      if (dynamic_cast<lb::IPointerDownHandler*>(c) || dynamic_cast<lb::IPointerClickHandler*>(c) ||
          dynamic_cast<lb::IDragHandler*>(c) || dynamic_cast<lb::IBeginDragHandler*>(c))
        return true;
    }
  }
  return false;
}

// The topmost hittable widget under `at` answers the pointer itself or through a parent.
bool OverMenuWidget(lb::EventSystem& events, const lb::Vector2& at) {
  static thread_local std::vector<lb::RaycastResult> hits;
  events.RaycastAll(at, hits);
  // The front hit decides alone: a widget that answers nothing hides a button lying beneath it.
  return !hits.empty() && hits.front().gameObject && AnswersPointer(*hits.front().gameObject);
}

}  // namespace

void FeedFinger(lb::Engine& engine, int sourceId, lb::TouchPhase phase, const lb::Vector2& position) {
  lb::Input& input = engine.Get<lb::Input>();
  lb::EventSystem& events = engine.Get<lb::EventSystem>();
  const bool overWidget = phase == lb::TouchPhase::Began && OverMenuWidget(events, position);
  // Must be read before AddFingerEvent, which takes in this finger; a negative value means no
  // finger was primary until now.
  const int primaryBefore = input.primaryFinger();
  const bool primary = input.AddFingerEvent(sourceId, phase, position, overWidget);
  if (!primary) return;
  input.SetPointer(position.x, position.y);
  switch (phase) {
    case lb::TouchPhase::Began:
      if (primaryBefore < 0) {
        // The move comes first so the pointer is already at the finger when the press arrives. The
        // test above keeps a press from being sent while an earlier primary finger is still down.
        events.InjectPointerMove(position);
        events.InjectPointerDown(position);
      }
      break;
    case lb::TouchPhase::Moved:
      events.InjectPointerMove(position);
      break;
    case lb::TouchPhase::Ended:
      events.InjectPointerUp(position);
      break;
  }
}

}  // namespace touchfeed
