// Counts heap allocations while an animated model plays, switches clips by state name and
// chains a once clip into a loop: a steady frame, a state entry and a trigger allocate
// nothing. The
// test binary counts through its replaced operator new (tests/support/counting_new).

#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/clip_player.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "tests/support/counting_new.h"
#include "tests/support/scene_fixture.h"

namespace {

using engine::AnimationClip;
using engine::Vec3;

TEST(ClipAllocation, PlayingAndSwitchingClipsByNameDoesNotAllocate) {
  engine::Scene scene;
  engine::GameObject* root = scene.CreateObject("Exhibit");
  engine::GameObject* body = scene.CreateObject("Body", root);
  scene.CreateObject("Head", body);
  scene.CreateObject("Tail", body);
  auto* anim = root->AddComponent<engine::Animator>();
  auto* player = root->AddComponent<engine::ClipPlayer>();
  player->SetBlendSeconds(0.1f);
  // Names longer than a short string's inline buffer: a copy of one would allocate.
  const std::string idle = "IdleBreathingSlowly", roar = "RoarWithTheJawWideOpen";
  AnimationClip a(idle, 2.0f);
  a.Move("Body", {{0.0f, Vec3(0.0f)}, {1.0f, {0, 0.01f, 0}}});
  a.Rotate("Tail", {{0.0f, {0, -10, 0}}, {1.0f, {0, 10, 0}}});
  AnimationClip b(roar, 0.8f, engine::ClipWrap::Once);
  b.Rotate("Head", {{0.0f, Vec3(0.0f)}, {0.4f, {-20, 0, 0}}, {0.8f, Vec3(0.0f)}});
  for (AnimationClip c : {a, b}) {
    anim->AddState(c.name(), c.length());
    player->AddClip(std::move(c));
  }
  anim->AddExitTransition(roar, idle);
  scene.Load();
  // The history of entered states reaches its working size first.
  for (int i = 0; i < 1200; ++i) {
    anim->Play(i % 2 ? roar : idle);
    scene.Tick(testing_support::kFrame);
  }
  testing_support::CountAllocations(true);
  for (int i = 0; i < 1200; ++i) {
    if (i % 40 == 0) anim->Play(roar);
    if (i % 40 == 20) anim->Play(idle);
    scene.Tick(testing_support::kFrame);
  }
  testing_support::CountAllocations(false);
  EXPECT_EQ(testing_support::CountedAllocations(), 0);
  EXPECT_EQ(player->playing()->name(), anim->currentState());
}

// A box that comes and goes on triggers ("Show", "Out") from its first one on: the trigger
// history is made at its whole size at once instead of doubling through a game.
TEST(ClipAllocation, TriggersAfterTheFirstDoNotAllocate) {
  engine::Scene scene;
  auto* anim = scene.CreateObject("Box")->AddComponent<engine::Animator>();
  anim->AddState("Hidden");
  for (const char* s : {"Show", "Out"}) {
    anim->AddState(s);
    anim->AddTriggerTransition("", s, s);
  }
  scene.Load();
  anim->SetTrigger("Show");
  scene.Tick(testing_support::kFrame);
  testing_support::CountAllocations(true);
  for (int i = 0; i < 1200; ++i) {
    anim->SetTrigger(i % 2 ? "Show" : "Out");
    scene.Tick(testing_support::kFrame);
  }
  testing_support::CountAllocations(false);
  EXPECT_EQ(testing_support::CountedAllocations(), 0);
  EXPECT_EQ(anim->currentState(), "Show");
}

}  // namespace
