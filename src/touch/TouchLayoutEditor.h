#pragma once
// The options screen's Touch page editor: a small picture of the screen with every touch button
// on it, which the player drags to new places, plus the page's size, opacity, look-sensitivity,
// left-handed and fixed-stick settings. It edits a copy of the stored layout: Save() writes it to
// the config file and hands it to the level's touch controls; showing the page again (OnEnable)
// starts from what is stored, so leaving without Apply forgets the edits.
#include <array>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/widgets/EventHandlers.h"
#include "platform/widgets/Rect.h"
#include "touch/TouchControls.h"
#include "touch/TouchLayout.h"

namespace lb {
class Engine;
class RectTransform;
class Slider;
class Toggle;
}  // namespace lb

class TouchLayoutEditor : public lb::Component,
                          public lb::IPointerDownHandler,
                          public lb::IPointerUpHandler,
                          public lb::IBeginDragHandler,
                          public lb::IDragHandler {
  LB_COMPONENT(TouchLayoutEditor)

 public:
  // The page's widgets (set by the page builder; any may be null).
  lb::Ref<lb::Slider> sizeSlider, opacitySlider, lookSlider;
  lb::Ref<lb::Toggle> leftHandedToggle, fixedStickToggle;

  void OnEnable() override;
  void Update() override;
  void OnPointerDown(lb::PointerEventData& e) override;
  void OnPointerUp(lb::PointerEventData& e) override;
  void OnBeginDrag(lb::PointerEventData& e) override;
  void OnDrag(lb::PointerEventData& e) override;

  // Reads the stored layout into the editor and its widgets.
  void Load();
  // Writes the edited layout to the config and applies it to the level's controls.
  void Save();
  // Every setting and place back to the defaults (saved by the next Save).
  void ResetToDefaults();
  const TouchLayout& editing() const { return editing_; }
  TouchButtonId dragged() const { return dragged_; }
  // Hooks the widgets' change events to the edited layout (once, by the page builder).
  void Listen();
  // Where the marks stand in a preview `size` pixels large: inside its border and apart, as the
  // buttons will stand in play (and the stab buttons, which play shows alone, clear of the rest).
  void Shown(const lb::Vector2& size, float dpi, TouchControls::Circles& centres,
             std::array<float, kTouchButtonCount>& diameters) const;
  // The stick's ring in the preview: its centre and diameter.
  std::pair<lb::Vector2, float> StickMark(const lb::Vector2& size, float dpi) const;

 private:
  friend TouchLayoutEditor* BuildTouchLayoutPreview(lb::Engine&, lb::GameObject&);
  void SyncWidgets();
  // The preview's rectangle on the screen, and a screen point as a fraction of it.
  lb::Rect PreviewRect() const;
  TouchButtonId ButtonAt(const lb::Vector2& screenPoint) const;

  TouchLayout editing_ = TouchLayout::Defaults();
  TouchButtonId dragged_ = TouchButtonId::Count;
  std::array<lb::RectTransform*, kTouchButtonCount> marks_{};
  lb::RectTransform* stickMark_ = nullptr;
};

// Fills `preview` (a rectangle of the Touch page, 16:9) with the button marks and adds the editor.
TouchLayoutEditor* BuildTouchLayoutPreview(lb::Engine& engine, lb::GameObject& preview);
