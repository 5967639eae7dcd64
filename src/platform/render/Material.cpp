/*
 * Stores a material's colours, floats and textures in three vectors of name and value pairs, which
 * FindIn searches from the front. Setters overwrite the entry they find or append a new one, so a
 * name occurs once per vector, and then call Touch to raise the version. Getters add nothing: on a
 * miss they log through MissingProperty and return a fallback value.
 */
#include "platform/render/Material.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace lb {

namespace {
// The setters need an iterator they can write through; the const overload below serves the
// getters.
template <class V>
auto FindIn(std::vector<std::pair<std::string, V>>& list, std::string_view key) {
  return std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.first == key; });
}
template <class V>
auto FindIn(const std::vector<std::pair<std::string, V>>& list, std::string_view key) {
  return std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.first == key; });
}
}  // namespace

Material::Material(std::string name, std::string shaderName)
    : name_(std::move(name)), shaderName_(std::move(shaderName)) {
  colors_.reserve(4);
  floats_.reserve(4);
  textures_.reserve(2);
  // These two entries exist from the start, so color() and mainTexture() find them on a new
  // material without logging an error.
  colors_.emplace_back("_Color", Color::white());
  textures_.emplace_back("_MainTex", TextureSlot{});
}

MaterialPtr Material::Create(std::string name, std::string shaderName) {
  return std::make_shared<Material>(std::move(name), std::move(shaderName));
}

MaterialPtr Material::Clone() const {
  // Copies the property lists, but the texture pointers in them still refer to the same textures
  // as the source.
  auto copy = std::make_shared<Material>(*this);
  copy->name_ = name_ + " (Instance)";
  // Counting restarts here, so a version number means something only together with the material it
  // was read from.
  copy->version_ = 0;
  return copy;
}

void Material::MissingProperty(std::string_view kind, std::string_view property) const {
  Log::Error("Material '" + name_ + "' has no " + std::string(kind) + " property '" + std::string(property) + "'");
}

void Material::SetColor(std::string_view property, const Color& value) {
  auto it = FindIn(colors_, property);
  if (it == colors_.end())
    colors_.emplace_back(std::string(property), value);
  else
    it->second = value;
  // Runs even when the new value equals the old one, so repeating the same call still raises the
  // version.
  Touch();
}

Color Material::GetColor(std::string_view property) const {
  auto it = FindIn(colors_, property);
  if (it != colors_.end()) return it->second;
  MissingProperty("colour", property);
  return Color::black();
}

void Material::SetFloat(std::string_view property, float value) {
  auto it = FindIn(floats_, property);
  if (it == floats_.end())
    floats_.emplace_back(std::string(property), value);
  else
    it->second = value;
  Touch();
}

float Material::GetFloat(std::string_view property) const {
  auto it = FindIn(floats_, property);
  if (it != floats_.end()) return it->second;
  MissingProperty("float", property);
  return 0.0f;
}

// Replaces only the texture of an existing slot, so its scale and offset survive. Passing null
// keeps the slot, and HasProperty still reports it.
void Material::SetTexture(std::string_view property, TexturePtr texture) {
  auto it = FindIn(textures_, property);
  if (it == textures_.end())
    textures_.emplace_back(std::string(property), TextureSlot{std::move(texture)});
  else
    it->second.texture = std::move(texture);
  Touch();
}

TexturePtr Material::GetTexture(std::string_view property) const {
  auto it = FindIn(textures_, property);
  if (it != textures_.end()) return it->second.texture;
  MissingProperty("texture", property);
  return nullptr;
}

void Material::SetTextureScale(std::string_view property, const Vector2& scale) {
  auto it = FindIn(textures_, property);
  // The scale may be set before the texture: the slot made here holds a null texture until
  // SetTexture fills it.
  if (it == textures_.end()) {
    TextureSlot slot;
    slot.scale = scale;
    textures_.emplace_back(std::string(property), slot);
  } else {
    it->second.scale = scale;
  }
  Touch();
}

Vector2 Material::GetTextureScale(std::string_view property) const {
  auto it = FindIn(textures_, property);
  if (it != textures_.end()) return it->second.scale;
  MissingProperty("texture", property);
  return {1, 1};
}

// True does not tell which kind matched: "_MainTex" is found here on a new material, yet
// GetColor("_MainTex") logs an error and returns black.
bool Material::HasProperty(std::string_view property) const {
  return FindIn(colors_, property) != colors_.end() || FindIn(floats_, property) != floats_.end() ||
         FindIn(textures_, property) != textures_.end();
}

void Material::EnableKeyword(std::string_view keyword) {
  // This check keeps the list free of duplicates and leaves the version alone when nothing
  // changes.
  if (!IsKeywordEnabled(keyword)) {
    keywords_.emplace_back(keyword);
    Touch();
  }
}

void Material::DisableKeyword(std::string_view keyword) {
  const auto before = keywords_.size();
  std::erase_if(keywords_, [&](const std::string& k) { return k == keyword; });
  // A smaller list means that the keyword was present; otherwise the version stays as it was.
  if (keywords_.size() != before) Touch();
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
  return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

}  // namespace lb
