/*
 * Builds the pictures of the touch controls from strokes, boxes, discs and arcs, and gives them
 * snake-case names. Coordinates are fractions of the button's square with y pointing up, so a
 * drawing scales with its button. DrawTouchIcon empties the shape first and the helpers then only
 * append to it. Both public functions split icon values the same way: those from 0 up to
 * kTouchButtonCount are button ids, served by DrawOwn and by a table made from the button specs,
 * and the others go through a switch.
 */
#include "touch/TouchIcons.h"

#include <array>
#include <cctype>
#include <cmath>
#include <string>

#include "platform/widgets/VectorShape.h"

namespace {

using lb::Vector2;
using lb::VectorShape;

constexpr float kStroke = 0.055f;
constexpr float kPi = 3.14159265f;

// Draws the shaft, then a head centred on `to`, so the point lies 0.6 * head beyond it and the
// base as far behind. Pickup's arrow ends at y 0.84 with head 0.06: its point is at 0.876, its
// base at 0.804 and 0.12 wide.
void Arrow(VectorShape& s, const Vector2& from, const Vector2& to, float head) {
  s.AddLine(from, to, kStroke);
  Vector2 d = to - from;
  const float len = std::sqrt(d.x * d.x + d.y * d.y);
  // Without a length there is no direction, and the division below would be by zero.
  if (len <= 0.0f) return;
  d = d * (1.0f / len);
  // The direction turned a quarter turn, used to spread the two base corners.
  const Vector2 side(-d.y, d.x);
  s.AddTriangle(to + d * (head * 0.6f), to - d * (head * 0.6f) + side * head, to - d * (head * 0.6f) - side * head);
}

// Two strokes meet at `tip`; `width` is half the height and `depth` is how far the open ends trail
// behind. A negative depth turns the chevron round just as pointsRight = false does.
void Chevron(VectorShape& s, const Vector2& tip, float width, float depth, bool pointsRight) {
  const float dir = pointsRight ? 1.0f : -1.0f;
  s.AddLine({tip.x - dir * depth, tip.y + width}, tip, kStroke * 1.2f);
  s.AddLine({tip.x - dir * depth, tip.y - width}, tip, kStroke * 1.2f);
}

void Hand(VectorShape& s, bool closed) {
  s.AddBox({0.36f, 0.24f}, {0.62f, 0.48f});  // palm
  // Closing the hand only shortens the fingers. The outer two end 0.05 lower: 0.69 beside 0.74
  // when open, 0.51 beside 0.56 when closed.
  const float top = closed ? 0.56f : 0.74f;
  for (int i = 0; i < 4; ++i) {
    const float x = 0.385f + 0.07f * static_cast<float>(i);
    // Fingers start at 0.46, below the palm's top edge at 0.48, so no gap shows between them.
    s.AddLine({x, 0.46f}, {x, top - (i == 0 || i == 3 ? 0.05f : 0.0f)}, 0.05f);
  }
  s.AddLine({0.37f, 0.36f}, {0.28f, closed ? 0.46f : 0.52f}, 0.05f);  // thumb
}

void Padlock(VectorShape& s, bool open) {
  s.AddBox({0.32f, 0.22f}, {0.68f, 0.48f}, 0.6f);
  // Opening raises the shackle by 0.08: the left leg stretches up to 0.58 to meet it, and the
  // right leg is left out so that side hangs free.
  const float lift = open ? 0.08f : 0.0f;
  s.AddArc({0.5f, 0.50f + lift}, 0.10f, 0.15f, 0.0f, kPi, 1.0f, 12);
  s.AddLine({0.355f, 0.48f}, {0.355f, 0.50f + lift}, 0.05f);
  if (!open) s.AddLine({0.645f, 0.48f}, {0.645f, 0.50f}, 0.05f);
  // The keyhole stands out from the fainter body (one colour: shapes cannot cut holes).
  s.AddDisc({0.5f, 0.38f}, 0.04f);
  s.AddBox({0.485f, 0.28f}, {0.515f, 0.37f});
}

}  // namespace

