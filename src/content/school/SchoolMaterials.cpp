/*
 * Fills the name table with the built-in materials first and the layout's styling second, so
 * lookups by the builders' fixed names succeed even with an empty layout.
 */
#include "content/school/SchoolMaterials.h"

#include "platform/core/Log.h"

namespace content {

SchoolMaterials::SchoolMaterials(const SchoolLayout& layout) {
  for (const char* name : {"floor_tiles", "concrete", "painted_wall", "wood", "metal_locker", "chalkboard", "water",
                           "lamp", "screen", "keypad"}) {
    materials_[name] = lb::Material::Create(name);
  }
  for (const auto& m : layout.materials) {
    // A new name gets a null entry here and is created below; an existing one is restyled in
    // place, so the last entry for a name sets its colour.
    auto& mat = materials_[m.name];
    if (!mat) mat = lb::Material::Create(m.name);
    mat->SetColor(m.color);
    if (!m.texture.empty()) mat->SetProceduralTexture(m.texture);
  }
}

lb::MaterialPtr SchoolMaterials::Named(const std::string& name) {
  auto it = materials_.find(name);
  if (it != materials_.end()) return it->second;
  lb::Log::Error("School layout: unknown material \"" + name + "\", using concrete");
  return materials_["concrete"];
}

}  // namespace content
