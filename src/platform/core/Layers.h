#pragma once
// Named layers (0..31) and masks over them. The table starts with the engine's own layers; the
// content layer defines the game's named layers at start-up.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace lb {

class Layers {
 public:
  static constexpr int Count = 32;
  // -1 when no layer has that name.
  static int NameToLayer(std::string_view name);
  // Empty text for an unnamed layer or an index out of range.
  static std::string LayerToName(int layer);
  // Names a layer; returns false (and logs an error) for an index outside 0..31.
  static bool Define(int layer, std::string_view name);
};

struct LayerMask {
  std::uint32_t value = 0;

  constexpr LayerMask() = default;
  constexpr explicit LayerMask(std::uint32_t bits) : value(bits) {}
  static constexpr LayerMask All() { return LayerMask(0xFFFFFFFFu); }
  static constexpr LayerMask Of(int layer) { return LayerMask(layer >= 0 && layer < 32 ? 1u << layer : 0u); }
  // Mask of the named layers; unknown names contribute nothing.
  static LayerMask GetMask(std::initializer_list<std::string_view> names);

  constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value & (1u << layer)) != 0; }
  constexpr LayerMask operator|(LayerMask o) const { return LayerMask(value | o.value); }
  constexpr LayerMask operator~() const { return LayerMask(~value); }
  constexpr bool operator==(const LayerMask& o) const = default;
};

}  // namespace lb
