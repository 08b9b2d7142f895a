#include "falling_rocks/big_rock.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/sphere_collider.h"

namespace woolisaurs {

void BigRock::Start() { currentLife = life; }

void BigRock::OnCollisionEnter(const engine::Collision& collision) {
  const std::string& tag = collision.gameObject->tag();
  if ((isActive && tag == "Ground") || tag == "Amigurumi") {
    isActive = false;
    StartDestruction(false);
  } else if (tag == "Projectile" && isActive) {
    isActive = false;
    StartSequence(ReactivationDelay());
    currentLife -= 1;
    if (currentLife <= 0) StartDestruction(true);
  }
}

engine::Sequence BigRock::ReactivationDelay() {
  co_await engine::WaitSeconds{reactivationDelay};
  // Also after the last hit; a broken rock has reported already, so nothing more counts.
  isActive = true;
  // A ground contact that began inside the window was ignored, and a resting contact never
  // begins again: a rock that lies on the ground now has landed.
  if (!hasReported() && LiesOnGround()) {
    isActive = false;
    StartDestruction(false);
  }
}

bool BigRock::LiesOnGround() {
  auto* physics = scene().GetSystem<engine::PhysicsWorld>();
  const auto* ball = dynamic_cast<const engine::SphereCollider*>(shape);
  if (!physics || !ball) return false;
  const engine::Vec3 scale = transform()->lossyScale();
  const float radius = ball->radius() * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
  // The physics keeps a pair touching through 5 mm of separation, so a rock hovering that
  // close would not begin a new contact when it settles.
  constexpr float kRestingGap = 0.006f;
  const auto hit = physics->Raycast(transform()->TransformPoint(ball->center()), engine::Vec3(0.0f, -1.0f, 0.0f),
                                    radius + kRestingGap, engine::kAllLayers, false);
  return hit && hit->gameObject->CompareTag("Ground");
}

void BigRock::ResetState() {
  currentLife = life;
  Rock::ResetState();
}

}  // namespace woolisaurs
