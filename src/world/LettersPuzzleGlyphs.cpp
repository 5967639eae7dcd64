#include "world/LettersPuzzleGlyphs.h"

#include <array>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Vector2.h"

namespace letters_glyphs {
namespace {

// Seven strokes in the slot's unit square, in the order top, top right, bottom right, bottom,
// bottom left, top left, middle. Ends overshoot a little and lean, as a quick hand with chalk does.
struct Stroke {
  lb::Vector2 from, to;
};
constexpr float kLeft = -0.26f, kRight = 0.24f, kTop = 0.38f, kMid = 0.0f, kBottom = -0.38f, kLean = 0.04f;
const std::array<Stroke, 7> kStrokes{{
    {{kLeft + kLean - 0.02f, kTop}, {kRight + kLean + 0.02f, kTop + 0.01f}},
    {{kRight + kLean, kTop + 0.02f}, {kRight + 0.01f, kMid - 0.02f}},
    {{kRight + 0.01f, kMid + 0.02f}, {kRight - kLean, kBottom - 0.02f}},
    {{kLeft - kLean - 0.02f, kBottom - 0.01f}, {kRight - kLean + 0.02f, kBottom}},
    {{kLeft, kMid + 0.02f}, {kLeft - kLean, kBottom - 0.02f}},
    {{kLeft + kLean, kTop + 0.02f}, {kLeft, kMid - 0.02f}},
    {{kLeft - 0.01f, kMid}, {kRight + 0.01f, kMid + 0.01f}},
}};
// Which strokes draw each digit (bit i: stroke i).
constexpr std::array<unsigned, 10> kDigitStrokes{0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
constexpr float kHalfWidth = 0.04f;  // half the stroke's width, in slot units
constexpr float kLift = -0.01f;      // in front of the slot (its front faces -z)

void AddStroke(lb::Mesh& mesh, const Stroke& s) {
  lb::Vector2 d{s.to.x - s.from.x, s.to.y - s.from.y};
  const float length = d.magnitude();
  if (length <= 0.0f) return;
  d = {d.x / length, d.y / length};
  const lb::Vector2 side{-d.y * kHalfWidth, d.x * kHalfWidth};
  const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
  const lb::Vector2 corners[4] = {{s.from.x - side.x, s.from.y - side.y},
                                  {s.to.x - side.x, s.to.y - side.y},
                                  {s.to.x + side.x, s.to.y + side.y},
                                  {s.from.x + side.x, s.from.y + side.y}};
  const lb::Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int i = 0; i < 4; ++i) {
    mesh.vertices.push_back({corners[i].x, corners[i].y, kLift});
    mesh.normals.push_back({0, 0, -1});
    mesh.uv.push_back(uvs[i]);
  }
  for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(base + i);
}

}  // namespace

lb::MeshPtr MakeDigitGlyph(int digit) {
  if (digit < 0 || digit > 9) {
    lb::Log::Error("Chalk digit " + std::to_string(digit) + " is not a digit; drawing 0");
    digit = 0;
  }
  auto mesh = std::make_shared<lb::Mesh>();
  mesh->name = "ChalkDigit" + std::to_string(digit);
  for (int i = 0; i < 7; ++i)
    if (kDigitStrokes[static_cast<size_t>(digit)] & (1u << i)) AddStroke(*mesh, kStrokes[static_cast<size_t>(i)]);
  mesh->RecalculateBounds();
  return mesh;
}

lb::MaterialPtr MakeChalkMaterial() {
  lb::MaterialPtr chalk = lb::Material::Create("chalk");
  chalk->SetColor(lb::Color(0.92f, 0.92f, 0.86f));
  return chalk;
}

}  // namespace letters_glyphs
