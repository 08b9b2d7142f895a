#include "engine/render/gl/particle_simulator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/particle_effect.h"

namespace engine::gl {

namespace {

constexpr float kSpeed = 1.0f;          // scale units per second, on average
constexpr float kGravity = 1.5f;        // scale units per second squared
constexpr float kParticleSize = 0.12f;  // scale units across at the start

// SplitMix64: a well-mixed 64-bit hash, so neighbouring seeds give unrelated particles.
std::uint64_t Mix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// A value in [0, 1) from a hash and a channel number.
float Unit(std::uint64_t hash, std::uint64_t channel) {
  return static_cast<float>(Mix(hash + channel * 0x632BE59BD9B4E019ull) >> 40) / static_cast<float>(1ull << 24);
}

}  // namespace

void ParticleSimulator::Update(std::span<ParticleEffect* const> effects) {
  std::vector<Burst> kept;
  kept.reserve(effects.size());
  for (const ParticleEffect* effect : effects) {
    if (!effect->isPlaying()) continue;
    auto it = std::find_if(bursts_.begin(), bursts_.end(), [effect](const Burst& b) { return b.effect == effect; });
    if (it != bursts_.end() && it->playCount == effect->playCount()) {
      kept.push_back(*it);
      continue;
    }
    const Transform* t = effect->transform();
    const Vec3 scale = glm::abs(t->lossyScale());
    kept.push_back(
        Burst{effect, effect->playCount(), t->position(), std::max({scale.x, scale.y, scale.z}), Mix(nextSeed_++)});
  }
  bursts_ = std::move(kept);

  particles_.clear();
  for (const Burst& b : bursts_) {
    const float elapsed = b.effect->elapsed();
    const float duration = b.effect->duration();
    const float life = duration > 0.0f ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
    const Color base = b.effect->color();
    for (int i = 0; i < b.effect->burstCount(); ++i) {
      const std::uint64_t h = Mix(b.seed + static_cast<std::uint64_t>(i));
      // A direction biased upwards (a puff rises before it falls), then a speed.
      const float z = Unit(h, 0) * 1.6f - 0.6f;
      const float turn = Unit(h, 1) * 6.2831853f;
      const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
      const Vec3 direction{ring * std::cos(turn), z, ring * std::sin(turn)};
      const float speed = kSpeed * b.scale * (0.6f + 0.8f * Unit(h, 2));
      const Vec3 velocity = direction * speed;

      Particle p;
      p.position = b.origin + velocity * elapsed + Vec3(0.0f, -0.5f * kGravity * b.scale * elapsed * elapsed, 0.0f);
      p.size = kParticleSize * b.scale * (0.7f + 0.6f * Unit(h, 3)) * (1.0f - 0.5f * life);
      const float shade = 0.88f + 0.24f * Unit(h, 4);
      p.color = Color{std::min(1.0f, base.r * shade), std::min(1.0f, base.g * shade), std::min(1.0f, base.b * shade),
                      base.a * (1.0f - life)};
      particles_.push_back(p);
    }
  }
}

}  // namespace engine::gl
