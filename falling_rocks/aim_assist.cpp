#include "falling_rocks/aim_assist.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_input_system.h"
#include "falling_rocks/falling_rocks_manager.h"
#include "falling_rocks/falling_rocks_volcano.h"
#include "falling_rocks/power_up_pteranodon.h"
#include "falling_rocks/rock.h"

namespace woolisaurs {

namespace {

// Farther than anything on the table: a click on nothing looks along its line this far.
constexpr float kClickReach = 10.0f;

// Eases in and out, 0..1 to 0..1: the turn starts and stops without a jolt.
float Ease(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// A target a shot still counts on: a rock in flight that has not broken or landed, the
// pteranodon while it flies.
bool Hittable(const engine::GameObject& o) {
  if (!o.activeInHierarchy()) return false;
  if (const auto* rock = o.GetComponent<Rock>()) return rock->isActive && !rock->hasReported();
  if (const auto* flyer = o.GetComponent<PowerUpPteranodon>()) return flyer->isActive;
  return false;
}

}  // namespace

AimAssist* AimAssist::Active() { return active; }

void AimAssist::OnEnable() {
  active = this;
  click = Click::Idle;
  target = nullptr;
}

void AimAssist::OnDisable() {
  if (active == this) active = nullptr;
  click = Click::Idle;
  target = nullptr;
}

engine::Vec3 AimAssist::LeadPoint(engine::Vec3 origin, engine::Vec3 position, engine::Vec3 velocity,
                                  engine::Vec3 acceleration) const {
  return LeadPointAfter(origin, position, velocity, acceleration, launchDelay);
}

engine::Vec3 AimAssist::LeadPointAfter(engine::Vec3 origin, engine::Vec3 position, engine::Vec3 velocity,
                                       engine::Vec3 acceleration, float delay) const {
  if (!(projectileSpeed > 0.0f)) return position;
  const auto* physics = scene().GetSystem<engine::PhysicsWorld>();
  const engine::Vec3 fall = physics ? physics->gravity() : engine::Vec3(0.0f);
  // A shot looking at L is at origin + unit(L - origin) * speed * s + fall * s²/2 after s
  // seconds of flight. It meets the target at time t when L = target(t) - fall * s²/2 with
  // |L - origin| = speed * s and s = t - delay; the target and the drop change so little
  // over a flight of a few tenths of a second that a few fixed-point steps settle t.
  auto at = [&](float t) { return position + velocity * t + acceleration * (0.5f * t * t); };
  auto look = [&](float t) {
    const float s = std::max(t - delay, 0.0f);
    return at(t) - fall * (0.5f * s * s);
  };
  float t = delay + glm::length(position - origin) / projectileSpeed;
  for (int i = 0; i < 12; ++i) {
    const float next = delay + glm::length(look(t) - origin) / projectileSpeed;
    if (!std::isfinite(next)) return position;
    if (std::abs(next - t) < 1e-5f) {
      t = next;
      break;
    }
    t = next;
  }
  return look(t);
}

engine::Quat AimAssist::LevelLook(engine::Quat rest, engine::Vec3 direction) {
  if (!(glm::length(direction) > 0.0f)) return rest;
  // Looked up in the rest view's own axes: its up stays the turned view's up plane.
  return rest * engine::LookRotation(glm::normalize(glm::inverse(rest) * direction), engine::kUp);
}

bool AimAssist::PointerAims(engine::Vec2 pointer) const {
  if (!manager || !manager->TakesShots()) return false;
  const auto* ui = scene().GetSystem<engine::UiInputSystem>();
  return !ui || !ui->HitTest(pointer);
}

bool AimAssist::PressAt(const engine::Camera& camera, engine::Vec2 pixel) {
  if (click == Click::Turning || !PointerAims(pixel) || manager->IsReloading()) return false;
  const engine::Ray ray = camera.ScreenPointToRay(pixel);
  const engine::Vec3 eye = camera.transform()->position();
  const engine::Vec3 dir = glm::normalize(ray.direction);

  // A moving target the click's line passes within a shot's reach of; of several, the one
  // it passes closest to for its size.
  target = nullptr;
  float bestMiss = 1.0f;
  auto consider = [&](const engine::GameObject& o) {
    if (!Hittable(o)) return;
    const auto* sphere = o.GetComponent<engine::SphereCollider>();
    const float reach = (sphere ? sphere->radius() : 0.0f) + projectileRadius;
    const engine::Vec3 offset = o.transform()->position() - eye;
    const float depth = glm::dot(offset, dir);
    if (!(depth > 0.0f) || !(reach > 0.0f)) return;
    const float miss = glm::length(offset - dir * depth) / reach;
    if (miss <= bestMiss) {
      bestMiss = miss;
      target = &o;
    }
  };
  if (volcano) {
    for (const Rock* r : volcano->activeRocks) consider(*r->gameObject());
  }
  if (pteranodon) consider(*pteranodon->gameObject());

  if (target) {
    goal = ClickGoal(eye, turnSeconds);
  } else if (auto* physics = scene().GetSystem<engine::PhysicsWorld>()) {
    // A still point (a target button, the figure, the table): a little above it, as the
    // shot falls on its way; nothing there: along the click's line.
    const auto hit = physics->Raycast(eye, dir, kClickReach, engine::kAllLayers, /*hitTriggers=*/false);
    goal = hit ? LeadPoint(eye, hit->point, engine::Vec3(0.0f), engine::Vec3(0.0f)) : eye + dir * kClickReach;
  } else {
    goal = eye + dir * kClickReach;
  }
  from = camera.transform()->rotation();
  elapsed = 0.0f;
  click = Click::Turning;
  return true;
}

engine::Vec3 AimAssist::ClickGoal(engine::Vec3 eye, float delay) {
  if (target && Hittable(*target)) {
    const auto* body = target->GetComponent<engine::RigidBody>();
    const auto* physics = scene().GetSystem<engine::PhysicsWorld>();
    engine::Vec3 velocity(0.0f), fall(0.0f);
    if (body) {
      velocity = body->velocity();
      if (physics && !body->isKinematic() && body->useGravity()) fall = physics->gravity();
    }
    goal = LeadPointAfter(eye, target->transform()->position(), velocity, fall, delay);
  }
  return goal;
}

AimAssist::Click AimAssist::StepClick(engine::Camera& camera, engine::Quat rest, float dt) {
  engine::Transform* eye = camera.transform();
  elapsed += std::max(dt, 0.0f);
  switch (click) {
    case Click::Idle:
      eye->SetRotation(rest);
      return click;
    case Click::Turning: {
      if (!manager || !manager->TakesShots()) {
        // Paused or a tutorial opened while turning: back to rest from where the view is.
        aimed = eye->rotation();
        elapsed = 0.0f;
        click = Click::Returning;
        return click;
      }
      const float left = std::max(turnSeconds - elapsed, 0.0f);
      const engine::Vec3 look = ClickGoal(eye->position(), launchDelay + left);
      const engine::Quat there = LevelLook(rest, look - eye->position());
      if (left > 0.0f) {
        eye->SetRotation(glm::slerp(from, there, Ease(elapsed / turnSeconds)));
        return click;
      }
      eye->SetRotation(there);
      aimed = there;
      elapsed = 0.0f;
      click = Click::Fire;
      return click;
    }
    case Click::Fire:
    case Click::Returning: {
      // The shot left in the frame of Fire: this frame starts the way back.
      if (click == Click::Fire) elapsed = std::max(dt, 0.0f);
      if (!(returnSeconds > 0.0f) || elapsed >= returnSeconds) {
        eye->SetRotation(rest);
        target = nullptr;
        click = Click::Idle;
        return click;
      }
      eye->SetRotation(glm::slerp(aimed, rest, Ease(elapsed / returnSeconds)));
      click = Click::Returning;
      return click;
    }
  }
  return click;
}

}  // namespace woolisaurs
