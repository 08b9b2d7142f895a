#pragma once
// ParticleSimulator: the particles of every playing ParticleEffect burst, on the CPU.
//
// A burst is a pure function of the effect's elapsed game time: each particle leaves the
// spot where the effect was when its play started, with its own velocity, falls under a
// light gravity, shrinks a little and fades out over the effect's duration. Pausing the
// game (elapsed standing still) freezes it; a new Play (playCount moves) starts a fresh
// burst from where the effect is then.
//
// Size: everything scales with the effect object's largest world scale `s`: particles
// fly about `s` world units in the first second and are `0.12 s` across, so an effect
// on a 3 cm rock makes a 3 cm puff. Randomness comes from a hash of the burst, never from
// the game's seeded Random, so drawing cannot change what the game rolls.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace engine {
class ParticleEffect;
}

namespace engine::gl {

struct Particle {
  Vec3 position{0.0f};  // world units
  float size = 0.0f;    // world units across
  Color color;          // the effect's colour, varied a little, alpha faded
};

class ParticleSimulator {
 public:
  // Brings the bursts in line with `effects` (the ones drawn this frame) and rebuilds
  // particles(). Effects not playing, or not in the list, lose their burst.
  void Update(std::span<ParticleEffect* const> effects);
  // The particles of this frame, burst after burst in the order of the effects.
  const std::vector<Particle>& particles() const { return particles_; }
  // Bursts currently alive.
  std::size_t burstCount() const { return bursts_.size(); }

 private:
  struct Burst {
    const ParticleEffect* effect = nullptr;
    int playCount = 0;  // the play this burst belongs to
    Vec3 origin{0.0f};
    float scale = 1.0f;
    std::uint64_t seed = 0;
  };

  std::vector<Burst> bursts_;
  std::vector<Particle> particles_;
  std::uint64_t nextSeed_ = 1;
};

}  // namespace engine::gl
