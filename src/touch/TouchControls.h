#pragma once
// The on-screen touch controls of a level: a thumb stick on the left, a look area on the right and
// round icon buttons that show only when they can do something. Every finger is tracked on its
// own, so the stick, the look and a button work at once:
//   - a finger landing in the stick zone (which works even while the game buttons are down, but not
//     under the pause menu) (the left 45% of the
//   screen, mirrored for left-handed
//     players) owns the stick: with a floating stick the stick's centre jumps to where it lands,
//     with a fixed one it must land near the stick's home. Its offset over the stick radius sets
//     the axes "Horizontal" / "Vertical" (-1..1, clamped to the unit circle); pushed forward past
//     the rim it also holds "Sprint" (the Sprint button holds it too);
//   - the first finger on the look area owns the look until it lifts; a second finger there is
//     ignored. Its motion sets "Mouse X" / "Mouse Y" per frame (lookDegreesPerMm at sensitivity 1,
//     on the look's scale of 30 degrees per axis unit);
//   - a finger landing on a shown button holds it (the named touch button and/or the key of the
//     input binding, see TouchButtonSpec); sliding off the button, or the button hiding, releases
//     it, and that finger then does nothing until it lifts;
//   - a finger that landed on a menu widget (pause panel, tutorial) belongs to the menus.
// Fingers come from Input::fingerEvents (fed through TouchFeed); changes reach the named buttons
// and keys from the next frame, as any input does, the axes at once.
//
// The game manager shows and hides `gameButtons` (pause, tutorial, quick-time event, death) and
// one quick-time button at a time; the controls follow those objects. Layout from TouchLayout
// (config "Touch"); the dump member "touch" lists what is shown.
#include <array>

#include "platform/core/GameObject.h"
#include "platform/core/Vector2.h"
#include "platform/input/Input.h"
#include "platform/input/KeyCode.h"
#include "platform/storage/Json.h"
#include "platform/widgets/Rect.h"
#include "touch/TouchContext.h"
#include "touch/TouchLayout.h"

namespace lb {
class Engine;
class Image;
class Text;
class VectorShape;
class RectTransform;
}  // namespace lb

class TouchControls : public lb::Component {
  LB_COMPONENT(TouchControls)

 public:
  static constexpr float kStickZone = 0.45f;        // fraction of the screen's width
  static constexpr float kStickZoneTop = 0.8f;      // fraction of its height
  static constexpr float kStickRadiusMm = 12.0f;    // full deflection
  static constexpr float kSprintPastRim = 1.2f;     // times the radius, pushed forward
  static constexpr float kLookDegreesPerMm = 2.5f;  // at sensitivity 1
  static constexpr float kPressSlop = 1.15f;        // a press lands within this many radii
  static constexpr float kSlideOff = 1.35f;         // a held button lets go beyond this many radii
  static constexpr lb::Vector2 kStickHome{0.14f, 0.26f};
  static constexpr float kEdgeMarginMm = 3.0f;  // kept free at the screen's edges (corners, notches)

  // Button centres in an area's pixels (by TouchButtonId), pushed apart where they overlap and
  // kept `margin` inside the area. In play only buttons that can be up together are kept apart
  // (the stab buttons show with each other and Pause alone); the layout editor's preview draws
  // every button at once, so there every pair is.
  using Circles = std::array<lb::Vector2, kTouchButtonCount>;
  enum class Together { InPlay, AllAtOnce };
  struct Ring {
    lb::Vector2 centre;
    float diameter;  // 0: none
  };
  static void KeepApart(Circles& centres, const std::array<float, kTouchButtonCount>& diameters,
                        const lb::Vector2& area, float margin, Together together = Together::InPlay,
                        const Ring& keepOff = Ring{lb::Vector2{}, 0.0f});
  static bool CanShowTogether(TouchButtonId a, TouchButtonId b);

  struct Stick {
    int finger = -1;
    lb::Vector2 centre;  // screen pixels
    lb::Vector2 value;   // -1..1 each way
    bool sprint = false;
  };

  // Set by BuildTouchControls (the game manager's objects; null in a bare test rig).
  lb::Ref<lb::GameObject> gameButtons;
  lb::Ref<lb::GameObject> quickLeft, quickRight;

  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Uses and keeps `layout` (the options screen, after the player edits it).
  void ApplyLayout(const TouchLayout& layout);
  const TouchLayout& layout() const { return layout_; }

