// Aiming help: leading a falling rock so that a falling shot meets it, and turning the
// camera towards a desktop pointer, without roll and only while a shot can be taken.

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_button.h"
#include "falling_rocks/aim_assist.h"
#include "tests/falling_rocks/falling_rocks_world.h"

namespace {

using engine::Vec3;
using woolisaurs::AimAssist;

// Shots fall with the physics world's gravity as rocks do; in the activity's small
// gravity, with none, and with one that bends a shot by centimetres.
TEST(AimAssist, LeadPointIsWhereAShotFiredNowMeetsTheTarget) {
  for (const float gravity : {0.0f, -0.13f, -1.0f}) {
    SCOPED_TRACE("gravity " + std::to_string(gravity));
    engine::Scene scene;
    scene.AddSystem(std::make_unique<engine::PhysicsWorld>())->SetGravity({0.0f, gravity, 0.0f});
    auto* aim = scene.CreateObject("Aim")->AddComponent<AimAssist>();
    aim->projectileSpeed = 1.5f;
    aim->launchDelay = 0.025f;
    const Vec3 eye{0.0f, 0.32f, -0.42f}, rock{0.1f, 0.15f, 0.05f}, velocity{0.02f, 0.12f, -0.05f};
    const Vec3 g{0.0f, gravity, 0.0f};
    // The shot, looking at the point, after flying s seconds.
    const auto shotAt = [&](Vec3 look, float s) {
      return eye + glm::normalize(look - eye) * aim->projectileSpeed * s + g * (0.5f * s * s);
    };
    for (const auto& [v, a] : {std::pair{velocity, g}, std::pair{Vec3(0.0f), Vec3(0.0f)}}) {
      const Vec3 lead = aim->LeadPoint(eye, rock, v, a);
      // The meeting time from the shot's side and from the rock's side agree.
      const float s = glm::length(lead - eye) / aim->projectileSpeed;
      const float t = aim->launchDelay + s;
      EXPECT_NEAR(glm::length(shotAt(lead, s) - (rock + v * t + a * (0.5f * t * t))), 0.0f, 1e-5f);
    }
    // A still target is aimed at directly without gravity, above itself with it.
    const Vec3 still = aim->LeadPoint(eye, rock, Vec3(0.0f), Vec3(0.0f));
    if (gravity == 0.0f) {
      EXPECT_EQ(still, rock);
    } else {
      EXPECT_GT(still.y, rock.y);
    }
  }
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
    // No roll: the turned view's right axis stays in the rest view's level plane.
    EXPECT_NEAR(glm::dot(turned * engine::kRight, rest * engine::kUp), 0.0f, 1e-5f) << pointer.x << "," << pointer.y;
  }
  // Aiming sideways only swings the view about its own up axis: what lay level in the rest
  // view (the table's edges, seen from above) stays level on screen.
  for (const float x : {0.0f, 200.0f, 1100.0f, 1280.0f}) {
    const engine::Quat turned = AimAssist::PointerAim(rest, {x, 360.0f}, screen, camera->fieldOfView());
    EXPECT_NEAR(glm::dot(turned * engine::kUp, rest * engine::kUp), 1.0f, 1e-5f) << x;
  }
}

// The desktop pointer aims only while a game can take shots and it is not on the screen UI;
// reaching for a button holds the last aim, a tutorial or the pause menu gives the rest view.
TEST(AimAssist, PointerAimsOnlyWhileShotsCanBeTakenAndNotOverTheScreenUi) {
  testing_support::TempDir data;
  falling_rocks_test::FallingRocksWorld w(data.Path());
  w.OpenFromMenu();  // a fresh device: the tutorial is showing
  AimAssist* aim = w.fr.aim;
  ASSERT_EQ(AimAssist::Active(), aim);
  const engine::Quat rest = w.shell.camera->transform()->rotation();
  const engine::Vec2 screen{1280.0f, 720.0f};
  const float fov = w.shell.camera->fieldOfView();
  const engine::Vec2 onTheView{300.0f, 200.0f};
  const engine::Vec2 onThePauseButton{1190.0f, 670.0f};
  auto same = [](engine::Quat a, engine::Quat b) { return std::abs(glm::dot(a, b)) > 1.0f - 1e-6f; };
  auto follow = [&](engine::Vec2 pointer) { return aim->FollowPointer(rest, pointer, screen, fov); };
  const engine::Quat aimed = AimAssist::PointerAim(rest, onTheView, screen, fov);
  auto press = [&](const char* handler) {
    const auto buttons = engine::UiButton::FindBoundTo(*w.scene, handler);
    ASSERT_FALSE(buttons.empty()) << handler;
    buttons.front()->Click();
  };

  EXPECT_FALSE(aim->PointerAims(onTheView)) << "tutorial open";
  EXPECT_TRUE(same(follow(onTheView), rest));
  for (int page = 0; page < 4; ++page) press("TutorialMultiple.OnButtonClick");
  EXPECT_TRUE(aim->PointerAims(onTheView));
  EXPECT_TRUE(same(follow(onTheView), aimed));
  EXPECT_FALSE(aim->PointerAims(onThePauseButton));
  EXPECT_TRUE(same(follow(onThePauseButton), aimed)) << "the aim holds while the pointer is on a button";
  press("UIManager.OnPauseButtonClick");
  EXPECT_FALSE(aim->PointerAims(onTheView)) << "paused";
  EXPECT_TRUE(same(follow(onTheView), rest));
  press("UIManager.OnResumeButtonClick");
  EXPECT_TRUE(same(follow(onThePauseButton), rest)) << "no aim to hold since the pause";
  EXPECT_TRUE(same(follow(onTheView), aimed));
}

}  // namespace