// The returned view points into the static table or at a literal, so it stays valid after the
// call. The table is filled once, on the first call.
std::string_view TouchIconName(TouchIcon icon) {
  // A button's own picture is named after the button, in snake case ("lean_left").
  static const std::array<std::string, kTouchButtonCount> own = [] {
    std::array<std::string, kTouchButtonCount> names;
    for (int i = 0; i < kTouchButtonCount; ++i) {
      for (const char c : SpecOf(static_cast<TouchButtonId>(i)).name) {
        // The character functions are undefined for negative values, which a plain char can hold,
        // hence the casts.
        const bool upper = std::isupper(static_cast<unsigned char>(c)) != 0;
        // An underscore goes before each capital but a leading one: "QuickLeft" becomes
        // "quick_left", while "Use" becomes "use".
        if (upper && !names[i].empty()) names[i] += '_';
        names[i] += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      }
    }
    return names;
  }();
  const int index = static_cast<int>(icon);
  if (index >= 0 && index < kTouchButtonCount) return own[static_cast<std::size_t>(index)];
  switch (icon) {
    case TouchIcon::Open:
      return "open";
    case TouchIcon::Unlock:
      return "unlock";
    case TouchIcon::Hide:
      return "hide";
    case TouchIcon::Examine:
      return "examine";
    case TouchIcon::Remove:
      return "remove";
    // None and Count both end here.
    default:
      return "none";
  }
}

