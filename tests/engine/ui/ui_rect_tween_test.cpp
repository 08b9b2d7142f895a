#include "engine/ui/ui_rect_tween.h"

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_rect.h"
#include "tests/support/scene_fixture.h"

namespace engine {
namespace {

// A bottom strip that slides up from below the screen and turns upright as it is shown
// (linear, 0.5 s), with a button hanging from its right end.
class RectTween : public testing_support::SceneFixture {
 protected:
  RectTween() {
    GameObject* panel = scene.CreateObject("Panel");
    strip = panel->AddComponent<UiRect>();
    strip->SetAnchor({0.5f, 0.0f});
    strip->SetPosition({0.0f, 80.0f});
    strip->SetSize({1280.0f, 160.0f});
    anim = panel->AddComponent<Animator>();
    anim->AddState("Hidden", 0.5f);
    anim->AddState("Shown", 0.5f);
    anim->AddTriggerTransition("", "Show", "Shown");
    auto* tween = panel->AddComponent<UiRectTween>();
    tween->SetState(
        "Hidden",
        {.offset = Vec3(0.0f, -200.0f, 0.0f), .scale = Vec3(0.5f, 1.0f, 1.0f), .eulerAngles = Vec3(0.0f, 0.0f, 10.0f)});
    tween->SetState("Shown", {});
    button = scene.CreateObject("Button", panel)->AddComponent<UiRect>();
    button->SetAnchor({1.0f, 0.5f});
    button->SetPosition({-150.0f, 0.0f});
    button->SetSize({220.0f, 140.0f});
    scene.Load();
  }
  UiRect* strip = nullptr;
  UiRect* button = nullptr;
  Animator* anim = nullptr;
};

TEST_F(RectTween, MovesItsRectAndTheChildrenFollow) {
  // Entered as the panel goes live: the hidden pose at once, below the screen.
  EXPECT_FLOAT_EQ(strip->position().y, -120.0f);
  EXPECT_FLOAT_EQ(strip->size().x, 640.0f);
  EXPECT_FLOAT_EQ(strip->rotation(), 10.0f);
  const float hiddenButtonY = button->ScreenRect(1280, 720).pivot.y;
  EXPECT_LT(hiddenButtonY, 0.0f);

  anim->SetTrigger("Show");
  Step(15);  // half way
  EXPECT_NEAR(strip->position().y, -20.0f, 0.5f);
  EXPECT_NEAR(strip->size().x, 960.0f, 5.0f);
  EXPECT_NEAR(strip->rotation(), 5.0f, 0.1f);
  EXPECT_GT(button->ScreenRect(1280, 720).pivot.y, hiddenButtonY);

  Step(20);  // done: the rest pose exactly, the child's own rect untouched
  EXPECT_FLOAT_EQ(strip->position().y, 80.0f);
  EXPECT_FLOAT_EQ(strip->size().x, 1280.0f);
  EXPECT_FLOAT_EQ(strip->rotation(), 0.0f);
  EXPECT_FLOAT_EQ(button->ScreenRect(1280, 720).pivot.y, 80.0f);
  EXPECT_FLOAT_EQ(button->size().x, 220.0f);
}

}  // namespace
}  // namespace engine
