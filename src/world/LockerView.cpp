#include "world/LockerView.h"

#include "building/AIInteractibleObject.h"
#include "building/DynamicObjectInterface.h"
#include "interfaces/PlayerInterface.h"
#include "platform/core/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/widgets/VectorShape.h"

namespace {

constexpr float kDark = 0.97f;     // the cabinet's inside
constexpr float kSlitLit = 0.12f;  // the middle of a slit: the room shows through
constexpr int kSlits = 7;
constexpr float kVentLeft = 0.2f, kVentRight = 0.8f;
constexpr float kVentBottom = 0.46f, kVentTop = 0.74f;

}  // namespace

void LockerView::Reflect(lb::ComponentTypeBuilder<LockerView>& b) { (void)b; }

void LockerView::Awake() {
  engine().SetStateReporter(
      "lockerView",
      [this] {
        lb::Json j = lb::Json::object();
        j["inside"] = inside_;
        j["doorShut"] = shut_;
        j["viewShown"] = shown_;
        return j;
      },
      this);
}

void LockerView::OnDestroy() {
  engine().RemoveStateReporter("lockerView");
  Show(false, nullptr);
}

void LockerView::DrawVents(lb::VectorShape& s) {
  s.Clear();
  // Solid dark round the vent.
  s.AddBox({0.0f, 0.0f}, {kVentLeft, 1.0f}, kDark);
  s.AddBox({kVentRight, 0.0f}, {1.0f, 1.0f}, kDark);
  s.AddBox({kVentLeft, 0.0f}, {kVentRight, kVentBottom}, kDark);
  s.AddBox({kVentLeft, kVentTop}, {kVentRight, 1.0f}, kDark);
  // Slats and slits in turn; each slit is brightest along its middle and fades into the metal
  // above and below, and towards its ends.
  const float pitch = (kVentTop - kVentBottom) / static_cast<float>(kSlits);
  const float slit = pitch * 0.42f;
  const float fade = 0.035f;  // of the screen's width, at the slit's ends
  for (int i = 0; i < kSlits; ++i) {
    const float y0 = kVentBottom + pitch * static_cast<float>(i);
    const float s0 = y0 + (pitch - slit) * 0.5f, s1 = s0 + slit, mid = (s0 + s1) * 0.5f;
    s.AddBox({kVentLeft, y0}, {kVentRight, s0}, kDark);
    s.AddBox({kVentLeft, s1}, {kVentRight, y0 + pitch}, kDark);
    const float l = kVentLeft, r = kVentRight, li = l + fade, ri = r - fade;
    // The fade is stepped: three strips per half, each a little darker towards the metal.
    for (int k = 0; k < 3; ++k) {
      const float t0 = static_cast<float>(k) / 3.0f, t1 = static_cast<float>(k + 1) / 3.0f;
      const float a = kDark + (kSlitLit - kDark) * (t0 + t1) * 0.5f;
      s.AddBox({li, s0 + (mid - s0) * t0}, {ri, s0 + (mid - s0) * t1}, a);
      s.AddBox({li, s1 - (s1 - mid) * t1}, {ri, s1 - (s1 - mid) * t0}, a);
    }
    s.AddBox({l, s0}, {li, s1}, kDark * 0.9f);
    s.AddBox({ri, s0}, {r, s1}, kDark * 0.9f);
  }
}

void LockerView::LateUpdate() {
  if (!player_) player_ = PlayerInterface::Find(engine());
  PlayerInterface* p = player_.get();
  const AIInteractibleObject* locker = p && p->isInLocker ? p->currentLocker.get() : nullptr;
  DynamicObjectInterface* door = locker ? locker->dynamicObj.get() : nullptr;
  inside_ = locker != nullptr;
  shut_ = door && !door->isOpened;
  const bool show = inside_ && shut_;
  if (show != shown_ || (show && hiddenDoor_.get() != &door->gameObject()))
    Show(show, show ? &door->gameObject() : nullptr);
}

void LockerView::Show(bool show, lb::GameObject* door) {
  for (auto& r : hiddenRenderers_)
    if (r) r->SetEnabled(true);
  hiddenRenderers_.clear();
  hiddenDoor_ = nullptr;
  if (show && door) {
    // The slits are drawn over the view; the door's panel in front of the eyes would hide them.
    for (lb::MeshRenderer* r : door->GetComponentsInChildren<lb::MeshRenderer>()) {
      if (!r->enabled()) continue;
      r->SetEnabled(false);
      hiddenRenderers_.emplace_back(r);
    }
    hiddenDoor_ = door;
  }
  if (overlay) overlay->SetActive(show);
  if (hiddenMark) hiddenMark->SetActive(show);
  shown_ = show;
}