  // --- state (tests, dump) ---
  const Stick& stick() const { return stick_; }
  int lookFinger() const { return lookFinger_; }
  bool held(TouchButtonId id) const { return views_[Index(id)].holders > 0; }
  bool shown(TouchButtonId id) const { return views_[Index(id)].shown; }
  TouchIcon icon(TouchButtonId id) const { return views_[Index(id)].drawn; }
  // Where the button is drawn now (screen pixels).
  lb::Rect ButtonRect(TouchButtonId id) const;
  float stickRadiusPixels() const;
  // The free border at the screen's edges, in pixels.
  float EdgeMarginPixels(const lb::Vector2& screen) const;
  void SeparateButtons(const lb::Vector2& screen);
  // The stick's resting centre, its whole ring inside the free border.
  lb::Vector2 StickHome(const lb::Vector2& screen) const;
  // Density used for sizes; assumedDpi() when no front end reported one.
  float dpi() const;
  bool assumedDpi() const;
  lb::Json Dump() const;

 private:
  enum class Owner : unsigned char { None, Widget, Stick, Look, Button, Ignored };
  struct Finger {
    Owner owner = Owner::None;
    TouchButtonId button = TouchButtonId::Count;
    lb::Vector2 last;
  };
  struct View {
    lb::GameObject* object = nullptr;
    lb::RectTransform* rect = nullptr;
    lb::Image* disc = nullptr;
    lb::VectorShape* shape = nullptr;
    lb::Text* label = nullptr;
    TouchIcon drawn = TouchIcon::None;
    bool shown = false;
    int holders = 0;
    lb::KeyCode heldKey = lb::KeyCode::None;
    lb::Vector2 centre;  // screen pixels
    float diameter = 0.0f;
  };
  static std::size_t Index(TouchButtonId id) { return static_cast<std::size_t>(id); }

  friend TouchControls* BuildTouchControls(lb::Engine&, lb::GameObject&, lb::GameObject&);
  void Place(const lb::Vector2& screen);
  void ShowButtons(const TouchSituation& situation);
  void Redraw(View& view, TouchIcon icon);
  void HandleFinger(const lb::FingerEvent& e, const lb::Vector2& screen, bool playing);
  void Began(Finger& f, const lb::FingerEvent& e, const lb::Vector2& screen, bool playing);
  void Moved(Finger& f, const lb::FingerEvent& e);
  void Ended(Finger& f);
  // The shown button under `at` (within kPressSlop radii), Count for none.
  TouchButtonId ButtonAt(const lb::Vector2& at) const;
  bool InStickZone(const lb::Vector2& at, const lb::Vector2& screen) const;
  void Press(TouchButtonId id);
  void Release(TouchButtonId id);
  // Lets go of the look and every held game button, and unless `keepStickAndMenus` of the stick
  // and the pause and quick-time buttons too; their fingers do nothing more until lifted.
  void LetGoAll(bool keepStickAndMenus);
  bool AnyGameButtonHeld() const;
  void WriteAxes();
  void UpdateStickValue(const lb::Vector2& at);
  void DrawStick(const lb::Vector2& screen);

  TouchLayout layout_ = TouchLayout::Defaults();
  std::array<Finger, 10> fingers_{};
  std::array<View, kTouchButtonCount> views_{};
  Stick stick_;
  int lookFinger_ = -1;
  lb::Vector2 lookDelta_;  // pixels moved by the look finger this frame
  bool stickSprint_ = false, sprintHeld_ = false;
  std::array<float, 4> written_{};  // the axes last written: Horizontal, Vertical, Mouse X, Mouse Y
  lb::GameObject* stickBase_ = nullptr;
  lb::GameObject* stickKnob_ = nullptr;
  lb::GameObject* lookArea_ = nullptr;
  bool layoutDirty_ = true;
  bool paused_ = false;
  lb::Vector2 placedFor_;
};

// Builds the controls under `rig` (a canvas; the pause and quick-time buttons stay on it) with the
// stick, the look area and the game buttons under `gameButtons`. Reads the layout from the config.
TouchControls* BuildTouchControls(lb::Engine& engine, lb::GameObject& rig, lb::GameObject& gameButtons);
