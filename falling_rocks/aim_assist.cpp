#include "falling_rocks/aim_assist.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/ui_input_system.h"
#include "falling_rocks/falling_rocks_manager.h"

namespace woolisaurs {

AimAssist* AimAssist::Active() { return active; }

void AimAssist::OnEnable() {
  active = this;
  aimedPointer.reset();
}

void AimAssist::OnDisable() {
  if (active == this) active = nullptr;
}

engine::Vec3 AimAssist::LeadPoint(engine::Vec3 origin, engine::Vec3 position, engine::Vec3 velocity,
                                  engine::Vec3 acceleration) const {
  if (!(projectileSpeed > 0.0f)) return position;
  const auto* physics = scene().GetSystem<engine::PhysicsWorld>();
  const engine::Vec3 fall = physics ? physics->gravity() : engine::Vec3(0.0f);
  // A shot looking at L is at origin + unit(L - origin) * speed * s + fall * s²/2 after s
  // seconds of flight. It meets the target at time t when L = target(t) - fall * s²/2 with
  // |L - origin| = speed * s and s = t - delay; the target and the drop change so little
  // over a flight of a few tenths of a second that a few fixed-point steps settle t.
  auto at = [&](float t) { return position + velocity * t + acceleration * (0.5f * t * t); };
  auto look = [&](float t) {
    const float s = std::max(t - launchDelay, 0.0f);
    return at(t) - fall * (0.5f * s * s);
  };
  float t = launchDelay + glm::length(position - origin) / projectileSpeed;
  for (int i = 0; i < 12; ++i) {
    const float next = launchDelay + glm::length(look(t) - origin) / projectileSpeed;
    if (!std::isfinite(next)) return position;
    if (std::abs(next - t) < 1e-5f) {
      t = next;
      break;
    }
    t = next;
  }
  return look(t);
}

engine::Quat AimAssist::PointerAim(engine::Quat rest, engine::Vec2 pointer, engine::Vec2 screen, float fieldOfView) {
  if (!(screen.x > 0.0f) || !(screen.y > 0.0f)) return rest;
  const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
  const float aspect = screen.x / screen.y;
  // The pointer's ray in the rest camera's axes (left-handed, looking along +Z).
  const engine::Vec2 ndc = (pointer / screen) * 2.0f - engine::Vec2(1.0f);
  const engine::Vec3 local{ndc.x * tanHalf * aspect, ndc.y * tanHalf, 1.0f};
  // Looked up in the rest view's own axes: its up stays the turned view's up plane.
  return rest * engine::LookRotation(glm::normalize(local), engine::kUp);
}

bool AimAssist::PointerAims(engine::Vec2 pointer) const {
  if (!manager || !manager->TakesShots()) return false;
  const auto* ui = scene().GetSystem<engine::UiInputSystem>();
  return !ui || !ui->HitTest(pointer);
}

engine::Quat AimAssist::FollowPointer(engine::Quat rest, engine::Vec2 pointer, engine::Vec2 screen, float fieldOfView) {
  if (!manager || !manager->TakesShots()) {
    aimedPointer.reset();
    return rest;
  }
  if (PointerAims(pointer)) aimedPointer = pointer;
  return aimedPointer ? PointerAim(rest, *aimedPointer, screen, fieldOfView) : rest;
}

}  // namespace woolisaurs
