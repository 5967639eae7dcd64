/*
 * Turns injected pointer positions into handler calls on widgets. Each call first fills the shared
 * event_ with FillEvent, then finds the topmost hit in a freshly built draw list and updates the
 * hover. A press stores its targets for press, click and drag; later moves and the matching
 * release work on those stored targets, not on whatever lies under the pointer by then. An open
 * dropdown is asked before a press is dispatched and may consume it.
 */
#include "platform/widgets/EventSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/widgets/Dropdown.h"
#include "platform/widgets/EventHandlers.h"
#include "platform/widgets/Graphic.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Selectable.h"

namespace lb {

namespace {

// The first object from `start` up through its parents with an enabled component implementing H.
template <class H>
GameObject* FindHandler(GameObject* start) {
  for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent()) {
    for (const auto& c : t->gameObject().components()) {
      // An object whose matching components are all disabled is passed over, and the search goes
      // on at its parent.
      if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return &t->gameObject();
    }
  }
  return nullptr;
}

// Calls `call` on every enabled component of `object` implementing H. Handlers may add
// components; those added during the call are not visited.
template <class H, class F>
void Execute(GameObject* object, F&& call) {
  if (!object) return;
  const std::size_t count = object->components().size();
  // Walks by index and rechecks the live size, because a handler may add or remove components
  // while the loop runs. The enabled check comes right before each call, so a component disabled
  // by an earlier handler is skipped.
  for (std::size_t i = 0; i < count && i < object->components().size(); ++i) {
    Component* c = object->components()[i].get();
    if (auto* h = dynamic_cast<H*>(c); h && c->isActiveAndEnabled()) call(*h);
  }
}

}  // namespace

EventSystem::EventSystem(Engine& engine) : engine_(engine) {
  drawList_.reserve(256);
  hits_.reserve(32);
}

void EventSystem::RaycastAll(const Vector2& position, std::vector<RaycastResult>& out) {
  out.clear();
  WidgetWorld& world = engine_.Get<WidgetWorld>();
  world.BuildDrawList(world.screenSize(), drawList_, true);
  // Later items are drawn on top, so walking backwards puts the topmost hit first, where TopHit
  // takes it.
  for (auto it = drawList_.rbegin(); it != drawList_.rend(); ++it) {
    if (!it->graphic->raycastTarget || !it->blocksRaycasts || !it->rect.Contains(position)) continue;
    out.push_back({&it->graphic->gameObject(), it->graphic, it->rect});
  }
}

GameObject* EventSystem::TopHit(const Vector2& position) {
  RaycastAll(position, hits_);
  return hits_.empty() ? nullptr : hits_.front().gameObject;
}

bool EventSystem::IsPointerOverGameObject() { return TopHit(position_) != nullptr; }

void EventSystem::FillEvent(const Vector2& position) {
  // Must come before position_ is overwritten: a move from (10, 10) to (30, 40) gives a delta of
  // (20, 30).
  event_.delta = position - position_;
  event_.position = position;
  position_ = position;
  event_.used = false;
  event_.pointerEnter = hoverHandler_.get();
  event_.pointerPress = pressed_.get();
  event_.pointerDrag = dragged_.get();
  event_.dragging = dragging_;
}

void EventSystem::UpdateHover(GameObject* hit) {
  event_.pointerCurrentRaycast = hit;
  hovered_ = hit;
  GameObject* handler = FindHandler<IPointerEnterHandler>(hit);
  GameObject* previous = hoverHandler_.get();
  // Moving between children of one handler changes hovered_ but sends neither exit nor enter.
  if (handler == previous) return;
  if (previous) {
    // Exit runs before hoverHandler_ changes, so the handlers still see the old object as
    // pointerEnter.
    Execute<IPointerExitHandler>(previous, [&](IPointerExitHandler& h) { h.OnPointerExit(event_); });
  }
  hoverHandler_ = handler;
  event_.pointerEnter = handler;
  if (handler) {
    Execute<IPointerEnterHandler>(handler, [&](IPointerEnterHandler& h) { h.OnPointerEnter(event_); });
  }
}

void EventSystem::InjectPointerMove(const Vector2& position) {
  FillEvent(position);
  UpdateHover(TopHit(position));
  // Without a drag target a held press can still end as a click, however far the pointer travels.
  if (!pressedDown_ || !dragged_) return;
  // Measured from the press point, not from the last move, so slow movement adds up. With a
  // threshold of 10, a move by (6, 8) is exactly 10 long and starts the drag. The same call then
  // goes on to send the first OnDrag.
  if (!dragging_ && Vector2::Distance(position, event_.pressPosition) >= dragThreshold) {
    dragging_ = true;
    event_.dragging = true;
    event_.pointerDrag = dragged_.get();
    Execute<IBeginDragHandler>(dragged_.get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(event_); });
  }
  if (dragging_) Execute<IDragHandler>(dragged_.get(), [&](IDragHandler& h) { h.OnDrag(event_); });
}