namespace {

// A button's own picture.
void DrawOwn(TouchButtonId id, VectorShape& s) {
  // Nothing is cleared here, so the shape must arrive empty. Each button is listed and there is no
  // default, which lets a compiler's switch warning point at a newly added button without a
  // picture.
  switch (id) {
    case TouchButtonId::Use:
      Hand(s, false);
      break;
    case TouchButtonId::Read:
      s.AddQuad({0.32f, 0.18f}, {0.68f, 0.18f}, {0.68f, 0.82f}, {0.32f, 0.82f}, 0.35f);
      // Text lines at y 0.72, 0.61, 0.50, 0.39 and 0.28; the last stops at x 0.52 like the end of
      // a paragraph.
      for (int i = 0; i < 5; ++i) {
        const float y = 0.72f - 0.11f * static_cast<float>(i);
        s.AddLine({0.38f, y}, {i == 4 ? 0.52f : 0.62f, y}, 0.04f);
      }
      break;
    case TouchButtonId::Pickup:
      Hand(s, true);
      Arrow(s, {0.5f, 0.66f}, {0.5f, 0.84f}, 0.06f);
      break;
    case TouchButtonId::Throw:
      s.AddDisc({0.28f, 0.30f}, 0.07f);
      // The start angle is larger than the end angle, so the path runs over the top from left to
      // right and ends near (0.69, 0.51), where the triangle forms its arrowhead.
      s.AddArc({0.52f, 0.34f}, 0.22f, 0.27f, kPi * 0.85f, kPi * 0.25f, 1.0f, 14);
      s.AddTriangle({0.76f, 0.58f}, {0.62f, 0.56f}, {0.74f, 0.44f});
      break;
    case TouchButtonId::Fire:
      s.AddRing({0.5f, 0.5f}, 0.18f, 0.23f);
      s.AddLine({0.5f, 0.16f}, {0.5f, 0.36f}, kStroke);
      s.AddLine({0.5f, 0.64f}, {0.5f, 0.84f}, kStroke);
      s.AddLine({0.16f, 0.5f}, {0.36f, 0.5f}, kStroke);
      s.AddLine({0.64f, 0.5f}, {0.84f, 0.5f}, kStroke);
      s.AddDisc({0.5f, 0.5f}, 0.04f);
      break;
    case TouchButtonId::Reload:
      // The arc leaves 0.8 radians open on the right. The triangle sits on its upper end, near
      // (0.72, 0.57), and points down into the opening.
      s.AddArc({0.5f, 0.5f}, 0.20f, 0.255f, 0.3f, 2.0f * kPi - 0.5f, 1.0f, 24);
      s.AddTriangle({0.80f, 0.60f}, {0.64f, 0.60f}, {0.72f, 0.46f});
      break;
    case TouchButtonId::Flashlight:
      s.AddBox({0.22f, 0.44f}, {0.52f, 0.56f});                                          // body
      s.AddQuad({0.52f, 0.40f}, {0.62f, 0.36f}, {0.62f, 0.64f}, {0.52f, 0.60f});         // head
      s.AddQuad({0.64f, 0.38f}, {0.84f, 0.26f}, {0.84f, 0.74f}, {0.64f, 0.62f}, 0.35f);  // beam
      break;
    case TouchButtonId::Inventory:
      // The inventory's slots: a two-by-two grid (a bag reads as a padlock at thumb size).
      for (int i = 0; i < 4; ++i) {
        // Cells are 0.19 wide at a step of 0.22, leaving gaps of 0.03. Index 3 gives column 1, row
        // 1: the top right slot from 0.51 to 0.70, drawn fainter.
        const int column = i % 2, row = i / 2;
        const float x = 0.29f + 0.22f * static_cast<float>(column), y = 0.29f + 0.22f * static_cast<float>(row);
        s.AddBox({x, y}, {x + 0.19f, y + 0.19f}, i == 3 ? 0.55f : 1.0f);
      }
      break;
    case TouchButtonId::Crouch:
      s.AddDisc({0.5f, 0.58f}, 0.08f);
      s.AddQuad({0.36f, 0.26f}, {0.64f, 0.26f}, {0.60f, 0.48f}, {0.40f, 0.48f});
      // The head's point reaches 0.72 - 0.03 = 0.69, just clear of the disc below, whose top is at
      // 0.66.
      Arrow(s, {0.5f, 0.84f}, {0.5f, 0.72f}, 0.05f);
      s.AddLine({0.24f, 0.22f}, {0.76f, 0.22f}, 0.03f);
      break;
    case TouchButtonId::Sprint:
      Chevron(s, {0.5f, 0.60f}, 0.14f, 0.14f, true);
      s.AddLine({0.22f, 0.60f}, {0.36f, 0.46f}, kStroke * 1.2f);
      s.AddLine({0.22f, 0.32f}, {0.36f, 0.46f}, kStroke * 1.2f);
      Chevron(s, {0.70f, 0.46f}, 0.14f, 0.14f, true);
      break;
    case TouchButtonId::LeanLeft:
      s.AddLine({0.56f, 0.22f}, {0.44f, 0.62f}, kStroke * 1.3f);
      s.AddDisc({0.40f, 0.72f}, 0.08f);
      // The negative depth puts the open ends at x 0.34, right of the tip at 0.24, so this chevron
      // points left although pointsRight is true.
      Chevron(s, {0.24f, 0.48f}, 0.10f, -0.10f, true);
      break;
    case TouchButtonId::LeanRight:
      // LeanLeft mirrored about x = 0.5; a change to one picture needs the same change in the
      // other.
      s.AddLine({0.44f, 0.22f}, {0.56f, 0.62f}, kStroke * 1.3f);
      s.AddDisc({0.60f, 0.72f}, 0.08f);
      Chevron(s, {0.76f, 0.48f}, 0.10f, 0.10f, true);
      break;
    case TouchButtonId::Pause:
      s.AddBox({0.36f, 0.30f}, {0.45f, 0.70f});
      s.AddBox({0.55f, 0.30f}, {0.64f, 0.70f});
      break;
    case TouchButtonId::QuickLeft:
      s.AddTriangle({0.24f, 0.5f}, {0.50f, 0.74f}, {0.50f, 0.26f});
      // The shaft begins at 0.48, inside the triangle whose base is at 0.50, so the two join
      // without a seam.
      s.AddBox({0.48f, 0.42f}, {0.76f, 0.58f});
      break;
    case TouchButtonId::QuickRight:
      s.AddTriangle({0.76f, 0.5f}, {0.50f, 0.26f}, {0.50f, 0.74f});
      s.AddBox({0.24f, 0.42f}, {0.52f, 0.58f});
      break;
    case TouchButtonId::Count:
      break;
  }
}

}  // namespace

