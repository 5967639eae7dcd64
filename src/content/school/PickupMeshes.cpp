/*
 * Holds the pickups' models, each a handful of boxes merged into one mesh with a single colour.
 * Build makes the whole table on the first call of For, which then hands out references into it.
 * Each model's lowest face is at y = 0, so placing a pickup at floor height stands it on the
 * floor. The measured size goes along with the mesh, and the pickup's collider is derived from it.
 */
#include "content/school/PickupMeshes.h"

#include <map>
#include <string>
#include <vector>

namespace content::pickup_meshes {
namespace {

// One box of a model, by its middle and its full edge lengths, in the model's own space.
struct Part {
  lb::Vector3 center;
  lb::Vector3 size;
};

// Copies the shared box once per part, scaled and moved, into one new mesh. At least one part is
// needed, or the size would come from the untouched starting bounds.
Model Merge(const std::vector<Part>& parts, const lb::Color& color) {
  const lb::MeshPtr box = lb::Mesh::SharedPrimitive(lb::PrimitiveType::Box);
  auto mesh = std::make_shared<lb::Mesh>();
  // The bounds start inside out, so the first vertex replaces both.
  lb::Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
  for (const Part& p : parts) {
    // Indices of the shared box count from 0, so each copy is shifted by the vertices already
    // present. If the box has 24 vertices, index 5 of the second part becomes 29.
    const auto base = static_cast<std::uint32_t>(mesh->vertices.size());
    for (std::size_t i = 0; i < box->vertices.size(); ++i) {
      const lb::Vector3& v = box->vertices[i];
      const lb::Vector3 at{p.center.x + v.x * p.size.x, p.center.y + v.y * p.size.y, p.center.z + v.z * p.size.z};
      lo = {std::min(lo.x, at.x), std::min(lo.y, at.y), std::min(lo.z, at.z)};
      hi = {std::max(hi.x, at.x), std::max(hi.y, at.y), std::max(hi.z, at.z)};
      mesh->vertices.push_back(at);
      // Normals can be copied as they are: stretching a box along its own axes does not turn its
      // faces.
      mesh->normals.push_back(box->normals[i]);
      mesh->uv.push_back(box->uv[i]);
    }
    for (std::uint32_t index : box->indices) mesh->indices.push_back(base + index);
  }
  mesh->RecalculateBounds();
  // The size says nothing of an offset, while MakeModel centres the collider on x and z = 0.
  // Bandage spans x from -0.03 to 0.07, a size of 0.10; its collider is 0.14 wide and just reaches
  // 0.07. A more lopsided model would stick out.
  return {mesh, color, hi - lo};
}

std::map<std::string, Model, std::less<>> Build() {
  std::map<std::string, Model, std::less<>> m;
  const lb::Color brass{0.55f, 0.44f, 0.22f, 1.0f}, steel{0.36f, 0.37f, 0.38f, 1.0f}, paper{0.74f, 0.7f, 0.6f, 1.0f};
  m["Key"] = Merge({{{0, 0.004f, -0.03f}, {0.03f, 0.008f, 0.03f}},
                    {{0, 0.004f, 0.015f}, {0.008f, 0.008f, 0.06f}},
                    {{0.006f, 0.004f, 0.035f}, {0.008f, 0.008f, 0.012f}}},
                   brass);
  m["Flashlight"] =
      Merge({{{0, 0.02f, 0}, {0.035f, 0.035f, 0.16f}}, {{0, 0.025f, 0.09f}, {0.05f, 0.05f, 0.04f}}}, steel);
  m["Battery"] = Merge({{{0, 0.015f, 0}, {0.03f, 0.03f, 0.06f}}, {{0, 0.015f, 0.033f}, {0.012f, 0.012f, 0.006f}}},
                       {0.25f, 0.3f, 0.2f, 1.0f});
  m["BatteryPack"] = Merge({{{0, 0.04f, 0}, {0.12f, 0.08f, 0.09f}}}, {0.4f, 0.36f, 0.26f, 1.0f});
  // The four boxes are stacked without gaps, meeting at heights 0.03, 0.17 and 0.20 and ending at
  // 0.26; changing one height means moving those above it.
  m["Lantern"] = Merge({{{0, 0.015f, 0}, {0.14f, 0.03f, 0.14f}},
                        {{0, 0.1f, 0}, {0.11f, 0.14f, 0.11f}},
                        {{0, 0.185f, 0}, {0.12f, 0.03f, 0.12f}},
                        {{0, 0.23f, 0}, {0.015f, 0.06f, 0.08f}}},
                       {0.5f, 0.36f, 0.16f, 1.0f});
  m["Oil"] = Merge({{{0, 0.07f, 0}, {0.1f, 0.14f, 0.06f}}, {{0.03f, 0.15f, 0}, {0.02f, 0.03f, 0.02f}}},
                   {0.42f, 0.17f, 0.1f, 1.0f});
  m["OilPack"] = Merge({{{0, 0.06f, 0}, {0.2f, 0.12f, 0.14f}}}, {0.36f, 0.3f, 0.2f, 1.0f});
  // The upper box starts at 0.01, slightly inside the 0.012 thick plate, so no gap shows between
  // them.
  m["Candle"] = Merge({{{0, 0.006f, 0}, {0.09f, 0.012f, 0.09f}}, {{0, 0.06f, 0}, {0.03f, 0.1f, 0.03f}}},
                      {0.8f, 0.76f, 0.66f, 1.0f});
  m["Bandage"] = Merge({{{0, 0.025f, 0}, {0.06f, 0.05f, 0.06f}}, {{0.04f, 0.003f, 0}, {0.06f, 0.006f, 0.04f}}},
                       {0.8f, 0.77f, 0.68f, 1.0f});
  m["BandagePack"] = Merge({{{0, 0.04f, 0}, {0.14f, 0.08f, 0.1f}}}, {0.7f, 0.66f, 0.56f, 1.0f});
  m["Painkillers"] = Merge({{{0, 0.04f, 0}, {0.04f, 0.08f, 0.04f}}, {{0, 0.09f, 0}, {0.045f, 0.02f, 0.045f}}},
                           {0.36f, 0.2f, 0.1f, 1.0f});
  m["PainkillersPack"] = Merge({{{0, 0.04f, 0}, {0.12f, 0.08f, 0.08f}}}, {0.4f, 0.3f, 0.22f, 1.0f});
  m["Paper"] = Merge({{{0, 0.002f, 0}, {0.21f, 0.004f, 0.28f}}}, paper);
  m["Revolver"] = Merge({{{0, 0.02f, 0.04f}, {0.03f, 0.025f, 0.16f}},
                         {{0, 0.025f, -0.01f}, {0.045f, 0.045f, 0.05f}},
                         {{0, 0.02f, -0.07f}, {0.03f, 0.04f, 0.07f}}},
                        steel);
  m["Bullets"] = Merge({{{0, 0.02f, 0}, {0.06f, 0.04f, 0.04f}}}, brass);
  m["BulletsPack"] = Merge({{{0, 0.035f, 0}, {0.12f, 0.07f, 0.08f}}}, {0.45f, 0.38f, 0.24f, 1.0f});
  m["Backpack"] = Merge({{{0, 0.18f, 0}, {0.32f, 0.36f, 0.16f}},
                         {{0, 0.3f, 0.09f}, {0.3f, 0.12f, 0.04f}},
                         {{0, 0.1f, 0.09f}, {0.2f, 0.12f, 0.04f}}},
                        {0.28f, 0.28f, 0.16f, 1.0f});
  m[""] = Merge({{{0, 0.03f, 0}, {0.06f, 0.06f, 0.06f}}}, {0.5f, 0.5f, 0.5f, 1.0f});
  return m;
}

}  // namespace

// The table is built once and not changed afterwards, so the returned reference stays valid until
// the program ends. std::less<> lets find take the string_view without making a string. A name
// with no entry gets the fallback model.
const Model& For(std::string_view templateName) {
  static const std::map<std::string, Model, std::less<>> models = Build();
  const auto it = models.find(templateName);
  return it != models.end() ? it->second : models.at("");
}

}  // namespace content::pickup_meshes
