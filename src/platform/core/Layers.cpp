/*
 * Keeps one process-wide table of 32 layer names behind a mutex and resolves names to indices and
 * bit masks.
 */
#include "platform/core/Layers.h"

#include <array>
#include <mutex>

#include "platform/core/Log.h"

namespace lb {
namespace {

struct LayerTable {
  std::mutex mutex;
  // Slot 3 and the slots after "UI" start empty, which marks them as unnamed.
  std::array<std::string, Layers::Count> names{"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
};

LayerTable& Table() {
  static LayerTable table;
  return table;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
  auto& t = Table();
  std::lock_guard lock(t.mutex);
  for (int i = 0; i < Count; ++i) {
    // Unnamed slots are skipped so an empty name gives -1 instead of 3. If two layers share a
    // name, the lowest index wins.
    if (!t.names[i].empty() && t.names[i] == name) return i;
  }
  return -1;
}

std::string Layers::LayerToName(int layer) {
  if (layer < 0 || layer >= Count) return {};
  auto& t = Table();
  std::lock_guard lock(t.mutex);
  return t.names[layer];
}

bool Layers::Define(int layer, std::string_view name) {
  if (layer < 0 || layer >= Count) {
    Log::Error("Layer index out of range: " + std::to_string(layer));
    return false;
  }
  auto& t = Table();
  std::lock_guard lock(t.mutex);
  t.names[layer] = std::string(name);
  return true;
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  LayerMask mask;
  for (std::string_view n : names) {
    const int layer = Layers::NameToLayer(n);
    // With the starting names, "Water" and "UI" give bits 4 and 5, a value of 48.
    if (layer >= 0) mask.value |= 1u << layer;
  }
  return mask;
}

}  // namespace lb