bool DrawTouchIcon(TouchIcon icon, VectorShape& s) {
  // Clearing comes before the value is looked at, so a reused shape does not keep its old picture
  // when the answer is false.
  s.Clear();
  const int index = static_cast<int>(icon);
  if (index >= 0 && index < kTouchButtonCount) {
    DrawOwn(static_cast<TouchButtonId>(index), s);
    return true;
  }
  switch (icon) {
    case TouchIcon::None:
      return false;
    case TouchIcon::Open:
      // Frame, a leaf swung open and an arrow of the swing.
      s.AddLine({0.30f, 0.20f}, {0.30f, 0.80f}, kStroke);
      s.AddLine({0.30f, 0.80f}, {0.66f, 0.80f}, kStroke);
      s.AddLine({0.66f, 0.80f}, {0.66f, 0.20f}, kStroke);
      // The free edge runs from 0.30 to 0.74, shorter than the hinge edge from 0.22 to 0.78, which
      // makes the leaf look turned in depth.
      s.AddQuad({0.30f, 0.22f}, {0.50f, 0.30f}, {0.50f, 0.74f}, {0.30f, 0.78f}, 0.6f);
      s.AddDisc({0.46f, 0.50f}, 0.03f);
      s.AddArc({0.30f, 0.5f}, 0.30f, 0.34f, -0.9f, -0.2f, 1.0f, 6);
      break;
    case TouchIcon::Unlock:
      Padlock(s, true);
      break;
    case TouchIcon::Hide:
      s.AddLine({0.34f, 0.18f}, {0.34f, 0.82f}, kStroke);
      s.AddLine({0.66f, 0.18f}, {0.66f, 0.82f}, kStroke);
      s.AddLine({0.34f, 0.82f}, {0.66f, 0.82f}, kStroke);
      s.AddLine({0.34f, 0.18f}, {0.66f, 0.18f}, kStroke);
      for (int i = 0; i < 3; ++i) {
        const float y = 0.70f - 0.05f * static_cast<float>(i);
        s.AddLine({0.42f, y}, {0.58f, y}, 0.025f);  // vents
      }
      s.AddDisc({0.5f, 0.44f}, 0.07f);  // someone inside
      s.AddBox({0.44f, 0.22f}, {0.56f, 0.38f});
      break;
    case TouchIcon::Examine:
      // The upper arc is centred low and peaks at 0.61, the lower one is centred high and dips to
      // 0.39; they cross at both sides and enclose the disc.
      s.AddArc({0.5f, 0.30f}, 0.26f, 0.31f, 0.55f, kPi - 0.55f, 1.0f, 14);
      s.AddArc({0.5f, 0.70f}, 0.26f, 0.31f, kPi + 0.55f, 2.0f * kPi - 0.55f, 1.0f, 14);
      s.AddDisc({0.5f, 0.5f}, 0.11f);
      break;
    case TouchIcon::Remove:
      s.AddBox({0.22f, 0.42f}, {0.78f, 0.56f}, 0.45f);  // plank
      s.AddLine({0.30f, 0.24f}, {0.66f, 0.70f}, kStroke);
      s.AddArc({0.60f, 0.74f}, 0.03f, 0.08f, -0.6f, 2.2f, 1.0f, 8);
      break;
    case TouchIcon::Count:
      return false;
  }
  return true;
}
