/*
 * Lays out each prop as a list of axis-aligned boxes and merges them into a single mesh. Build
 * picks the list for the prop, and Merge stamps the shared box primitive once per entry, scaled
 * and shifted. Get keeps each result in a static table, so the work is done on the first request
 * only. Size reads the merged bounds, so colliders follow any change to the box lists.
 */
#include "content/school/PropMeshes.h"

#include <array>
#include <vector>

namespace content::prop_meshes {
namespace {

struct Part {
  lb::Vector3 center;
  lb::Vector3 size;
};

lb::MeshPtr Merge(const std::vector<Part>& parts) {
  const lb::MeshPtr box = lb::Mesh::SharedPrimitive(lb::PrimitiveType::Box);
  auto mesh = std::make_shared<lb::Mesh>();
  for (const Part& p : parts) {
    // Taken before this box's vertices go in: the primitive's indices count from 0, so each copy
    // has to be shifted past the boxes already merged. With n vertices per box, index 0 of the
    // third box becomes 2n.
    const auto base = static_cast<std::uint32_t>(mesh->vertices.size());
    for (size_t i = 0; i < box->vertices.size(); ++i) {
      const lb::Vector3& v = box->vertices[i];
      mesh->vertices.push_back({p.center.x + v.x * p.size.x, p.center.y + v.y * p.size.y, p.center.z + v.z * p.size.z});
      // Normals need no rescaling, because stretching a box along its own axes leaves its faces
      // pointing the same way.
      mesh->normals.push_back(box->normals[i]);
      mesh->uv.push_back(box->uv[i]);
    }
    for (std::uint32_t index : box->indices) mesh->indices.push_back(base + index);
  }
  mesh->RecalculateBounds();
  return mesh;
}

// Moves the legs in by half their thickness so their outer faces are flush with width and depth.
// For the desk, x is 0.5 - 0.025 = 0.475, which puts the outer face at 0.5.
std::vector<Part> Legs(float width, float depth, float height, float thickness) {
  const float x = width * 0.5f - thickness * 0.5f, z = depth * 0.5f - thickness * 0.5f;
  std::vector<Part> legs;
  for (float sx : {-1.0f, 1.0f})
    for (float sz : {-1.0f, 1.0f}) legs.push_back({{sx * x, height * 0.5f, sz * z}, {thickness, height, thickness}});
  return legs;
}

lb::MeshPtr Build(Prop prop) {
  std::vector<Part> parts;
  switch (prop) {
    case Prop::Desk:
      parts = Legs(1.0f, 0.6f, 0.71f, 0.05f);
      // Spans y 0.71 to 0.75, so it rests exactly on the 0.71 m legs; change both together.
      parts.push_back({{0, 0.73f, 0}, {1.0f, 0.04f, 0.6f}});
      parts.push_back({{0, 0.6f, -0.05f}, {0.9f, 0.12f, 0.45f}});  // the book tray under the top
      break;
    case Prop::Chair:
      parts = Legs(0.42f, 0.42f, 0.43f, 0.04f);
      parts.push_back({{0, 0.45f, 0}, {0.42f, 0.04f, 0.42f}});
      parts.push_back({{0, 0.69f, -0.19f}, {0.42f, 0.36f, 0.04f}});
      break;
    case Prop::Shelf:
      for (float sx : {-0.78f, 0.78f}) parts.push_back({{sx, 0.9f, 0}, {0.04f, 1.8f, 0.4f}});
      for (float y : {0.05f, 0.6f, 1.15f, 1.78f}) parts.push_back({{0, y, 0}, {1.6f, 0.04f, 0.4f}});
      parts.push_back({{0, 0.9f, -0.19f}, {1.6f, 1.8f, 0.02f}});
      // a few books, leaning
      for (float x : {-0.6f, -0.45f, -0.3f, 0.2f, 0.35f}) parts.push_back({{x, 0.77f, 0.02f}, {0.1f, 0.3f, 0.26f}});
      break;
    case Prop::Bin:
      parts.push_back({{0, 0.02f, 0}, {0.32f, 0.04f, 0.32f}});
      for (float s : {-1.0f, 1.0f}) {
        parts.push_back({{s * 0.16f, 0.22f, 0}, {0.02f, 0.44f, 0.34f}});
        parts.push_back({{0, 0.22f, s * 0.16f}, {0.34f, 0.44f, 0.02f}});
      }
      break;
    case Prop::Crate:
      parts.push_back({{0, 0.4f, 0}, {0.76f, 0.76f, 0.76f}});
      for (float y : {0.06f, 0.74f})
        for (float s : {-1.0f, 1.0f}) {
          parts.push_back({{0, y, s * 0.38f}, {0.8f, 0.1f, 0.04f}});
          parts.push_back({{s * 0.38f, y, 0}, {0.04f, 0.1f, 0.8f}});
        }
      break;
    case Prop::Bench:
      parts.push_back({{0, 0.43f, 0}, {1.6f, 0.05f, 0.4f}});
      for (float sx : {-0.7f, 0.7f}) parts.push_back({{sx, 0.2f, 0}, {0.06f, 0.4f, 0.36f}});
      break;
    case Prop::HallLockers:
      // Four cabinets 0.45 m wide side by side, with their doors' vents and handles proud of the front.
      for (int i = 0; i < 4; ++i) {
        // The centres come out at -0.675, -0.225, 0.225 and 0.675, and the 0.44 m bodies leave a 1
        // cm gap between neighbours.
        const float x = -0.675f + 0.45f * static_cast<float>(i);
        parts.push_back({{x, 0.95f, 0}, {0.44f, 1.9f, 0.45f}});
        parts.push_back({{x, 1.6f, 0.23f}, {0.3f, 0.12f, 0.01f}});
        parts.push_back({{x + 0.15f, 1.0f, 0.235f}, {0.03f, 0.12f, 0.02f}});
      }
      break;
    case Prop::NoticeBoard:
      // Centred on the origin in height too, so it is placed by its middle and not by a base on
      // the floor.
      parts.push_back({{0, 0, 0}, {1.2f, 0.8f, 0.03f}});
      break;
    case Prop::Papers:
      for (const auto& at : std::array<lb::Vector3, 5>{
               {{-0.4f, 0.15f, 0}, {-0.1f, 0.2f, 0}, {0.25f, 0.12f, 0}, {-0.3f, -0.2f, 0}, {0.3f, -0.18f, 0}}})
        parts.push_back({{at.x, at.y, 0.02f}, {0.21f, 0.29f, 0.005f}});
      break;
    case Prop::Sign:
      parts.push_back({{0, 0, 0}, {0.4f, 0.16f, 0.02f}});
      break;
    case Prop::Stain:
      parts.push_back({{0, 0.003f, 0}, {1.0f, 0.002f, 1.0f}});
      break;
    case Prop::ChalkLedge:
      parts.push_back({{0, 0, 0}, {2.0f, 0.04f, 0.08f}});
      break;
  }
  return Merge(parts);
}

}  // namespace

lb::MeshPtr Get(Prop prop) {
  // One slot for each Prop value, indexed by the enum. A new value needs a larger array as well as
  // a case in Build.
  static std::array<lb::MeshPtr, 12> meshes;
  lb::MeshPtr& m = meshes[static_cast<size_t>(prop)];
  if (!m) m = Build(prop);
  return m;
}

lb::Vector3 Size(Prop prop) {
  const lb::MeshPtr m = Get(prop);
  return m->boundsMax - m->boundsMin;
}

}  // namespace content::prop_meshes
