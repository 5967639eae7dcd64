#include "inventory/HeldItemMeshes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/core/Quaternion.h"

namespace held_meshes {
namespace {

struct Piece {
  lb::PrimitiveType shape;
  lb::Vector3 center;
  lb::Vector3 size;  // full extents: a cylinder's diameter in x and z, its height in y
  lb::Vector3 euler{0, 0, 0};
};

// Unit primitives are 1 across; a cylinder is 2 tall.
lb::Vector3 UnitScale(const Piece& p) {
  return p.shape == lb::PrimitiveType::Cylinder ? lb::Vector3(p.size.x, p.size.y * 0.5f, p.size.z) : p.size;
}

lb::MeshPtr Merge(const std::vector<Piece>& pieces) {
  auto mesh = std::make_shared<lb::Mesh>();
  for (const Piece& p : pieces) {
    const lb::MeshPtr unit = lb::Mesh::SharedPrimitive(p.shape);
    const lb::Vector3 s = UnitScale(p);
    const lb::Quaternion q = lb::Quaternion::Euler(p.euler);
    const auto base = static_cast<std::uint32_t>(mesh->vertices.size());
    for (size_t i = 0; i < unit->vertices.size(); ++i) {
      const lb::Vector3& v = unit->vertices[i];
      const lb::Vector3& n = unit->normals[i];
      mesh->vertices.push_back(p.center + q * lb::Vector3(v.x * s.x, v.y * s.y, v.z * s.z));
      // Normals of a scaled shape scale by the inverse.
      mesh->normals.push_back((q * lb::Vector3(n.x / s.x, n.y / s.y, n.z / s.z)).normalized());
      mesh->uv.push_back(unit->uv[i]);
    }
    for (std::uint32_t index : unit->indices) mesh->indices.push_back(base + index);
  }
  mesh->RecalculateBounds();
  return mesh;
}

constexpr auto Cyl = lb::PrimitiveType::Cylinder;
constexpr auto Box = lb::PrimitiveType::Box;
constexpr auto Ball = lb::PrimitiveType::Sphere;
// Cylinders lie along z (the flashlight's axis) when turned 90 degrees about x.
const lb::Vector3 kAlongZ{90, 0, 0};

std::vector<Piece> FlashlightBody() {
  std::vector<Piece> p;
  p.push_back({Cyl, {0, 0, 0.0f}, {0.032f, 0.17f, 0.032f}, kAlongZ});  // the tube
  for (int i = 0; i < 6; ++i)                                          // grip rings
    p.push_back({Cyl, {0, 0, -0.055f + 0.018f * i}, {0.035f, 0.006f, 0.035f}, kAlongZ});
  p.push_back({Cyl, {0, 0, -0.09f}, {0.034f, 0.014f, 0.034f}, kAlongZ});  // tail cap
  p.push_back({Box, {0, 0, -0.1f}, {0.006f, 0.02f, 0.01f}});              // lanyard loop
  return p;
}

std::vector<Piece> FlashlightHead() {
  return {{Cyl, {0, 0, 0.1f}, {0.04f, 0.03f, 0.04f}, kAlongZ},
          {Cyl, {0, 0, 0.125f}, {0.05f, 0.03f, 0.05f}, kAlongZ},
          {Cyl, {0, 0, 0.142f}, {0.054f, 0.008f, 0.054f}, kAlongZ}};  // bezel
}

std::vector<Piece> FlashlightLens() { return {{Cyl, {0, 0, 0.1465f}, {0.046f, 0.002f, 0.046f}, kAlongZ}}; }

std::vector<Piece> FlashlightSwitch() { return {{Box, {0, 0.018f, 0.045f}, {0.012f, 0.008f, 0.02f}}}; }

std::vector<Piece> Hand() {
  // Knuckles over the grip, fingers wrapped under it, the thumb along its left side, the wrist
  // going back and down towards the player.
  std::vector<Piece> p;
  p.push_back({Box, {0.028f, -0.004f, -0.01f}, {0.03f, 0.07f, 0.085f}});  // palm, on the right of the grip
  for (int i = 0; i < 4; ++i) {
    const float z = 0.018f - 0.021f * i;
    p.push_back({Box, {0.008f, -0.03f, z}, {0.05f, 0.018f, 0.019f}, {0, 0, -12}});  // fingers under
    p.push_back({Box, {-0.02f, -0.012f, z}, {0.016f, 0.03f, 0.018f}, {0, 0, 20}});  // fingertips up the left
  }
  p.push_back({Box, {-0.006f, 0.022f, 0.012f}, {0.05f, 0.016f, 0.02f}, {0, -25, 8}});  // thumb over the top
  p.push_back({Box, {0.035f, -0.03f, -0.09f}, {0.05f, 0.045f, 0.09f}, {18, 0, 0}});    // wrist
  return p;
}

std::vector<Piece> Sleeve() {
  return {{Box, {0.04f, -0.075f, -0.2f}, {0.075f, 0.07f, 0.16f}, {22, 0, 0}},
          {Box, {0.04f, -0.058f, -0.13f}, {0.08f, 0.075f, 0.02f}, {22, 0, 0}}};  // the cuff's hem
}

std::vector<Piece> LanternFrame() {
  std::vector<Piece> p;
  p.push_back({Cyl, {0, -0.13f, 0}, {0.12f, 0.03f, 0.12f}});      // foot
  p.push_back({Cyl, {0, -0.095f, 0}, {0.105f, 0.045f, 0.105f}});  // oil font
  p.push_back({Cyl, {0, -0.07f, 0}, {0.09f, 0.01f, 0.09f}});      // burner collar
  for (float a = 0; a < 360; a += 90) {                           // the cage's four posts
    const float r = 0.045f, rad = a * 3.14159265f / 180.0f;
    p.push_back({Cyl, {r * std::cos(rad), 0.0f, r * std::sin(rad)}, {0.006f, 0.14f, 0.006f}});
  }
  p.push_back({Cyl, {0, 0.075f, 0}, {0.1f, 0.012f, 0.1f}});   // cap
  p.push_back({Cyl, {0, 0.095f, 0}, {0.06f, 0.03f, 0.06f}});  // chimney top
  p.push_back({Cyl, {0, 0.115f, 0}, {0.07f, 0.006f, 0.07f}});
  // The wire bail, an arch over the cap from front to back; the hand holds its top.
  for (int i = 0; i <= 6; ++i) {
    const float t = -1.0f + i / 3.0f;  // -1..1
    const float z = 0.055f * t, y = 0.12f + 0.07f * std::sqrt(std::max(0.0f, 1.0f - t * t));
    p.push_back({Box, {0, y, z}, {0.005f, 0.005f, 0.022f}, {50.0f * t, 0, 0}});
  }
  return p;
}

std::vector<Piece> LanternGlass() { return {{Cyl, {0, 0.0f, 0}, {0.082f, 0.14f, 0.082f}}}; }

std::vector<Piece> LanternWick() { return {{Box, {0, -0.058f, 0}, {0.014f, 0.012f, 0.004f}}}; }

std::vector<Piece> CandleDish() {
  std::vector<Piece> p;
  p.push_back({Cyl, {0, -0.006f, 0}, {0.11f, 0.008f, 0.11f}});   // dish
  p.push_back({Cyl, {0, 0.002f, 0}, {0.114f, 0.008f, 0.114f}});  // raised rim
  p.push_back({Cyl, {0, 0.008f, 0}, {0.045f, 0.016f, 0.045f}});  // socket
  // The finger ring on the right side, where the hand holds it.
  p.push_back({Box, {0.07f, 0.004f, 0}, {0.035f, 0.006f, 0.02f}});
  p.push_back({Box, {0.085f, 0.016f, 0}, {0.006f, 0.024f, 0.02f}});
  return p;
}

std::vector<Piece> CandleWax() {
  // Foot at 0, 1 tall, with two drips down its side.
  return {{Cyl, {0, 0.5f, 0}, {0.034f, 1.0f, 0.034f}},
          {Box, {0.016f, 0.72f, 0.004f}, {0.006f, 0.34f, 0.008f}},
          {Box, {-0.012f, 0.6f, -0.012f}, {0.006f, 0.22f, 0.006f}, {0, 40, 0}},
          {Cyl, {0, 0.99f, 0}, {0.03f, 0.02f, 0.03f}}};  // the melted rim
}

std::vector<Piece> CandleWick() { return {{Box, {0, 0.006f, 0}, {0.002f, 0.012f, 0.002f}, {0, 0, 8}}}; }

std::vector<Piece> Flame(float width) {
  // A droplet: a round belly low down and a narrowing tongue above it.
  return {{Ball, {0, 0.3f, 0}, {width, 0.6f, width}},
          {Ball, {0, 0.55f, 0}, {width * 0.7f, 0.7f, width * 0.7f}},
          {Ball, {0, 0.8f, 0}, {width * 0.35f, 0.4f, width * 0.35f}}};
}

lb::MeshPtr Build(Part part) {
  switch (part) {
    case Part::FlashlightBody:
      return Merge(FlashlightBody());
    case Part::FlashlightHead:
      return Merge(FlashlightHead());
    case Part::FlashlightLens:
      return Merge(FlashlightLens());
    case Part::FlashlightSwitch:
      return Merge(FlashlightSwitch());
    case Part::Hand:
      return Merge(Hand());
    case Part::Sleeve:
      return Merge(Sleeve());
    case Part::LanternFrame:
      return Merge(LanternFrame());
    case Part::LanternGlass:
      return Merge(LanternGlass());
    case Part::LanternWick:
      return Merge(LanternWick());
    case Part::CandleDish:
      return Merge(CandleDish());
    case Part::CandleWax:
      return Merge(CandleWax());
    case Part::CandleWick:
      return Merge(CandleWick());
    case Part::Flame:
      return Merge(Flame(0.42f));
    case Part::FlameCore:
      return Merge(Flame(0.22f));
  }
  return nullptr;
}

}  // namespace

lb::MeshPtr Get(Part part) {
  static std::array<lb::MeshPtr, static_cast<size_t>(Part::FlameCore) + 1> meshes;
  lb::MeshPtr& mesh = meshes[static_cast<size_t>(part)];
  if (!mesh) mesh = Build(part);
  return mesh;
}

lb::MaterialPtr Surface(const char* name, const lb::Color& color, float gloss, const char* recipe) {
  lb::MaterialPtr m = lb::Material::Create(name);
  m->SetColor(color);
  m->SetFloat("_Glossiness", gloss);
  if (recipe) m->SetProceduralTexture(recipe);
  return m;
}

}  // namespace held_meshes
