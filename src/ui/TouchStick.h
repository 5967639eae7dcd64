#pragma once
// A drag area of the touch controls. As a stick it sets the axes `horizontalAxis` and
// `verticalAxis` to the finger's offset from where it went down, divided by `radius` pixels and
// clamped to -1..1, back to 0 on release. As a look area (`lookArea`) it sets them to the drag
// motion of the frame times `lookScale`, back to 0 when the finger rests.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Vector2.h"
#include "platform/widgets/EventHandlers.h"

class TouchStick : public lb::Component,
                   public lb::IPointerDownHandler,
                   public lb::IPointerUpHandler,
                   public lb::IDragHandler,
                   public lb::IBeginDragHandler {
  LB_COMPONENT(TouchStick)

 public:
  static void Reflect(lb::ComponentTypeBuilder<TouchStick>& b);

  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";
  float radius = 80.0f;  // pixels for a full stick deflection
  bool lookArea = false;
  float lookScale = 0.1f;  // axis units per pixel of drag

  void OnPointerDown(lb::PointerEventData& e) override;
  void OnPointerUp(lb::PointerEventData& e) override;
  void OnBeginDrag(lb::PointerEventData& e) override;
  void OnDrag(lb::PointerEventData& e) override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  void SetAxes(float x, float y);
  lb::Vector2 origin_;
  bool movedThisFrame_ = false;
  bool active_ = false;
};
