// The finger on the rock, through the real touch path: the camera's ray on the layer
// "Drawable", the touch-down announced by PlayerInput, and the paint manager's points.

#include "engine/input/input.h"
#include "ancient_painter/ancient_painter_player_input.h"
#include "engine/core/layers.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "shell/game_manager.h"
#include "shell/player_input.h"
#include "tests/ancient_painter/painter_fixture.h"

namespace ancient_painter_test {
namespace {

// Adds to the painter scene what a real touch needs: physics, a scripted finger, a main camera and
// a collider on the rock. Tests give places in world units; the helpers turn them into pixels and
// step the scene, so a touch has been handled by the time a helper returns.
class FingerOnRock : public PainterFixture {
 protected:
  FingerOnRock() {
    scene.AddSystem(std::make_unique<engine::PhysicsWorld>());
    auto source = std::make_unique<engine::ScriptedInput>();
    // Taken before the move below, which leaves source empty. The pointer is only borrowed: the
    // input system gets the ownership.
    finger = source.get();
    scene.AddSystem(std::make_unique<engine::Input>(std::move(source)));
    rock->SetLayer(engine::Layers::Define("Drawable"));
    rock->AddComponent<engine::BoxCollider>(Vec3(1.0f));  // two metres across, at (1, 0, 0)
    GameObject* eye = scene.CreateObject("Camera");
    // Level with the rock's middle and five units away on z. The box reaches from z = -1 to z = 1,
    // so test points at z = -1 lie on the face turned to the camera.
    eye->transform()->SetPosition(Vec3(1.0f, 0.0f, -5.0f));
    camera = eye->AddComponent<engine::Camera>();
    camera->SetIsMain(true);
    scene.CreateObject("PlayerInput")->AddComponent<woolisaurs::PlayerInput>();
    input = scene.CreateObject("PainterInput", root)->AddComponent<woolisaurs::AncientPainterPlayerInput>();
    input->manager = manager;
    input->paintManager = paint;
    Step();
  }
  engine::Vec2 PixelOf(Vec3 world) const {
    const Vec3 p = camera->WorldToScreenPoint(world);
    return {p.x, p.y};
  }
  void Down(Vec3 at) {
    const auto p = PixelOf(at);
    finger->TouchBegin(p.x, p.y);
    Step();
  }
  void MoveTo(Vec3 at) {
    const auto p = PixelOf(at);
    finger->TouchMove(p.x, p.y);
    Step();
  }
  void Up() {
    finger->TouchEnd();
    Step(2);
  }
  // Counts the stroke of the current player and turn, so the number is comparable between drags
  // only while the turn doesn't pass.
  int Points() const { return paint->ActiveBrush()->positionCount(); }

  engine::ScriptedInput* finger = nullptr;
  engine::Camera* camera = nullptr;
  woolisaurs::AncientPainterPlayerInput* input = nullptr;
};

TEST_F(FingerOnRock, ADragThatGoesDownOnTheRockPaintsAndLiftingStops) {
  StartPainting(3);
  Down(Vec3(0.6f, 0.0f, -1.0f));
  EXPECT_TRUE(input->isPainting);
  EXPECT_EQ(Points(), 0) << "the touch-down itself adds no point";
  MoveTo(Vec3(0.8f, 0.1f, -1.0f));
  MoveTo(Vec3(1.2f, 0.3f, -1.0f));
  EXPECT_EQ(Points(), 2);
  Up();
  EXPECT_FALSE(input->isPainting);
  // A second drag continues the same stroke.
  Down(Vec3(1.4f, -0.4f, -1.0f));
  MoveTo(Vec3(1.5f, -0.5f, -1.0f));
  // Two points from the first drag and one from the second move; the second touch-down adds none,
  // just like the first.
  EXPECT_EQ(Points(), 3);
  Up();
}

TEST_F(FingerOnRock, TouchesThatDoNotGoDownOnTheRockInThePaintingPhasePaintNothing) {
  struct Case {
    const char* what;
    bool painting;  // the painting phase is on
    bool paused;
    Vec3 down;
  };
  // The box covers x from 0 to 2, so a touch-down at x = 3.5 misses it, although the moves that
  // follow cross the rock. The other two go down on its middle, leaving the phase or the pause as
  // the only reason not to paint.
  const Case cases[] = {
      {"beside the rock, sliding onto it", true, false, Vec3(3.5f, 0.0f, -1.0f)},
      {"before the painting phase", false, false, Vec3(1.0f, 0.0f, -1.0f)},
      {"while paused", true, true, Vec3(1.0f, 0.0f, -1.0f)},
  };
  for (const Case& c : cases) {
    manager->EndGame();
    if (c.painting) {
      StartPainting(3);
    } else {
      // Stops at the reveal: the players are named but painting hasn't started.
      Register(3);
    }
    // Set only once the session has reached its phase, so that the pause affects the touches and
    // not the walk there. The flag is static and has to be cleared after the case, or the next one
    // would begin paused.
    woolisaurs::GameManager::isPaused = c.paused;
    Down(c.down);
    MoveTo(Vec3(1.0f, 0.2f, -1.0f));
    MoveTo(Vec3(1.2f, 0.4f, -1.0f));
    EXPECT_EQ(Points(), 0) << c.what;
    Up();
    woolisaurs::GameManager::isPaused = false;
  }
}

}  // namespace
}  // namespace ancient_painter_test
