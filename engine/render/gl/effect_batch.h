#pragma once
// EffectBatch: camera-facing geometry rebuilt every frame (line ribbons, particle
// billboards, world-space text), gathered on the CPU and drawn with one buffer upload.

#include <cstdint>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace engine::gl {

struct EffectVertex {
  Vec3 position{0.0f};               // world units
  Vec2 uv{0.0f};                     // disc coordinates for particles, atlas coordinates for text
  std::uint32_t rgba = 0xFFFFFFFFu;  // 8 bits a channel, red in the lowest byte
};
static_assert(sizeof(EffectVertex) == 24, "the GPU layout expects 24-byte vertices");

// Packs a colour as bytes R, G, B, A in memory order (clamped to 0..1, rounded).
std::uint32_t PackColor(Color color);
// The colour of a packed value; for tests.
Color UnpackColor(std::uint32_t rgba);

struct EffectBatch {
  std::vector<EffectVertex> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle

  void Clear() {
    vertices.clear();
    indices.clear();
  }
  bool empty() const { return indices.empty(); }
  // Appends a quad with corners in order around its edge (either direction).
  void AddQuad(const EffectVertex& a, const EffectVertex& b, const EffectVertex& c, const EffectVertex& d);
};

}  // namespace engine::gl
