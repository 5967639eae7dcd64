#pragma once
// Pointer dispatch to widgets and the currently selected widget. Get it with
// engine.Get<EventSystem>(). The frontend (or a test) injects pointer input in screen pixels
// (origin bottom-left); each call dispatches at once:
//   move  → exit on the old hovered handler, enter on the new one; while pressed also begin drag
//           (past dragThreshold), then drag
//   down  → down on the topmost hit's handler, which becomes the pressed object; the selected
//           object becomes the hit's Selectable (or none)
//   up    → up on the pressed object; when a drag runs, drop on the object under the pointer and
//           end drag on the dragged one; otherwise click when the click handler under the pointer
//           is the one pressed
// Only graphics with raycastTarget, of active objects, enabled, and not below a canvas group with
// blocksRaycasts off can be hit; alpha does not matter. An open dropdown takes the next down.
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Object.h"
#include "platform/widgets/PointerEventData.h"
#include "platform/widgets/WidgetWorld.h"

namespace lb {

class Engine;
class GameObject;
class Dropdown;

struct RaycastResult {
  GameObject* gameObject = nullptr;
  Graphic* graphic = nullptr;
  Rect rect;
};

class EventSystem : public EngineSystem {
 public:
  explicit EventSystem(Engine& engine);
  int Order() const override { return -90; }

  float dragThreshold = 10.0f;  // pixels

  void InjectPointerMove(const Vector2& position);
  void InjectPointerDown(const Vector2& position, PointerButton button = PointerButton::Left);
  void InjectPointerUp(const Vector2& position, PointerButton button = PointerButton::Left);
  // Down then up at one point.
  void InjectClick(const Vector2& position, PointerButton button = PointerButton::Left);

  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  void SetSelectedGameObject(GameObject* object);
  // Whether the last pointer position is over a hittable graphic.
  bool IsPointerOverGameObject();
  // Hittable graphics under `position`, topmost first (`out` is cleared first).
  void RaycastAll(const Vector2& position, std::vector<RaycastResult>& out);
  const Vector2& pointerPosition() const { return position_; }
  GameObject* hoveredObject() const { return hovered_.get(); }
  GameObject* pressedObject() const { return pressed_.get(); }
  GameObject* draggedObject() const { return dragged_.get(); }
  bool dragging() const { return dragging_; }

  // Called by Dropdown::Show: the open list takes the next pointer down.
  void NotifyDropdownOpened(Dropdown* dropdown);

  // Drop the references to a scene that is going away.
  void OnSceneUnloading() override;

 private:
  GameObject* TopHit(const Vector2& position);
  void FillEvent(const Vector2& position);
  void UpdateHover(GameObject* hit);
  bool HandleOpenDropdown(const Vector2& position);

  Engine& engine_;
  std::vector<WidgetDrawItem> drawList_;
  std::vector<RaycastResult> hits_;
  PointerEventData event_;
  Vector2 position_;
  PointerButton pressedButton_ = PointerButton::Left;
  bool pressedDown_ = false;
  bool dragging_ = false;
  Ref<GameObject> hovered_;
  Ref<GameObject> hoverHandler_;
  Ref<GameObject> pressed_;
  Ref<GameObject> clickTarget_;
  Ref<GameObject> dragged_;
  Ref<GameObject> selected_;
  Ref<Dropdown> openDropdown_;
};

}  // namespace lb
