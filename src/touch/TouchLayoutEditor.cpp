/*
 * Lets the player arrange the touch buttons on a miniature screen. Changes from widgets and drags
 * go into `editing_`, a working copy that reaches the config and the live controls only through
 * Save. A press picks a button with ButtonAt, drag events move its stored centre, and Update
 * places the marks again from the copy. Drawing and hit testing both take their geometry from
 * Shown, so a press lands on the button where it is seen.
 */
#include "touch/TouchLayoutEditor.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Toggle.h"
#include "platform/widgets/VectorShape.h"
#include "platform/widgets/WidgetWorld.h"
#include "touch/TouchContext.h"
#include "touch/TouchControls.h"
#include "touch/TouchIcons.h"
#include "uikit/ScreenKit.h"

namespace {

// The preview stands for a phone screen of this many pixels.
constexpr lb::Vector2 kPhone{1280.0f, 720.0f};

// Anchored at the parent's bottom-left corner, `centre` and `size` in the parent's units.
void PlaceCentred(lb::RectTransform& rect, const lb::Vector2& centre, const lb::Vector2& size) {
  rect.Place({0.0f, 0.0f}, centre, size);
  // A pivot in the middle makes `centre` the rectangle's middle instead of its corner.
  rect.pivot = {0.5f, 0.5f};
}

}  // namespace

// Each enabling reads the config again, so edits that were not saved are dropped.
void TouchLayoutEditor::OnEnable() { Load(); }

// The drag is cancelled too, so a press made before the reload cannot move a button of the fresh
// layout.
void TouchLayoutEditor::Load() {
  editing_.Load();
  dragged_ = TouchButtonId::Count;
  SyncWidgets();
}

// Cleaning comes first so that the config and the running controls receive the same values.
// Without a TouchControls object the layout is still written.
void TouchLayoutEditor::Save() {
  editing_.Sanitize();
  editing_.Save();
  if (auto* controls = engine().FindObjectOfType<TouchControls>(true)) controls->ApplyLayout(editing_);
}

// Changes the working copy alone; the config keeps the old layout until Save.
void TouchLayoutEditor::ResetToDefaults() {
  editing_ = TouchLayout::Defaults();
  SyncWidgets();
}

// The widgets are set without notification, because the callbacks from Listen would otherwise
// write back into the layout being displayed. Widgets that are not set are skipped.
void TouchLayoutEditor::SyncWidgets() {
  if (sizeSlider) sizeSlider->SetValueWithoutNotify(editing_.buttonScale);
  if (opacitySlider) opacitySlider->SetValueWithoutNotify(editing_.opacity);
  if (lookSlider) lookSlider->SetValueWithoutNotify(editing_.lookSensitivity);
  if (leftHandedToggle) leftHandedToggle->SetIsOnWithoutNotify(editing_.leftHanded);
  if (fixedStickToggle) fixedStickToggle->SetIsOnWithoutNotify(editing_.fixedStick);
}

// Assign the widgets before calling this: a null one is passed over and gets no listener later.
// The callbacks hold a Ref and test it, so a widget that outlives the editor does not write into a
// destroyed object.
void TouchLayoutEditor::Listen() {
  if (sizeSlider)
    sizeSlider->onValueChanged.AddListener([self = lb::Ref<TouchLayoutEditor>(this)](float v) {
      if (self) self->editing_.buttonScale = v;
    });
  if (opacitySlider)
    opacitySlider->onValueChanged.AddListener([self = lb::Ref<TouchLayoutEditor>(this)](float v) {
      if (self) self->editing_.opacity = v;
    });
  if (lookSlider)
    lookSlider->onValueChanged.AddListener([self = lb::Ref<TouchLayoutEditor>(this)](float v) {
      if (self) self->editing_.lookSensitivity = v;
    });
  if (leftHandedToggle)
    leftHandedToggle->onValueChanged.AddListener([self = lb::Ref<TouchLayoutEditor>(this)](bool on) {
      if (self) self->editing_.leftHanded = on;
    });
  if (fixedStickToggle)
    fixedStickToggle->onValueChanged.AddListener([self = lb::Ref<TouchLayoutEditor>(this)](bool on) {
      if (self) self->editing_.fixedStick = on;
    });
}

// Returns screen pixels, or an empty rectangle without a RectTransform; callers check width and
// height before dividing by them.
lb::Rect TouchLayoutEditor::PreviewRect() const {
  const auto* rect = gameObject().GetComponent<lb::RectTransform>();
  return rect ? rect->GetScreenRect(engine().Get<lb::WidgetWorld>().screenSize()) : lb::Rect{};
}

