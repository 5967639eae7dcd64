/*
 * Floats an icon over each followed object while it is in the camera's view and unobstructed.
 * Follow creates a hidden marker, and LateUpdate then decides each frame whether it shows and
 * where. Entries live in items_ until their object is removed, destroyed or deactivated, and the
 * marker is destroyed along with the entry.
 */
#include "world/UIFloatingItem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"

UIFloatingItem* UIFloatingItem::instance = nullptr;

void UIFloatingItem::Reflect(lb::ComponentTypeBuilder<UIFloatingItem>& b) {
  b.Field("distanceDraw", &UIFloatingItem::distanceDraw);
  b.Field("isVisible", &UIFloatingItem::isVisible);
}

void UIFloatingItem::Awake() {
  instance = this;
  engine().SetStateReporter(
      "floatingIcons",
      [this] {
        lb::Json list = lb::Json::array();
        for (const Marker& m : items_) {
          if (!m.target) continue;
          lb::Json j = lb::Json::object();
          j["target"] = m.target->name();
          j["shown"] = m.marker && m.marker->activeSelf();
          list.push_back(std::move(j));
        }
        return list;
      },
      this);
  // The markers drawn this frame, by the object each floats over.
  engine().SetStateReporter(
      "floating",
      [this] {
        lb::Json shown = lb::Json::array();
        for (const Marker& m : items_)
          if (m.target && m.marker && m.marker->activeSelf()) shown.push_back(m.target->name());
        return lb::Json{{"allowed", isVisible}, {"followed", followed()}, {"shown", shown}};
      },
      this);
}

void UIFloatingItem::OnDestroy() {
  // The reporters capture this component, so they must not outlive it.
  engine().RemoveStateReporter("floating");
  engine().RemoveStateReporter("floatingIcons");
  // A newer instance may have taken over in its Awake; that one is kept.
  if (instance == this) instance = nullptr;
}

void UIFloatingItem::Follow(lb::GameObject* object) {
  if (!object) return;
  // Following the same object twice keeps its one marker.
  for (const Marker& m : items_)
    if (m.target.get() == object) return;
  lb::GameObject* marker = engine().CreateGameObject("FloatingIcon", &transform());
  auto* rect = marker->AddComponent<lb::RectTransform>();
  rect->Place({0.5f, 0.5f}, {0.0f, 0.0f}, {markerSize, markerSize});
  auto* image = marker->AddComponent<lb::Image>();
  image->sprite = icon;
  image->raycastTarget = false;
  // Stays hidden until LateUpdate has tested the sight line and placed it, so it never flashes at
  // the centre.
  marker->SetActive(false);
  items_.push_back({object, marker});
}

void UIFloatingItem::RemoveFloatingObject(lb::GameObject* object) {
  for (Marker& m : items_) {
    if (m.target.get() != object) continue;
    if (m.marker) engine().Destroy(m.marker.get());
    // Only marked here and erased after the loop, because erasing inside it would invalidate the
    // iteration.
    m.target = nullptr;
  }
  std::erase_if(items_, [](const Marker& m) { return !m.target; });
}

void UIFloatingItem::SetItemVisible(const lb::GameObject* object, bool visible) {
  for (Marker& m : items_) {
    if (m.target.get() != object) continue;
    m.allowed = visible;
    // Hiding takes effect at once, while showing waits for the next LateUpdate, which must still
    // find the object in sight.
    if (!visible && m.marker && m.marker->activeSelf()) m.marker->SetActive(false);
  }
}

bool UIFloatingItem::MarkerShown(const lb::GameObject* object) const {
  for (const Marker& m : items_)
    if (m.target.get() == object) return m.marker && m.marker->activeSelf();
  return false;
}

// The viewport is meaningful only when this returns true; an early return can leave it unwritten.
bool UIFloatingItem::InSight(const lb::GameObject& target, lb::Vector3& viewport) const {
  const lb::Camera* camera = lb::Camera::main(engine());
  if (!camera) return false;
  const lb::Vector3 from = camera->transform().position();
  const lb::Vector3 at = target.transform().position();
  if (lb::Vector3::Distance(from, at) > distanceDraw) return false;
  viewport = camera->WorldToViewportPoint(at);
  // On screen means x and y within 0 to 1 and z in front of the camera. A point at x 1.2 is past
  // the right edge, and the z test rejects points behind the viewer.
  if (viewport.z <= 0.0f || viewport.x < 0.0f || viewport.x > 1.0f || viewport.y < 0.0f || viewport.y > 1.0f)
    return false;
  // Behind a wall or a door it stays hidden; the key's own collider (or none) lets it show.
  lb::RaycastHit hit;
  // No hit at all means a clear line; triggers are ignored so that invisible volumes do not hide
  // the icon.
  if (!engine().Get<lb::PhysicsWorld>().Linecast(from, at, hit, lb::LayerMask::All(),
                                                 lb::QueryTriggerInteraction::Ignore))
    return true;
  // A hit within 0.15 of the target's position also counts as reaching it, which covers a surface
  // the item lies on or a collider on another object.
  return hit.gameObject() == &target || lb::Vector3::Distance(hit.point, at) < 0.15f;
}

void UIFloatingItem::LateUpdate() {
  bool gone = false;
  for (Marker& m : items_) {
    // Taken up (the pickup is switched off or destroyed): its marker goes with it.
    if (!m.target || !m.target->activeInHierarchy()) {
      if (m.marker) engine().Destroy(m.marker.get());
      m.target = nullptr;
      gone = true;
      continue;
    }
    if (!m.marker) continue;
    lb::Vector3 viewport;
    // The cheap flags come first, so the raycast is skipped for markers that may not show.
    const bool show = isVisible && m.allowed && InSight(*m.target, viewport);
    if (show) {
      if (auto* rect = m.marker->GetComponent<lb::RectTransform>()) {
        // Both anchors on one viewport point pin the marker there at any screen size, with the
        // offset lifting it by 0.6 of its own size.
        rect->anchorMin = rect->anchorMax = {viewport.x, viewport.y};
        rect->anchoredPosition = {0.0f, markerSize * 0.6f};  // just above the thing itself
      }
    }
    // Switched only on a change, so an unchanged marker is not activated again every frame.
    if (m.marker->activeSelf() != show) m.marker->SetActive(show);
  }
  if (gone) std::erase_if(items_, [](const Marker& m) { return !m.target; });
}
