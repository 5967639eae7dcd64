/*
 * Turns finger events into axes, named buttons and keys of Input, and draws the controls that
 * those fingers work. Update drives each frame: it places the views if the layout or screen
 * changed, reads the situation, shows the buttons, hands out the finger events, then writes the
 * axes and draws the stick. A finger gets its owner when it lands and is routed by that owner
 * until it lifts or is set to Ignored. Buttons must be placed and shown before the events are
 * handled, because hits are tested against the centres and shown flags in views_.
 */
#include "touch/TouchControls.h"

#include <algorithm>
#include <cmath>

#include "bindings/BindingNames.h"
#include "bindings/InputController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/VectorShape.h"
#include "platform/widgets/WidgetWorld.h"
#include "uikit/ScreenKit.h"

namespace {

constexpr float kDegreesPerLookUnit = 30.0f;  // the look's turn per axis unit

// Anchored at the parent's bottom-left corner, `centre` and `size` in the parent's units.
void PlaceCentred(lb::RectTransform& rect, const lb::Vector2& centre, const lb::Vector2& size) {
  rect.Place({0.0f, 0.0f}, centre, size);
  rect.pivot = {0.5f, 0.5f};
}

float Length(const lb::Vector2& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// These buttons hang on the rig instead of under the game buttons, and they stay held through
// LetGoAll(true).
bool IsMenuButton(TouchButtonId id) {
  return id == TouchButtonId::Pause || id == TouchButtonId::QuickLeft || id == TouchButtonId::QuickRight;
}

lb::Json RectJson(const lb::Rect& r) {
  return lb::Json::array({std::round(r.x), std::round(r.y), std::round(r.width), std::round(r.height)});
}

lb::Json PointJson(const lb::Vector2& p) { return lb::Json::array({std::round(p.x), std::round(p.y)}); }

// A disc image: a full radial fill draws a round button.
lb::Image* AddDisc(lb::GameObject& object, const lb::Color& color) {
  lb::Image* disc = screenkit::AddImage(object, color);
  disc->imageType = lb::ImageType::Filled;
  disc->fillMethod = lb::FillMethod::Radial360;
  disc->SetFillAmount(1.0f);
  return disc;
}

}  // namespace

void TouchControls::Awake() {
  layout_.Load();
  // The reporter captures this object, so OnDestroy has to remove it before the object is gone.
  engine().SetStateReporter(
      "touch", [this] { return Dump(); }, this);
}

void TouchControls::OnDestroy() { engine().RemoveStateReporter("touch"); }

// No Update follows to release anything, so a key or axis held now would otherwise stay on in
// Input.
void TouchControls::OnDisable() { LetGoAll(false); }

// Only the data changes here; the dirty flag makes the next Update place the buttons again, even
// at the same screen size.
void TouchControls::ApplyLayout(const TouchLayout& layout) {
  layout_ = layout;
  layout_.Sanitize();
  layoutDirty_ = true;
}

// Zero or less means that no density was reported; the assumed one keeps the millimetre sizes
// usable and the divisions by it finite.
float TouchControls::dpi() const {
  const float reported = engine().Get<lb::Input>().displayDpi();
  return reported > 0.0f ? reported : TouchLayout::kAssumedPhoneDpi;
}

bool TouchControls::assumedDpi() const { return engine().Get<lb::Input>().displayDpi() <= 0.0f; }

float TouchControls::EdgeMarginPixels(const lb::Vector2& screen) const {
  // The floor of 2% of the short side takes over at low densities: with a short side of 1080
  // pixels it is 21.6, so the 3 mm win above 7.2 pixels per millimetre.
  return std::max(kEdgeMarginMm * TouchLayout::PixelsPerMm(dpi()), std::min(screen.x, screen.y) * 0.02f);
}

lb::Vector2 TouchControls::StickHome(const lb::Vector2& screen) const {
  const float r = stickRadiusPixels() + EdgeMarginPixels(screen);
  const lb::Vector2 home = {layout_.Mirror(kStickHome).x * screen.x, kStickHome.y * screen.y};
  // The upper bound is raised to r where the screen is too small for the whole ring, since
  // std::clamp needs its bounds in order.
  return {std::clamp(home.x, r, std::max(r, screen.x - r)), std::clamp(home.y, r, std::max(r, screen.y - r))};
}

float TouchControls::stickRadiusPixels() const {
  const lb::Vector2 screen = engine().Get<lb::WidgetWorld>().screenSize();
  const float shortSide = std::min(screen.x, screen.y);
  // The button scale is applied after the maximum, so it resizes the stick in both cases. With a
  // short side of 1080 pixels the floor is 118.8, which the 12 mm pass above 9.9 pixels per
  // millimetre.
  return std::max(kStickRadiusMm * TouchLayout::PixelsPerMm(dpi()), shortSide * 0.11f) * layout_.buttonScale;
}

// KeepApart works on plain arrays, so the centres are copied out and back. Diameters stay as they
// are: crowded buttons move but don't shrink.
void TouchControls::SeparateButtons(const lb::Vector2& screen) {
  Circles centres{};
  std::array<float, kTouchButtonCount> diameters{};
  for (std::size_t i = 0; i < views_.size(); ++i) {
    centres[i] = views_[i].centre;
    diameters[i] = views_[i].diameter;
  }
  KeepApart(centres, diameters, screen, EdgeMarginPixels(screen));
  for (std::size_t i = 0; i < views_.size(); ++i) views_[i].centre = centres[i];
}

bool TouchControls::CanShowTogether(TouchButtonId a, TouchButtonId b) {
  const auto stab = [](TouchButtonId id) { return id == TouchButtonId::QuickLeft || id == TouchButtonId::QuickRight; };
  // Two stab buttons or two others may be up together; a mixed pair only if one is Pause.
  // QuickLeft and Throw may therefore share a spot, while QuickLeft and Pause are kept apart.
  if (stab(a) == stab(b)) return true;
  return a == TouchButtonId::Pause || b == TouchButtonId::Pause;
}

// Buttons held off the edges can come to lie on their neighbours: each overlapping pair is pushed
// apart along the line between them, the one nearer the middle moving, a few rounds; a button on
// the ring to keep off is pushed straight out of it.
void TouchControls::KeepApart(Circles& centres, const std::array<float, kTouchButtonCount>& diameters,
                              const lb::Vector2& area, float margin, Together together, const Ring& keepOff) {
  const lb::Vector2 middle = area * 0.5f;
  const auto apart = [together](std::size_t i, std::size_t j) {
    return together == Together::AllAtOnce ||
           CanShowTogether(static_cast<TouchButtonId>(i), static_cast<TouchButtonId>(j));
  };
  // The clamp comes after the move, so a push towards an edge can be cut short and leave part of
  // the overlap for a later round.
  const auto push = [&](std::size_t m, lb::Vector2 away, float by) {
    centres[m] = centres[m] + away * by;
    const float r = diameters[m] * 0.5f + margin;
    centres[m] = {std::clamp(centres[m].x, r, std::max(r, area.x - r)),
                  std::clamp(centres[m].y, r, std::max(r, area.y - r))};
  };
  const auto unit = [](lb::Vector2 d, float& len) {
    len = Length(d);
    // Centres on the same spot give no direction and would divide by zero, so such a pair is
    // parted straight up and down.
    if (len < 1e-3f) return lb::Vector2{0.0f, 1.0f};
    return d * (1.0f / len);
  };
  // Parting one pair can push a button onto another, and the edge clamp can undo a move, so the
  // rounds repeat until one finds nothing to do. The limit ends layouts that have no room; those
  // keep the positions reached by then.
  for (int round = 0; round < 64; ++round) {
    bool moved = false;
    for (std::size_t i = 0; i < centres.size(); ++i) {
      for (std::size_t j = i + 1; j < centres.size(); ++j) {
        if (!apart(i, j)) continue;
        // The gap asked for between two rims is half the margin. Diameters 100 and 140 with a
        // margin of 20 need centres 130 apart; at 110 one button is pushed by 20.
        const float need = (diameters[i] + diameters[j]) * 0.5f + margin * 0.5f;
        float len = 0.0f;
        const lb::Vector2 d = unit(centres[j] - centres[i], len);
        if (len >= need) continue;
        // Buttons near the edge have little room to give way, so the inner one moves; on a tie it
        // is j. The direction d runs from i to j, hence the minus sign for i.
        const bool moveI = Length(centres[i] - middle) < Length(centres[j] - middle);
        push(moveI ? i : j, moveI ? d * -1.0f : d, need - len);
        moved = true;
      }
      // The ring is tested after the pairs of button i and doesn't move itself. Clearing it can
      // cause a new overlap with a button already passed, which the next round picks up.
      if (keepOff.diameter <= 0.0f) continue;
      const float need = (diameters[i] + keepOff.diameter) * 0.5f + margin * 0.5f;
      float len = 0.0f;
      const lb::Vector2 d = unit(centres[i] - keepOff.centre, len);
      if (len >= need) continue;
      push(i, d, need - len);
      moved = true;
    }
    if (!moved) break;
  }
}

lb::Rect TouchControls::ButtonRect(TouchButtonId id) const {
  const View& v = views_[Index(id)];
  // The corner is the lower left one, as y grows upwards. The size is the laid-out one, without
  // the swelling of a quick-time button.
  return {v.centre.x - v.diameter * 0.5f, v.centre.y - v.diameter * 0.5f, v.diameter, v.diameter};
}

void TouchControls::Place(const lb::Vector2& screen) {
  const float shortSide = std::min(screen.x, screen.y);
  for (int i = 0; i < kTouchButtonCount; ++i) {
    const auto id = static_cast<TouchButtonId>(i);
    View& v = views_[Index(id)];
    const lb::Vector2 f = layout_.Centre(id);
    v.diameter = layout_.DiameterPixels(id, dpi(), shortSide);
    // Whole buttons stay on the screen wherever they were dragged, clear of the rounded corners
    // and notches a phone's edges have.
    const float r = v.diameter * 0.5f + EdgeMarginPixels(screen);
    v.centre = {std::clamp(f.x * screen.x, r, std::max(r, screen.x - r)),
                std::clamp(f.y * screen.y, r, std::max(r, screen.y - r))};
  }
  // Needs the centre and diameter of every button, so it can't be part of the loop above; the
  // rects are placed afterwards from the final centres.
  SeparateButtons(screen);
  for (View& v : views_)
    if (v.rect) PlaceCentred(*v.rect, v.centre, {v.diameter, v.diameter});
  if (lookArea_) {
    // The look area's faint frame: everything right of the stick zone (left when mirrored).
    auto* rt = lookArea_->GetComponent<lb::RectTransform>();
    // Leaves a gap of 12 pixels on both sides. On a screen 2000 wide the stick zone ends at 900, w
    // is 1076 and the frame runs from 912 to 1988, or from 12 to 1088 when mirrored.
    const float w = screen.x * (1.0f - kStickZone) - 24.0f, h = screen.y * 0.72f;
    const float x = layout_.leftHanded ? 12.0f + w * 0.5f : screen.x - 12.0f - w * 0.5f;
    PlaceCentred(*rt, {x, screen.y * 0.42f}, {w, h});
  }
  // Update compares the screen with this size, so a rotation or resize places everything again.
  placedFor_ = screen;
  layoutDirty_ = false;
}

void TouchControls::Redraw(View& view, TouchIcon icon) {
  // Called each frame for every button, so the shape is drawn again only when the icon changes.
  if (!view.shape || view.drawn == icon) return;
  const bool drawn = DrawTouchIcon(icon, *view.shape);
  view.shape->AddRing({0.5f, 0.5f}, 0.455f, 0.5f, 0.8f);  // the rim
  // The button's name stands in as text where the icon has no drawing.
  if (view.label) view.label->gameObject().SetActive(!drawn);
  view.drawn = icon;
}

void TouchControls::ShowButtons(const TouchSituation& situation) {
  // Swings between 0 and 1, two and a half times a second. Unscaled time keeps it beating when
  // game time is slowed or stopped.
  const float pulse = 0.5f + 0.5f * std::sin(static_cast<float>(engine().time().unscaledTime) * 6.2831853f * 2.5f);
  for (int i = 0; i < kTouchButtonCount; ++i) {
    const auto id = static_cast<TouchButtonId>(i);
    View& v = views_[Index(id)];
    const bool show = ButtonShown(id, situation);
    if (!show && v.holders > 0) {
      // A button hidden under the finger lets go; the finger does nothing more until lifted.
      Release(id);
      for (Finger& f : fingers_)
        if (f.owner == Owner::Button && f.button == id) f.owner = Owner::Ignored;
    }
    // Set before the check for an object, so hit tests and the dump also work for a view that has
    // none.
    v.shown = show;
    Redraw(v, IconFor(id, situation));
    if (!v.object) continue;
    // The quick-time objects are the game manager's to show; the others are ours.
    if (id != TouchButtonId::QuickLeft && id != TouchButtonId::QuickRight) v.object->SetActive(show);
    const bool quick = id == TouchButtonId::QuickLeft || id == TouchButtonId::QuickRight;
    const float solid = layout_.opacity;
    const float pressed = v.holders > 0 ? 1.0f : 0.0f;
    if (v.disc) {
      // The pulse moves the alpha of the red disc between 0.35 and 0.7; the other discs follow the
      // layout's opacity and get more solid while held.
      v.disc->color = quick ? lb::Color(0.75f, 0.1f, 0.08f, 0.35f + 0.35f * pulse)
                            : lb::Color(0.06f, 0.06f, 0.07f, std::min(1.0f, solid * 0.55f + 0.25f * pressed));
    }
    if (v.shape) v.shape->color = lb::Color(0.95f, 0.95f, 0.92f, std::min(1.0f, solid + 0.2f + 0.3f * pressed));
    if (quick && v.rect) {
      // Only the drawing grows, by up to 8%; hits are still measured with v.diameter.
      const float d = v.diameter * (1.0f + 0.08f * pulse);
      PlaceCentred(*v.rect, v.centre, {d, d});
    }
  }
}

bool TouchControls::InStickZone(const lb::Vector2& at, const lb::Vector2& screen) const {
  // Left-handed layouts measure from the right edge. On a screen of 2000 by 1000 the zone is x
  // below 900 and y below 800, or x above 1100 when mirrored; the top fifth stays out of it.
  const float x = layout_.leftHanded ? screen.x - at.x : at.x;
  return x < screen.x * kStickZone && at.y < screen.y * kStickZoneTop;
}

TouchButtonId TouchControls::ButtonAt(const lb::Vector2& at) const {
  // Later buttons are drawn on top: search from the end.
  for (int i = kTouchButtonCount - 1; i >= 0; --i) {
    const auto id = static_cast<TouchButtonId>(i);
    const View& v = views_[Index(id)];
    if (!v.shown) continue;
    // With a diameter of 100 a press counts up to 57.5 pixels from the centre. Where two such
    // circles overlap, the later button wins even if the other centre is nearer.
    if (Length(at - v.centre) <= v.diameter * 0.5f * kPressSlop) return id;
  }
  return TouchButtonId::Count;
}

void TouchControls::Press(TouchButtonId id) {
  View& v = views_[Index(id)];
  // Further fingers on a held button are only counted; Input hears of the first press and of the
  // last release.
  if (v.holders++ > 0) return;
  const TouchButtonSpec& spec = SpecOf(id);
  lb::Input& input = engine().Get<lb::Input>();
  if (id == TouchButtonId::Sprint) {
    return;  // written with the stick's sprint in WriteAxes
  }
  if (!spec.button.empty()) input.SetButtonState(spec.button, true);
  if (!spec.binding.empty()) {
    // The binding is looked up at the press, so a changed key works from the next press on. The
    // key found is kept in heldKey, because Release must let go of that same key even if the
    // binding changes in between.
    const InputController* bindings = engine().FindObjectOfType<InputController>(true);
    v.heldKey = bindings ? bindings->GetInput(std::string(spec.binding)) : lb::KeyCode::None;
    if (v.heldKey != lb::KeyCode::None) input.SetKeyState(v.heldKey, true);
  }
}

void TouchControls::Release(TouchButtonId id) {
  View& v = views_[Index(id)];
  // The first test keeps the count from going below zero; the second leaves the button down while
  // another finger still holds it.
  if (v.holders == 0 || --v.holders > 0) return;
  if (id == TouchButtonId::Sprint) return;
  const TouchButtonSpec& spec = SpecOf(id);
  lb::Input& input = engine().Get<lb::Input>();
  if (!spec.button.empty()) input.SetButtonState(spec.button, false);
  if (v.heldKey != lb::KeyCode::None) input.SetKeyState(v.heldKey, false);
  v.heldKey = lb::KeyCode::None;
}

void TouchControls::LetGoAll(bool keepStickAndMenus) {
  for (Finger& f : fingers_) {
    if (f.owner == Owner::Look || (f.owner == Owner::Stick && !keepStickAndMenus)) f.owner = Owner::Ignored;
    if (f.owner == Owner::Button && !(keepStickAndMenus && IsMenuButton(f.button))) {
      // Each finger gives back its own hold, so a button held by two reaches zero after both have
      // been visited.
      Release(f.button);
      f.owner = Owner::Ignored;
    }
  }
  if (!keepStickAndMenus) {
    stick_.finger = -1;
    stick_.value = {};
    stickSprint_ = false;
  }
  lookFinger_ = -1;
  lookDelta_ = {};
  // Writes the zeros at once, which OnDisable relies on as no Update comes after it. When the
  // stick is kept, the WriteAxes at the end of the same Update does the job.
  if (!keepStickAndMenus) WriteAxes();
}

// Lets Update call LetGoAll(true) only when there is something to release. Menu buttons don't
// count: that call leaves them held, so counting them would repeat it every frame.
bool TouchControls::AnyGameButtonHeld() const {
  for (int i = 0; i < kTouchButtonCount; ++i) {
    const auto id = static_cast<TouchButtonId>(i);
    if (!IsMenuButton(id) && views_[Index(id)].holders > 0) return true;
  }
  return false;
}

void TouchControls::UpdateStickValue(const lb::Vector2& at) {
  const float radius = stickRadiusPixels();
  const lb::Vector2 offset = at - stick_.centre;
  const float distance = Length(offset);
  lb::Vector2 value = offset * (1.0f / radius);
  // Past the rim the value keeps its direction at length 1. With a radius of 100, an offset of
  // (90, 120) is 150 long and gives (0.6, 0.8); it also runs, as 150 is over 120 and 0.8 over 0.5.
  // An offset of (140, 70) is far enough out, but its 0.45 forward is too little.
  if (distance > radius) value = offset * (1.0f / distance);
  stick_.value = value;
  // Pushed on past the rim, forward rather than sideways: run.
  stickSprint_ = distance > radius * kSprintPastRim && value.y > 0.5f;
}

// The order of the tests is the order of claims: menu widget, button, stick, look. A button that
// lies inside the stick zone can therefore be pressed, and a menu on top of the controls keeps its
// fingers.
void TouchControls::Began(Finger& f, const lb::FingerEvent& e, const lb::Vector2& screen, bool playing) {
  f = {};
  f.last = e.position;
  if (e.overWidget) {
    f.owner = Owner::Widget;
    return;
  }
  if (const TouchButtonId id = ButtonAt(e.position); id != TouchButtonId::Count) {
    f.owner = Owner::Button;
    f.button = id;
    Press(id);
    return;
  }
  if (InStickZone(e.position, screen) && stick_.finger < 0 && !paused_) {
    const float radius = stickRadiusPixels();
    const lb::Vector2 home = StickHome(screen);
    if (layout_.fixedStick) {
      // A fixed stick takes a thumb up to two radii from its home, so a near miss still works;
      // farther out the finger is ignored until it lifts.
      if (Length(e.position - home) > radius * 2.0f) {
        f.owner = Owner::Ignored;
        return;
      }
      stick_.centre = home;
    } else {
      // Where the thumb lands, kept far enough from the edges for the whole stick to show.
      stick_.centre = {std::clamp(e.position.x, radius, screen.x - radius),
                       std::clamp(e.position.y, radius, screen.y - radius)};
    }
    f.owner = Owner::Stick;
    stick_.finger = e.finger;
    // The value can be off zero from the first touch: a fixed stick leans towards the thumb, and
    // so does a floating one near an edge. With a radius of 100, a thumb 40 pixels from the left
    // edge puts the centre at 100 and x at -0.6.
    UpdateStickValue(e.position);
    return;
  }
  if (InStickZone(e.position, screen) || !playing) {
    f.owner = Owner::Ignored;  // a second thumb on the stick, or the look while the game buttons are down
    return;
  }
  if (lookFinger_ < 0) {
    f.owner = Owner::Look;
    lookFinger_ = e.finger;
  } else {
    f.owner = Owner::Ignored;  // the first finger on the look area keeps it
  }
}

void TouchControls::Moved(Finger& f, const lb::FingerEvent& e) {
  const lb::Vector2 delta = e.position - f.last;
  // Kept up to date for every owner, so each delta covers only the step since the previous event.
  f.last = e.position;
  switch (f.owner) {
    case Owner::Stick:
      UpdateStickValue(e.position);
      break;
    case Owner::Look:
      // Added up, because one frame can bring several moves of the same finger.
      lookDelta_ += delta;
      break;
    case Owner::Button: {
      const View& v = views_[Index(f.button)];
      // The limit lies beyond the press distance, so a finger resting on the rim doesn't lose the
      // button by trembling: a diameter of 100 is caught within 57.5 pixels and held up to 67.5.
      if (Length(e.position - v.centre) > v.diameter * 0.5f * kSlideOff) {
        Release(f.button);
        f.owner = Owner::Ignored;
      }
      break;
    }
    default:
      break;
  }
}

void TouchControls::Ended(Finger& f) {
  switch (f.owner) {
    case Owner::Stick:
      stick_.finger = -1;
      stick_.value = {};
      stickSprint_ = false;
      break;
    case Owner::Look:
      // lookDelta_ is left alone, so what the finger moved earlier in this frame still turns the
      // view.
      lookFinger_ = -1;
      break;
    case Owner::Button:
      Release(f.button);
      break;
    default:
      break;
  }
  f = {};
}

void TouchControls::HandleFinger(const lb::FingerEvent& e, const lb::Vector2& screen, bool playing) {
  // The finger number is used as an index into a fixed array, so numbers outside it are dropped.
  if (e.finger < 0 || e.finger >= static_cast<int>(fingers_.size())) return;
  Finger& f = fingers_[static_cast<std::size_t>(e.finger)];
  switch (e.phase) {
    case lb::TouchPhase::Began:
      Began(f, e, screen, playing);
      break;
    case lb::TouchPhase::Moved:
      Moved(f, e);
      break;
    case lb::TouchPhase::Ended:
      Ended(f);
      break;
  }
}

void TouchControls::WriteAxes() {
  lb::Input& input = engine().Get<lb::Input>();
  // Turn per pixel: kLookDegreesPerMm over the display's pixels per millimetre.
  const float lookPerPixel =
      kLookDegreesPerMm * layout_.lookSensitivity / kDegreesPerLookUnit / TouchLayout::PixelsPerMm(dpi());
  // The stick goes out as it is, the look as a turn for this frame's pixels. At sensitivity 1 and
  // 10 pixels per millimetre, 60 pixels are 6 mm, which gives 0.5 axis units or 15 degrees.
  const std::array<float, 4> axes{stick_.value.x, stick_.value.y, lookDelta_.x * lookPerPixel,
                                  lookDelta_.y * lookPerPixel};
  static constexpr std::array<std::string_view, 4> names{input_axis::Horizontal, input_axis::Vertical,
                                                         lb::Input::MouseX, lb::Input::MouseY};
  // Written while in use and once more to let go, so a resting finger never overrides a script,
  // a key or a controller.
  for (std::size_t i = 0; i < axes.size(); ++i) {
    if (axes[i] != 0.0f || written_[i] != 0.0f) input.SetAxis(names[i], axes[i]);
    written_[i] = axes[i];
  }
  // Stick and button share one named button, so they are joined here: letting go of one doesn't
  // stop the run while the other holds it. Only changes are written, which leaves a sprint from
  // another source alone.
  const bool sprint = stickSprint_ || views_[Index(TouchButtonId::Sprint)].holders > 0;
  if (sprint != sprintHeld_) input.SetButtonState(input_button::Sprint, sprint);
  sprintHeld_ = sprint;
}

void TouchControls::DrawStick(const lb::Vector2& screen) {
  if (!stickBase_ || !stickKnob_) return;
  const float radius = stickRadiusPixels();
  stickBase_->SetActive(!paused_);
  // At rest the stick waits, faint, at its home; a thumb brings it to where it lands.
  const bool active = stick_.finger >= 0;
  const lb::Vector2 home = StickHome(screen);
  const lb::Vector2 centre = active ? stick_.centre : home;
  PlaceCentred(*stickBase_->GetComponent<lb::RectTransform>(), centre, {radius * 2.0f, radius * 2.0f});
  const float knob = radius * 0.8f;
  // The knob is a child of the base, which is two radii wide, so its rest position is (radius,
  // radius). With a radius of 100 a value of (0.6, 0.8) puts it at (160, 180), and at full
  // deflection its centre lies on the rim.
  const lb::Vector2 knobAt = {radius + stick_.value.x * radius, radius + stick_.value.y * radius};
  PlaceCentred(*stickKnob_->GetComponent<lb::RectTransform>(), knobAt, {knob, knob});
  const float solid = layout_.opacity * (active ? 1.0f : 0.6f);
  if (auto* ring = stickBase_->GetComponent<lb::VectorShape>()) ring->color = lb::Color(0.95f, 0.95f, 0.92f, solid);
  if (auto* disc = stickKnob_->GetComponent<lb::Image>())
    disc->color = stick_.sprint ? lb::Color(0.95f, 0.75f, 0.3f, std::min(1.0f, solid + 0.2f))
                                : lb::Color(0.9f, 0.9f, 0.88f, std::min(1.0f, solid * 0.8f + 0.1f));
}

void TouchControls::Update() {
  lb::Input& input = engine().Get<lb::Input>();
  const lb::Vector2 screen = engine().Get<lb::WidgetWorld>().screenSize();
  // An exact comparison is enough, as placedFor_ is a copy of the size last used.
  if (layoutDirty_ || screen.x != placedFor_.x || screen.y != placedFor_.y) Place(screen);
  const TouchSituation situation = ReadTouchSituation(gameButtons.get(), quickLeft.get(), quickRight.get());
  const bool playing = gameButtons ? situation.playing : true;
  // A bare rig (no game manager objects) keeps its game buttons up.
  TouchSituation shownFor = situation;
  shownFor.playing = playing;
  // The game buttons and the look go down with the manager's controller object; the stick stays.
  if (!playing && (lookFinger_ >= 0 || AnyGameButtonHeld())) LetGoAll(true);
  // The pause menu covers the screen: the stick lets go and hides under it.
  if (situation.paused && !paused_) LetGoAll(false);
  // Set after the comparison above, so the release happens once as the pause begins; Began then
  // refuses new thumbs on the stick while it stays set.
  paused_ = situation.paused;
  // Comes before the finger events, so a button that has just gone can't be pressed and one that
  // has just come up can. A press made below gets its highlight in the next frame.
  ShowButtons(shownFor);
  // Cleared before the events and not after writing, so a frame without motion writes zero and the
  // view stops turning.
  lookDelta_ = {};
  for (const lb::FingerEvent& e : input.fingerEvents()) HandleFinger(e, screen, playing);
  // Copied once all events are in, so the stick() state and the drawing show the frame's final
  // answer.
  stick_.sprint = stickSprint_;
  WriteAxes();
  DrawStick(screen);
}

lb::Json TouchControls::Dump() const {
  lb::Json buttons = lb::Json::array();
  for (int i = 0; i < kTouchButtonCount; ++i) {
    const auto id = static_cast<TouchButtonId>(i);
    const View& v = views_[Index(id)];
    // Hidden buttons are left out altogether, so a missing name in the dump means not shown.
    if (!v.shown) continue;
    buttons.push_back({{"name", std::string(SpecOf(id).name)},
                       {"icon", std::string(TouchIconName(v.drawn))},
                       {"rect", RectJson(ButtonRect(id))},
                       {"held", v.holders > 0}});
  }
  lb::Json out = {
      {"buttons", buttons},
      {"stick",
       {{"finger", stick_.finger},
        {"centre", PointJson(stick_.centre)},
        {"value", lb::Json::array({stick_.value.x, stick_.value.y})},
        {"sprint", stick_.sprint},
        {"fixed", layout_.fixedStick}}},
      {"look", {{"finger", lookFinger_}, {"sensitivity", layout_.lookSensitivity}}},
      {"layout", {{"scale", layout_.buttonScale}, {"opacity", layout_.opacity}, {"leftHanded", layout_.leftHanded}}},
      {"dpi", dpi()},
      {"dpiAssumed", assumedDpi()},
  };
  return out;
}

// The sizes of 10 by 10 given to the parts are only a start: layoutDirty_ begins as true, so the
// first Update places the buttons and the look area, and DrawStick sizes the stick each frame.
TouchControls* BuildTouchControls(lb::Engine& engine, lb::GameObject& rig, lb::GameObject& gameButtons) {
  using namespace screenkit;
  // One canvas unit is one pixel here: the controls size themselves in millimetres.
  if (auto* canvas = rig.GetComponent<lb::Canvas>()) {
    canvas->referenceResolution = {0.0f, 0.0f};
    canvas->scaleFactor = 1.0f;
  }
  auto* controls = rig.AddComponent<TouchControls>();
  controls->gameButtons = &gameButtons;

  lb::GameObject* look = MakeRect(engine, "LookArea", gameButtons, {0.0f, 0.0f}, {0.0f, 0.0f}, {10.0f, 10.0f});
  auto* frame = look->AddComponent<lb::VectorShape>();
  // Four faint corner marks: the area is the screen's, not a box to aim at.
  for (const lb::Vector2 c : {lb::Vector2(0, 0), lb::Vector2(1, 0), lb::Vector2(1, 1), lb::Vector2(0, 1)}) {
    // The signs point from each corner into the area. On the right side the stroke runs from 1
    // back to 0.94, so min and max put the box's corners in order.
    const float sx = c.x > 0.5f ? -1.0f : 1.0f, sy = c.y > 0.5f ? -1.0f : 1.0f;
    frame->AddBox({std::min(c.x, c.x + sx * 0.06f), std::min(c.y, c.y + sy * 0.006f)},
                  {std::max(c.x, c.x + sx * 0.06f), std::max(c.y, c.y + sy * 0.006f)});
    frame->AddBox({std::min(c.x, c.x + sx * 0.004f), std::min(c.y, c.y + sy * 0.09f)},
                  {std::max(c.x, c.x + sx * 0.004f), std::max(c.y, c.y + sy * 0.09f)});
  }
  frame->color = lb::Color(1.0f, 1.0f, 1.0f, 0.18f);
  controls->lookArea_ = look;

  // The stick belongs to the rig, like the pause button: it works from the start of a run (under
  // the tutorial too) whatever the manager does with the game buttons.
  lb::GameObject* base = MakeRect(engine, "MoveStick", rig, {0.0f, 0.0f}, {0.0f, 0.0f}, {10.0f, 10.0f});
  auto* ring = base->AddComponent<lb::VectorShape>();
  ring->AddDisc({0.5f, 0.5f}, 0.5f, 0.12f, 40);
  ring->AddRing({0.5f, 0.5f}, 0.47f, 0.5f, 1.0f, 48);
  for (int i = 0; i < 4; ++i) {
    // Small marks at the rim: pushing past them runs (the forward one is the brightest).
    const float a = 1.5707963f * static_cast<float>(i) + 1.5707963f;
    // The angle starts at a quarter turn, so mark 0 points up, which is forward, and runs from
    // (0.5, 0.86) to (0.5, 0.94) in the shape's unit square.
    const lb::Vector2 d(std::cos(a), std::sin(a));
    ring->AddLine(lb::Vector2(0.5f, 0.5f) + d * 0.36f, lb::Vector2(0.5f, 0.5f) + d * 0.44f, 0.03f,
                  i == 0 ? 1.0f : 0.5f);
  }
  controls->stickBase_ = base;
  // As a child of the base the knob moves and hides with it.
  lb::GameObject* knob = MakeRect(engine, "Knob", *base, {0.0f, 0.0f}, {0.0f, 0.0f}, {10.0f, 10.0f});
  AddDisc(*knob, lb::Color(0.9f, 0.9f, 0.88f, 0.4f));
  controls->stickKnob_ = knob;

  for (int i = 0; i < kTouchButtonCount; ++i) {
    const auto id = static_cast<TouchButtonId>(i);
    lb::GameObject& parent = IsMenuButton(id) ? rig : gameButtons;
    const std::string name(SpecOf(id).name);
    lb::GameObject* object = MakeRect(engine, name, parent, {0.0f, 0.0f}, {0.0f, 0.0f}, {10.0f, 10.0f});
    // The view's place in the array is the button's enum value, which Index and the hit test rely
    // on.
    TouchControls::View& v = controls->views_[static_cast<std::size_t>(i)];
    v.object = object;
    v.rect = object->GetComponent<lb::RectTransform>();
    v.disc = AddDisc(*object, lb::Color(0.06f, 0.06f, 0.07f, 0.3f));
    v.shape = object->AddComponent<lb::VectorShape>();
    v.label = AddText(*MakeFill(engine, "Text", *object), name, 16);
    v.label->raycastTarget = false;
    // An empty situation gives the ordinary icons, so the buttons have a picture before the first
    // Update.
    controls->Redraw(v, IconFor(id, {}));
  }
  // ReadTouchSituation takes the stab prompts from whether these objects are active. ShowButtons
  // leaves their active state alone, as it would otherwise overwrite the very signal it is fed.
  controls->quickLeft = controls->views_[static_cast<std::size_t>(TouchButtonId::QuickLeft)].object;
  controls->quickRight = controls->views_[static_cast<std::size_t>(TouchButtonId::QuickRight)].object;
  // The game manager shows one of them when the stab escape begins.
  controls->quickLeft->SetActive(false);
  controls->quickRight->SetActive(false);
  return controls;
}
