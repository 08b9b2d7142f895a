// Aiming help: leading a falling rock so that a straight shot meets it, and turning the
// camera towards a desktop pointer.

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "falling_rocks/aim_assist.h"

namespace {

using engine::Vec3;
using woolisaurs::AimAssist;

TEST(AimAssist, LeadPointIsWhereAShotFiredNowMeetsTheTarget) {
  AimAssist aim;
  aim.projectileSpeed = 1.5f;
  aim.launchDelay = 0.025f;
  const Vec3 eye{0.0f, 0.32f, -0.42f}, rock{0.1f, 0.15f, 0.05f}, velocity{0.02f, 0.12f, -0.05f}, g{0, -0.13f, 0};
  const Vec3 lead = aim.LeadPoint(eye, rock, velocity, g);
  // The meeting time from the shot's side and from the rock's side agree.
  const float t = aim.launchDelay + glm::length(lead - eye) / aim.projectileSpeed;
  const Vec3 rockThen = rock + velocity * t + g * (0.5f * t * t);
  EXPECT_NEAR(glm::length(rockThen - lead), 0.0f, 1e-5f);
  // A still target is aimed at directly.
  EXPECT_EQ(aim.LeadPoint(eye, rock, Vec3(0.0f), Vec3(0.0f)), rock);
}

TEST(AimAssist, PointerAimLooksThroughThePointerAsSeenFromTheRestView) {
  engine::Scene scene;
  engine::GameObject* o = scene.CreateObject("Camera");
  o->transform()->SetPosition({0.0f, 0.32f, -0.42f});
  o->transform()->LookAt({0.0f, 0.03f, 0.02f});
  auto* camera = o->AddComponent<engine::Camera>();
  camera->SetScreenSize(1280, 720);
  const engine::Quat rest = o->transform()->rotation();
  const engine::Vec2 screen{1280.0f, 720.0f};

  const engine::Quat centre = AimAssist::PointerAim(rest, screen * 0.5f, screen, camera->fieldOfView());
  EXPECT_NEAR(glm::dot(centre * engine::kForward, rest * engine::kForward), 1.0f, 1e-6f);

  for (const engine::Vec2 pointer : {engine::Vec2{100, 80}, engine::Vec2{1200, 650}, engine::Vec2{640, 20}}) {
    const Vec3 wanted = camera->ScreenPointToRay(pointer).direction;
    const engine::Quat turned = AimAssist::PointerAim(rest, pointer, screen, camera->fieldOfView());
    EXPECT_NEAR(glm::dot(turned * engine::kForward, wanted), 1.0f, 1e-5f) << pointer.x << "," << pointer.y;
    EXPECT_GT((turned * engine::kUp).y, 0.0f) << "stays upright";
  }
}

}  // namespace
