/*
 * Packs colours into 32-bit values and gathers quads as indexed triangles in growing CPU-side
 * arrays.
 */
#include "engine/render/gl/effect_batch.h"

namespace engine::gl {

namespace {
std::uint32_t Byte(float v) {
  const float clamped = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
  // Adding 0.5 makes the cast round to nearest: 0.5 gives 127.5, then 128.
  return static_cast<std::uint32_t>(clamped * 255.0f + 0.5f);
}
}  // namespace

std::uint32_t PackColor(Color color) {
  return Byte(color.r) | (Byte(color.g) << 8) | (Byte(color.b) << 16) | (Byte(color.a) << 24);
}

Color UnpackColor(std::uint32_t rgba) {
  auto channel = [rgba](int shift) { return static_cast<float>((rgba >> shift) & 0xFFu) / 255.0f; };
  return {channel(0), channel(8), channel(16), channel(24)};
}

void EffectBatch::AddQuad(const EffectVertex& a, const EffectVertex& b, const EffectVertex& c, const EffectVertex& d) {
  // Read before the insert, so indices point at this quad's own corners: a second quad gets 4, 5,
  // 6 and 4, 6, 7.
  const auto base = static_cast<std::uint32_t>(vertices.size());
  vertices.insert(vertices.end(), {a, b, c, d});
  indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace engine::gl
