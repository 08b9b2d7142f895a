#pragma once
// Named layers (0..31) and the bit masks that select them, used by ray casts and by the
// touch reader. Layer 0 is "Default". The table is process-wide, like a project setting.

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace engine {

using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

namespace Layers {
// Index of the layer with this name, defining it in the first free slot if new.
// Asserts when all 32 slots are taken.
int Define(std::string_view name);
// Index of the layer with this name, or -1 if no such layer is defined.
int NameToLayer(std::string_view name);
// Name of a layer index, or "" if it is not defined.
std::string_view LayerToName(int layer);
// Mask with the bits of the named layers; unknown names contribute nothing.
LayerMask GetMask(std::initializer_list<std::string_view> names);
// Mask with the bit of one layer index (0 for an invalid index).
constexpr LayerMask MaskOf(int layer) { return layer >= 0 && layer < 32 ? (LayerMask{1} << layer) : 0u; }
}  // namespace Layers

}  // namespace engine
