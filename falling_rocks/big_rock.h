#pragma once
// BigRock: a rock that takes `life` projectile hits, counted at most one per
// reactivationDelay. While a hit is being absorbed it is not destructible by the ground
// either: it falls on, and only the figure still breaks it. A window that ends with the
// rock lying on the ground counts as its landing.

#include "falling_rocks/rock.h"

namespace woolisaurs {

class BigRock : public Rock {
 public:
  // --- scene-configured: set from the content file, no tuned value here ---
  // Projectile hits needed to break it (>= 1).
  int life = 0;
  // Seconds after a counted hit during which further hits do not count.
  float reactivationDelay = 0.0f;

  // Hits still needed.
  int currentLife = 0;

  // Its first throw.
  void Start() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void ResetState() override;

 private:
  engine::Sequence ReactivationDelay();
  // The ground is right below the rock's ball, within a few millimetres.
  bool LiesOnGround();
};

}  // namespace woolisaurs