bool EventSystem::HandleOpenDropdown(const Vector2& position) {
  Dropdown* open = openDropdown_.get();
  // A dropdown closed through Hide leaves its reference here, so it is dropped now and the press
  // goes on as usual.
  if (!open || !open->isExpanded()) {
    openDropdown_.Reset();
    return false;
  }
  const Vector2 screen = engine_.Get<WidgetWorld>().screenSize();
  for (int i = 0; i < static_cast<int>(open->options().size()); ++i) {
    if (open->OptionRect(i, screen).Contains(position)) {
      open->Hide();
      openDropdown_.Reset();
      // Called last because its listeners may open another dropdown; resetting openDropdown_ after
      // that would lose the new one.
      open->SetValue(i);
      return true;
    }
  }
  open->Hide();
  openDropdown_.Reset();
  // A press on the closed dropdown itself only closes it, not re-opens it.
  const RectTransform* rt = open->gameObject().GetComponent<RectTransform>();
  // True consumes the press. A press anywhere else returns false, so it closes the list and still
  // reaches the widget under it.
  return rt && rt->GetScreenRect(screen).Contains(position);
}

void EventSystem::InjectPointerDown(const Vector2& position, PointerButton button) {
  FillEvent(position);
  GameObject* hit = TopHit(position);
  UpdateHover(hit);
  if (HandleOpenDropdown(position)) return;
  pressedDown_ = true;
  pressedButton_ = button;
  dragging_ = false;
  event_.button = button;
  event_.pressPosition = position;
  event_.dragging = false;

  GameObject* downTarget = FindHandler<IPointerDownHandler>(hit);
  clickTarget_ = FindHandler<IPointerClickHandler>(hit);
  // The release goes to pressed_, so with no down handler the click target stands in and can still
  // receive OnPointerUp.
  pressed_ = downTarget ? downTarget : clickTarget_.get();
  GameObject* dragTarget = FindHandler<IDragHandler>(hit);
  // An object that handles only the start of a drag can be dragged too, but one with IDragHandler
  // is preferred, even further up the parents.
  dragged_ = dragTarget ? dragTarget : FindHandler<IBeginDragHandler>(hit);
  event_.pointerPress = pressed_.get();
  event_.pointerDrag = dragged_.get();

  // The selection follows the press: the pressed Selectable, or nothing.
  Selectable* selectable = hit ? hit->GetComponentInParent<Selectable>() : nullptr;
  SetSelectedGameObject(selectable ? &selectable->gameObject() : nullptr);

  // Runs after the press state and the selection are set, so a handler that queries this system
  // sees the new press.
  if (downTarget) Execute<IPointerDownHandler>(downTarget, [&](IPointerDownHandler& h) { h.OnPointerDown(event_); });
}

void EventSystem::InjectPointerUp(const Vector2& position, PointerButton button) {
  FillEvent(position);
  GameObject* hit = TopHit(position);
  UpdateHover(hit);
  // The hover is already updated by now, but only the button that began the press can end it. This
  // also ignores the release after a press that a dropdown consumed.
  if (!pressedDown_ || button != pressedButton_) return;
  event_.button = button;
  if (GameObject* p = pressed_.get())
    Execute<IPointerUpHandler>(p, [&](IPointerUpHandler& h) { h.OnPointerUp(event_); });
  // A drag rules out a click. Otherwise the release must resolve to the same click handler as the
  // press, so pressing a button's label and releasing on its background still clicks.
  if (dragging_) {
    if (GameObject* drop = FindHandler<IDropHandler>(hit))
      Execute<IDropHandler>(drop, [&](IDropHandler& h) { h.OnDrop(event_); });
    if (GameObject* d = dragged_.get()) Execute<IEndDragHandler>(d, [&](IEndDragHandler& h) { h.OnEndDrag(event_); });
  } else if (GameObject* target = clickTarget_.get(); target && FindHandler<IPointerClickHandler>(hit) == target) {
    event_.clickCount = 1;
    Execute<IPointerClickHandler>(target, [&](IPointerClickHandler& h) { h.OnPointerClick(event_); });
  }
  // Cleared only after the handlers have run, so they can still read the pressed and dragged
  // objects.
  pressedDown_ = false;
  dragging_ = false;
  pressed_.Reset();
  clickTarget_.Reset();
  dragged_.Reset();
  event_.pointerPress = nullptr;
  event_.pointerDrag = nullptr;
  event_.dragging = false;
}

void EventSystem::InjectClick(const Vector2& position, PointerButton button) {
  InjectPointerDown(position, button);
  InjectPointerUp(position, button);
}

void EventSystem::SetSelectedGameObject(GameObject* object) { selected_ = object; }

void EventSystem::NotifyDropdownOpened(Dropdown* dropdown) {
  Dropdown* previous = openDropdown_.get();
  // Keeps one list open at a time. Showing the registered dropdown again must not hide it, hence
  // the comparison.
  if (previous && previous != dropdown) previous->Hide();
  openDropdown_ = dropdown;
}

void EventSystem::OnSceneUnloading() {
  hovered_.Reset();
  hoverHandler_.Reset();
  pressed_.Reset();
  clickTarget_.Reset();
  dragged_.Reset();
  selected_.Reset();
  openDropdown_.Reset();
  // Without this, a release arriving after the unload would still be handled as the end of the old
  // press.
  pressedDown_ = false;
  dragging_ = false;
}

}  // namespace lb