// Works in whatever unit `size` has: Update passes canvas units, ButtonAt screen pixels. Results
// are relative to the preview's bottom-left corner. Shifts made here affect only the display, not
// the stored centres.
void TouchLayoutEditor::Shown(const lb::Vector2& size, float dpi, TouchControls::Circles& centres,
                              std::array<float, kTouchButtonCount>& diameters) const {
  const float margin = std::min(size.x, size.y) * 0.02f;
  for (int i = 0; i < kTouchButtonCount; ++i) {
    const auto id = static_cast<TouchButtonId>(i);
    const lb::Vector2 c = editing_.Centre(id);
    // The size is computed for the phone screen and then scaled by width: about 153.5 of 1280
    // pixels becomes about 77 in a preview 640 wide.
    const float d = editing_.DiameterPixels(id, dpi, kPhone.y) / kPhone.x * size.x;
    const float r = d * 0.5f + margin;
    diameters[static_cast<std::size_t>(i)] = d;
    // Keeps the whole mark plus margin inside. In a 640 by 360 preview at 300 dpi, LeanLeft's
    // centre at 22.4 moves to about 33.8. The inner max keeps the upper bound from falling below
    // the lower one, which std::clamp does not allow, when the preview is smaller than the mark.
    centres[static_cast<std::size_t>(i)] = {std::clamp(c.x * size.x, r, std::max(r, size.x - r)),
                                            std::clamp(c.y * size.y, r, std::max(r, size.y - r))};
  }
  // The stick's ring is drawn too: the buttons keep off it as off each other.
  const auto [stick, stickDiameter] = StickMark(size, dpi);
  TouchControls::KeepApart(centres, diameters, size, margin, TouchControls::Together::AllAtOnce,
                           {stick, stickDiameter});
}

std::pair<lb::Vector2, float> TouchLayoutEditor::StickMark(const lb::Vector2& size, float dpi) const {
  // The stick's home is mirrored like the buttons, so it changes sides with the handedness
  // setting.
  const lb::Vector2 home = editing_.Mirror(TouchControls::kStickHome);
  const float d =
      2.0f * TouchControls::kStickRadiusMm * TouchLayout::PixelsPerMm(dpi) * editing_.buttonScale / kPhone.x * size.x;
  return {{home.x * size.x, home.y * size.y}, d};
}

// Takes a point in screen pixels and returns Count when nothing is close enough.
TouchButtonId TouchLayoutEditor::ButtonAt(const lb::Vector2& p) const {
  const lb::Rect r = PreviewRect();
  if (r.width <= 0.0f || r.height <= 0.0f) return TouchButtonId::Count;
  TouchControls::Circles centres{};
  std::array<float, kTouchButtonCount> diameters{};
  Shown({r.width, r.height}, engine().Get<lb::Input>().displayDpi(), centres, diameters);
  TouchButtonId best = TouchButtonId::Count;
  float bestDistance = 0.0f;
  for (int i = 0; i < kTouchButtonCount; ++i) {
    const auto id = static_cast<TouchButtonId>(i);
    const lb::Vector2 at{r.x + centres[static_cast<std::size_t>(i)].x, r.y + centres[static_cast<std::size_t>(i)].y};
    const float radius = diameters[static_cast<std::size_t>(i)] * 0.5f;
    const float d = std::hypot(p.x - at.x, p.y - at.y);
    // The reach is 20% beyond the drawn edge, for a small target under a thumb: a mark of radius
    // 38 answers up to 45.6. Where reaches overlap the nearest centre wins, and a tie goes to the
    // earlier button.
    if (d <= radius * 1.2f && (best == TouchButtonId::Count || d < bestDistance)) {
      best = id;
      bestDistance = d;
    }
  }
  return best;
}

// A press on empty space stores Count, which makes OnDrag ignore the movement that follows.
void TouchLayoutEditor::OnPointerDown(lb::PointerEventData& e) { dragged_ = ButtonAt(e.position); }
void TouchLayoutEditor::OnPointerUp(lb::PointerEventData&) { dragged_ = TouchButtonId::Count; }
// The first drag event already carries a position, so it is handled as a movement.
void TouchLayoutEditor::OnBeginDrag(lb::PointerEventData& e) { OnDrag(e); }

void TouchLayoutEditor::OnDrag(lb::PointerEventData& e) {
  if (dragged_ == TouchButtonId::Count) return;
  const lb::Rect r = PreviewRect();
  if (r.width <= 0.0f || r.height <= 0.0f) return;
  // Converts the pointer to a fraction of the preview: with the left edge at 100 and a width of
  // 640, x 420 gives 0.5. The centre jumps to the pointer, and MoveTo stops it at the screen's
  // edge.
  editing_.MoveTo(dragged_, {(e.position.x - r.x) / r.width, (e.position.y - r.y) / r.height});
}

