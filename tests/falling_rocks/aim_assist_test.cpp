// Aiming help: leading a falling rock so that a falling shot meets it, and a click on the
// view turning the camera to what it is on (without roll, only while a shot can be taken),
// its touch held back until the camera looks there, then back to the rest view.

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_button.h"
#include "falling_rocks/aim_assist.h"
#include "falling_rocks/big_rock.h"
#include "falling_rocks/falling_rocks_manager.h"
#include "falling_rocks/falling_rocks_volcano.h"
#include "falling_rocks/rock.h"
#include "shell/game_manager.h"
#include "shell/tutorial_manager.h"
#include "tests/falling_rocks/falling_rocks_world.h"
#include "tests/support/event_log.h"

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

TEST(AimAssist, LevelLookLooksAlongTheDirectionWithoutRoll) {
  engine::Scene scene;
  engine::GameObject* o = scene.CreateObject("Camera");
  o->transform()->SetPosition({0.0f, 0.32f, -0.42f});
  o->transform()->LookAt({0.0f, 0.03f, 0.02f});
  auto* camera = o->AddComponent<engine::Camera>();
  camera->SetScreenSize(1280, 720);
  const engine::Quat rest = o->transform()->rotation();

  for (const engine::Vec2 pixel :
       {engine::Vec2{640, 360}, engine::Vec2{100, 80}, engine::Vec2{1200, 650}, engine::Vec2{640, 20}}) {
    const Vec3 wanted = camera->ScreenPointToRay(pixel).direction;
    const engine::Quat turned = AimAssist::LevelLook(rest, wanted);
    EXPECT_NEAR(glm::dot(turned * engine::kForward, wanted), 1.0f, 1e-5f) << pixel.x << "," << pixel.y;
    EXPECT_GT((turned * engine::kUp).y, 0.0f) << "stays upright";
    // No roll: the turned view's right axis stays in the rest view's level plane.
    EXPECT_NEAR(glm::dot(turned * engine::kRight, rest * engine::kUp), 0.0f, 1e-5f) << pixel.x << "," << pixel.y;
  }
  // Looking sideways only swings the view about its own up axis: what lay level in the rest
  // view (the table's edges, seen from above) stays level on screen.
  for (const float x : {0.0f, 200.0f, 1100.0f, 1280.0f}) {
    const engine::Quat turned = AimAssist::LevelLook(rest, camera->ScreenPointToRay({x, 360.0f}).direction);
    EXPECT_NEAR(glm::dot(turned * engine::kUp, rest * engine::kUp), 1.0f, 1e-5f) << x;
  }
}

// The real scene, a game under way, and clicks made the way the desktop makes them: the
// press goes to AimAssist first and its touch reaches the game only on Fire.
class ClickToAim : public ::testing::Test {
 protected:
  ClickToAim() : world(data.Path()) {}

  void StartAGame() {
    world.OpenFromMenu();
    world.shell.tutorials->OnContinueButtonPressed();
    world.RunSeconds(2.6f);
    world.fr.manager->StartGame();
    world.RunSeconds(world.content.manager.delayToStartGame + 0.1f);
    ASSERT_TRUE(world.fr.manager->IsPlaying());
  }
  // A rock in flight for `seconds`.
  woolisaurs::Rock* RockInFlight(float seconds) {
    for (int f = 0; f < 600 && world.fr.volcano->activeRocks.empty(); ++f) Frame();
    if (world.fr.volcano->activeRocks.empty()) return nullptr;
    woolisaurs::Rock* rock = world.fr.volcano->activeRocks.front();
    world.RunSeconds(seconds);
    return rock;
  }
  engine::Vec2 Seen(const engine::GameObject& o) const {
    const Vec3 p = world.shell.camera->WorldToScreenPoint(o.transform()->position());
    return {p.x, p.y};
  }
  // One frame, the click's turn stepped before it as the front ends do.
  AimAssist::Click Frame() {
    const AimAssist::Click c = world.fr.aim->StepClick(*world.shell.camera, rest, 1.0f / 60.0f);
    world.Step();
    return c;
  }
  // Clicks `pixel`; true if the click aimed. Its touch comes down in the frame of Fire and
  // lifts in the next one.
  bool Click(engine::Vec2 pixel) {
    if (!world.fr.aim->PressAt(*world.shell.camera, pixel)) {
      world.touches->TouchBegin(pixel.x, pixel.y);
      world.Step();
      world.touches->TouchEnd();
      world.Step();
      return false;
    }
    for (int f = 0; f < 60; ++f) {
      const AimAssist::Click c = world.fr.aim->StepClick(*world.shell.camera, rest, 1.0f / 60.0f);
      if (c == AimAssist::Click::Fire) world.touches->TouchBegin(pixel.x, pixel.y);
      world.Step();
      if (c == AimAssist::Click::Fire) {
        world.touches->TouchEnd();
        return true;
      }
      if (c != AimAssist::Click::Turning) break;
    }
    ADD_FAILURE() << "the click never fired";
    return true;
  }
  testing_support::TempDir data;
  falling_rocks_test::FallingRocksWorld world;
  testing_support::EventLog events;
  engine::Quat rest{1.0f, 0.0f, 0.0f, 0.0f};
};

