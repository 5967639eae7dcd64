#pragma once
// Small low-poly models of the things the player picks up, each a few boxes merged into one mesh
// with its own worn colour. Local frame: origin at the centre of the model's base, sizes in
// metres; built once and shared.
#include <string_view>

#include "platform/core/Color.h"
#include "platform/core/Vector3.h"
#include "platform/render/Mesh.h"

namespace content::pickup_meshes {

struct Model {
  lb::MeshPtr mesh;
  lb::Color color;
  lb::Vector3 size;  // bounds (the pickup's collider)
};

// The model for a pickup template name ("Key", "Flashlight", "BatteryPack", "Backpack", ...);
// an unknown name gets a plain small box.
const Model& For(std::string_view templateName);

}  // namespace content::pickup_meshes
