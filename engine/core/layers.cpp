/*
 * Maps layer names to bit positions through one table of 32 strings, in which the index is the
 * layer number and an empty string marks a free slot. Define fills slots and nothing clears them,
 * so an index keeps its name.
 */
#include "engine/core/layers.h"

#include <array>
#include <cassert>
#include <string>

namespace engine::Layers {

namespace {
std::array<std::string, 32>& Table() {
  static std::array<std::string, 32> table{"Default"};
  return table;
}
}  // namespace

int Define(std::string_view name) {
  assert(!name.empty() && "a layer needs a name");
  auto& table = Table();
  if (int existing = NameToLayer(name); existing >= 0) return existing;
  for (int i = 0; i < 32; ++i) {
    if (table[static_cast<std::size_t>(i)].empty()) {
      table[static_cast<std::size_t>(i)] = std::string(name);
      return i;
    }
  }
  assert(false && "all 32 layers are defined");
  return -1;
}

int NameToLayer(std::string_view name) {
  const auto& table = Table();
  for (int i = 0; i < 32; ++i) {
    // Without the empty test, "" would match the first free slot.
    if (!name.empty() && table[static_cast<std::size_t>(i)] == name) return i;
  }
  return -1;
}

std::string_view LayerToName(int layer) {
  if (layer < 0 || layer >= 32) return {};
  return Table()[static_cast<std::size_t>(layer)];
}

LayerMask GetMask(std::initializer_list<std::string_view> names) {
  LayerMask mask = 0;
  // Layers 0 and 3 give 1 | 8 = 9; an unknown name gives -1, whose mask is 0.
  for (auto n : names) mask |= MaskOf(NameToLayer(n));
  return mask;
}

}  // namespace engine::Layers