// A click anywhere on a rock, its middle or near its edge, rising or coming down fast, is a
// shot that ends on that rock;
// the camera then turns back to the rest view and stays there.
TEST_F(ClickToAim, AClickOnARockBreaksThatRock) {
  StartAGame();
  rest = world.shell.camera->transform()->rotation();
  // Seconds the rock has flown (rising, near the top, coming down fast) and where on it
  // the click lands, pixels from its middle.
  const std::pair<float, engine::Vec2> clicks[] = {
      {0.4f, {0.0f, 0.0f}}, {1.0f, {10.0f, -8.0f}}, {1.6f, {-12.0f, 6.0f}}, {2.0f, {0.0f, 12.0f}}};
  for (const auto& [flown, offset] : clicks) {
    SCOPED_TRACE("after " + std::to_string(flown) + " s, " + std::to_string(offset.x) + "," + std::to_string(offset.y));
    woolisaurs::Rock* rock = RockInFlight(flown);
    ASSERT_NE(rock, nullptr);
    const std::size_t before = events.Of("Projectile.OnProjectileDestroyedEvent").size();
    ASSERT_TRUE(Click(Seen(*rock->gameObject()) + offset));
    for (int f = 0; f < 60 && events.Of("Projectile.OnProjectileDestroyedEvent").size() == before; ++f) Frame();
    const auto shots = events.Of("Projectile.OnProjectileDestroyedEvent");
    ASSERT_EQ(shots.size(), before + 1);
    EXPECT_TRUE(shots[before].ends_with(",true)")) << "the shot ended on a rock: " << shots[before];
    // On that rock: a small rock breaks at once, a big one once its last life is shot away.
    const auto reports = events.Of("Rock.OnRockDestroyedEvent");
    if (!dynamic_cast<woolisaurs::BigRock*>(rock)) {
      ASSERT_FALSE(reports.empty());
      EXPECT_TRUE(reports.back().starts_with("Rock.OnRockDestroyedEvent(" + rock->gameObject()->name() + ",true,"))
          << reports.back();
    }
    for (int f = 0; f < 30; ++f) Frame();
    EXPECT_GT(std::abs(glm::dot(world.shell.camera->transform()->rotation(), rest)), 1.0f - 1e-6f)
        << "back at rest after the shot";
  }
}

// What is not a shot does not turn the camera: a press on the pause button, a click while
// paused, one during the reload; a pause during the turn sends the view back to rest.
TEST_F(ClickToAim, ClicksThatTakeNoShotDoNotTurnTheCamera) {
  StartAGame();
  rest = world.shell.camera->transform()->rotation();
  woolisaurs::AimAssist* aim = world.fr.aim;
  engine::Camera& camera = *world.shell.camera;
  const engine::Vec2 onTheView{300.0f, 200.0f};
  const auto buttons = engine::UiButton::FindBoundTo(*world.scene, "UIManager.OnPauseButtonClick");
  ASSERT_FALSE(buttons.empty());
  EXPECT_FALSE(aim->PressAt(camera, {1190.0f, 670.0f})) << "the pause button";

  ASSERT_TRUE(aim->PressAt(camera, onTheView));
  EXPECT_FALSE(aim->PressAt(camera, onTheView)) << "a turn under way";
  while (Frame() == AimAssist::Click::Turning) {
  }
  world.touches->TouchBegin(onTheView.x, onTheView.y);
  Frame();
  world.touches->TouchEnd();
  ASSERT_TRUE(world.fr.manager->IsReloading());
  EXPECT_FALSE(aim->PressAt(camera, onTheView)) << "reloading";
  world.RunSeconds(0.5f);

  ASSERT_TRUE(aim->PressAt(camera, onTheView));
  Frame();
  buttons.front()->Click();
  ASSERT_TRUE(woolisaurs::GameManager::isPaused);
  EXPECT_EQ(Frame(), AimAssist::Click::Returning) << "paused while turning";
  EXPECT_FALSE(aim->Turning());
  for (int f = 0; f < 30; ++f) Frame();
  EXPECT_GT(std::abs(glm::dot(camera.transform()->rotation(), rest)), 1.0f - 1e-6f);
  EXPECT_FALSE(aim->PressAt(camera, onTheView)) << "paused";
}

}  // namespace
