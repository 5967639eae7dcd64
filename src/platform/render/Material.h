#pragma once
// Surface description shared by renderers: a shader name and named properties — colours
// ("_Color", "_EmissionColor", "_TintColor"), floats ("_Glossiness", "_BloodAmount", ...) and
// textures ("_MainTex", "_BloodTex", ...). A material is shared through std::shared_ptr; changing
// it changes every renderer that uses it (MeshRenderer::material() makes a private copy).
//
// Reading a property that was never set logs an error naming the material and the property and
// returns a safe value (black, 0, null); use HasProperty to probe.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/render/Texture.h"

namespace lb {

class Material;
using MaterialPtr = std::shared_ptr<Material>;

class Material {
 public:
  // A new material has "_Color" = white and "_MainTex" = null.
  explicit Material(std::string name = "Material", std::string shaderName = "Standard");
  static MaterialPtr Create(std::string name = "Material", std::string shaderName = "Standard");
  // A copy with the same properties (named "<name> (Instance)").
  MaterialPtr Clone() const;

  const std::string& name() const { return name_; }
  void SetName(std::string name) {
    name_ = std::move(name);
    Touch();
  }
  const std::string& shaderName() const { return shaderName_; }
  void SetShader(std::string shaderName) {
    shaderName_ = std::move(shaderName);
    Touch();
  }

  // Procedural texture recipe used for "_MainTex" when no texture is set (empty: plain colour).
  const std::string& proceduralTexture() const { return proceduralTexture_; }
  void SetProceduralTexture(std::string recipe) {
    proceduralTexture_ = std::move(recipe);
    Touch();
  }

  void SetColor(std::string_view property, const Color& value);
  Color GetColor(std::string_view property) const;
  void SetFloat(std::string_view property, float value);
  float GetFloat(std::string_view property) const;
  void SetTexture(std::string_view property, TexturePtr texture);
  TexturePtr GetTexture(std::string_view property) const;
  // Tiling and offset of a texture property (defaults (1,1) and (0,0)).
  void SetTextureScale(std::string_view property, const Vector2& scale);
  Vector2 GetTextureScale(std::string_view property) const;
  bool HasProperty(std::string_view property) const;

  // The main colour and texture ("_Color", "_MainTex").
  Color color() const { return GetColor("_Color"); }
  void SetColor(const Color& value) { SetColor("_Color", value); }
  TexturePtr mainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(TexturePtr texture) { SetTexture("_MainTex", std::move(texture)); }

  // Shader keywords such as "_EMISSION".
  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;

  struct TextureSlot {
    TexturePtr texture;
    Vector2 scale{1, 1};
    Vector2 offset{0, 0};
  };
  // Every property in the order it was first set, for the renderer.
  const std::vector<std::pair<std::string, Color>>& colors() const { return colors_; }
  const std::vector<std::pair<std::string, float>>& floats() const { return floats_; }
  const std::vector<std::pair<std::string, TextureSlot>>& textures() const { return textures_; }
  const std::vector<std::string>& keywords() const { return keywords_; }

  // Bumped on every change, so the renderer re-uploads only what changed.
  unsigned version() const { return version_; }

 private:
  void Touch() { ++version_; }
  void MissingProperty(std::string_view kind, std::string_view property) const;

  std::string name_;
  std::string shaderName_;
  std::string proceduralTexture_;
  std::vector<std::pair<std::string, Color>> colors_;
  std::vector<std::pair<std::string, float>> floats_;
  std::vector<std::pair<std::string, TextureSlot>> textures_;
  std::vector<std::string> keywords_;
  unsigned version_ = 0;
};

}  // namespace lb