void TouchLayoutEditor::Update() {
  // The marks follow the edited layout, in the preview's own units (its size in canvas units).
  const auto* rect = gameObject().GetComponent<lb::RectTransform>();
  if (!rect) return;
  const lb::Vector2 size = rect->sizeDelta;
  const float dpi = engine().Get<lb::Input>().displayDpi();
  TouchControls::Circles centres{};
  std::array<float, kTouchButtonCount> diameters{};
  Shown(size, dpi, centres, diameters);
  for (int i = 0; i < kTouchButtonCount; ++i) {
    const auto id = static_cast<TouchButtonId>(i);
    lb::RectTransform* mark = marks_[static_cast<std::size_t>(i)];
    if (!mark) continue;
    const float d = diameters[static_cast<std::size_t>(i)];
    PlaceCentred(*mark, centres[static_cast<std::size_t>(i)], {d, d});
    // The dragged mark turns red. The others keep a base alpha of 0.3, so even the lowest opacity
    // of 0.15 gives a visible 0.375.
    if (auto* disc = mark->gameObject().GetComponent<lb::Image>())
      disc->color = id == dragged_ ? lb::Color(0.62f, 0.18f, 0.14f, 0.95f)
                                   : lb::Color(0.06f, 0.06f, 0.07f, 0.3f + 0.5f * editing_.opacity);
    // The picture is more solid than its disc: opacity 0.5 gives 0.8, and from 0.7 upward it is
    // fully opaque.
    if (auto* icon = mark->gameObject().GetComponent<lb::VectorShape>())
      icon->color = lb::Color(0.95f, 0.95f, 0.92f, std::min(1.0f, editing_.opacity + 0.3f));
  }
  if (stickMark_) {
    const auto [home, d] = StickMark(size, dpi);
    PlaceCentred(*stickMark_, home, {d, d});
  }
}

// Fills in the stick mark and the button marks but not the sliders and toggles, which the editor
// needs separately before Listen.
TouchLayoutEditor* BuildTouchLayoutPreview(lb::Engine& engine, lb::GameObject& preview) {
  using namespace screenkit;
  AddImage(preview, lb::Color(0.02f, 0.02f, 0.025f, 0.9f), true);  // catches the drags
  auto* editor = preview.AddComponent<TouchLayoutEditor>();
  // The screen's outline.
  lb::GameObject* frame = MakeFill(engine, "Frame", preview);
  auto* outline = frame->AddComponent<lb::VectorShape>();
  // The edges use different fractions so that they look equally thick on a wide screen: 0.006 of
  // 720 is about 4.3 and 0.0035 of 1280 about 4.5.
  outline->AddBox({0.0f, 0.0f}, {1.0f, 0.006f});
  outline->AddBox({0.0f, 0.994f}, {1.0f, 1.0f});
  outline->AddBox({0.0f, 0.0f}, {0.0035f, 1.0f});
  outline->AddBox({0.9965f, 0.0f}, {1.0f, 1.0f});
  outline->color = lb::Color(0.62f, 0.18f, 0.14f, 0.8f);
  // Position and size are placeholders that Update replaces.
  lb::GameObject* stick = MakeRect(engine, "StickMark", preview, {0.0f, 0.0f}, {0.0f, 0.0f}, {10.0f, 10.0f});
  auto* ring = stick->AddComponent<lb::VectorShape>();
  // An outer radius of 0.5 fills the square, so the mark's size equals the ring's diameter.
  ring->AddRing({0.5f, 0.5f}, 0.46f, 0.5f, 1.0f, 40);
  ring->AddDisc({0.5f, 0.5f}, 0.2f, 0.6f);
  ring->color = lb::Color(0.95f, 0.95f, 0.92f, 0.5f);
  editor->stickMark_ = stick->GetComponent<lb::RectTransform>();
  for (int i = 0; i < kTouchButtonCount; ++i) {
    const auto id = static_cast<TouchButtonId>(i);
    lb::GameObject* mark =
        MakeRect(engine, std::string(SpecOf(id).name) + "Mark", preview, {0.0f, 0.0f}, {0.0f, 0.0f}, {10.0f, 10.0f});
    lb::Image* disc = AddImage(*mark, lb::Color(0.06f, 0.06f, 0.07f, 0.6f));
    disc->imageType = lb::ImageType::Filled;
    disc->fillMethod = lb::FillMethod::Radial360;
    auto* icon = mark->AddComponent<lb::VectorShape>();
    DrawTouchIcon(IconFor(id, {}), *icon);
    // The rim must follow DrawTouchIcon, which clears the shape.
    icon->AddRing({0.5f, 0.5f}, 0.45f, 0.5f, 0.8f);
    // Stored under the button's id, the index by which Update pairs marks with centres and
    // diameters.
    editor->marks_[static_cast<std::size_t>(i)] = mark->GetComponent<lb::RectTransform>();
  }
  return editor;
}
