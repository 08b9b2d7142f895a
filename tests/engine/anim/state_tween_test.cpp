/*
 * Drives real scenes frame by frame and checks the transform that StateTween leaves behind, after
 * a first check of the easing curves alone. A trigger makes the Animator enter a state, and the
 * tween then moves the object, or its set targets, from the current pose to that state's pose over
 * the state's length. Expected values are frame arithmetic: a frame is 1/60 s, so a 0.5 s state
 * takes 30 frames and a scale going from 0 to 1 moves 1/30 per frame. Objects get their components
 * and poses before Load, and triggers come after it.
 */
#include "engine/anim/state_tween.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "tests/support/scene_fixture.h"

namespace {

using engine::Animator;
using engine::Easing;
using engine::GameObject;
using engine::StateTween;
using engine::TweenPose;
using engine::Vec3;

// Absorbs float rounding from summed frame times, yet is far below the 1/30 that a prop's scale
// moves in one frame, so being a frame early or late still fails.
constexpr float kTol = 1e-4f;

TEST(Ease, EndsAtZeroAndOneAndShapesTheWayBetween) {
  struct Case {
    Easing easing;
    float t;
    float expected;
  };
  // EaseOutBack goes past its target before settling: 1.0877 half way and about 1.1 near t = 0.58.
  // Only the input is clamped, so a pose may overshoot; clamping the result to 1 would break these
  // rows.
  const Case cases[] = {
      {Easing::Linear, 0.5f, 0.5f},
      {Easing::EaseIn, 0.5f, 0.25f},
      {Easing::EaseOutBack, 0.5f, 1.0877f},
      {Easing::EaseOutBack, 0.58f, 1.1f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(engine::Ease(c.easing, c.t), c.expected, 1e-3f) << static_cast<int>(c.easing) << " at " << c.t;
  }
  for (Easing e : {Easing::Linear, Easing::EaseOutBack, Easing::EaseIn}) {
    EXPECT_NEAR(engine::Ease(e, 0.0f), 0.0f, 1e-6f) << static_cast<int>(e);
    EXPECT_NEAR(engine::Ease(e, 1.0f), 1.0f, 1e-6f) << static_cast<int>(e);
    EXPECT_EQ(engine::Ease(e, -1.0f), engine::Ease(e, 0.0f)) << "clamped below";
    EXPECT_EQ(engine::Ease(e, 2.0f), engine::Ease(e, 1.0f)) << "clamped above";
  }
}

// A prop-like object: "Hidden" (rest, scale 0), "Enable" (back to the rest pose) and
// "Disable" (scale 0), each 0.5 s and reached from any state by its trigger. Linear, so
// that a frame count gives an exact pose.
struct Prop {
  GameObject* object;
  Animator* anim;
  StateTween* tween;
  float scale() const { return object->transform()->localScale().x; }
};

// Adds the two components in the order asked for, because that order decides whether the tween
// updates before or after the animator has advanced its time in a frame. "Hidden" is added first
// and is the state entered on load.
Prop MakeProp(engine::Scene& scene, GameObject* parent = nullptr, bool tweenFirst = false) {
  GameObject* o = scene.CreateObject("prop", parent);
  StateTween* tween = tweenFirst ? o->AddComponent<StateTween>() : nullptr;
  auto* anim = o->AddComponent<Animator>();
  anim->AddState("Hidden", 0.5f);
  for (const char* s : {"Enable", "Disable"}) {
    anim->AddState(s, 0.5f);
    // The empty source name stands for any state, the target included, so repeating a trigger
    // starts its state over.
    anim->AddTriggerTransition("", s, s);
  }
  if (!tween) tween = o->AddComponent<StateTween>();
  tween->SetState("Hidden", {.scale = Vec3(0.0f)});
  tween->SetState("Enable", {});
  tween->SetState("Disable", {.scale = Vec3(0.0f)});
  return {o, anim, tween};
}

void Frames(engine::Scene& scene, int frames) {
  for (int i = 0; i < frames; ++i) scene.Tick(testing_support::kFrame);
}

using Tween = testing_support::SceneFixture;

TEST_F(Tween, ActivationTakesTheEnteredStateAtOnceAndATriggerRightAfterStillTweens) {
  struct Case {
    const char* name;
    bool tweenFirst;
    bool activatedLater;  // inactive at load, activated afterwards (like the speech box)
  };
  const Case cases[] = {
      {"animator first, at load", false, false},
      {"tween first, at load", true, false},
      {"animator first, activated later", false, true},
      {"tween first, activated later", true, true},
  };
  for (const Case& c : cases) {
    engine::Scene s;
    Prop p = MakeProp(s, nullptr, c.tweenFirst);
    if (c.activatedLater) p.object->SetActive(false);
    s.Load();
    if (c.activatedLater) {
      Frames(s, 1);
      EXPECT_EQ(p.scale(), 1.0f) << c.name << ": untouched while never active";
      p.object->SetActive(true);
    }
    // No Tick lies between activation and this check, so the Hidden pose has to be applied during
    // activation itself; waiting for the first update would show the prop at full size.
    EXPECT_EQ(p.scale(), 0.0f) << c.name << ": hidden before any frame draws";
    p.anim->SetTrigger("Enable");
    EXPECT_EQ(p.scale(), 0.0f) << c.name << ": Enable starts from hidden";
    Frames(s, 15);
    // Placed before the animator, it reads the animator's time before this frame's advance.
    const float trail = c.tweenFirst ? 1.0f / 30.0f : 0.0f;
    // With the tween first, 15 frames show only 14 steps: 14/30 = 0.4667, which is 0.5 - 1/30.
    EXPECT_NEAR(p.scale(), 0.5f - trail, kTol) << c.name << ": half way through Enable";
  }
}

TEST_F(Tween, MovesFromTheRestPoseOverTheStateLengthAndHoldsTheTarget) {
  GameObject* o = scene.CreateObject("menu");
  o->transform()->SetLocalPosition({0.1f, 0.2f, 0.3f});
  o->transform()->SetLocalScale(Vec3(2.0f));
  o->transform()->SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
  auto* anim = o->AddComponent<Animator>();
  anim->AddState("Idle", 1.0f);
  anim->AddState("Dismiss", 0.5f);
  anim->AddTriggerTransition("Idle", "Dismiss", "Dismiss");
  auto* tween = o->AddComponent<StateTween>();
  tween->SetState("Idle", {});
  // Composed with the rest pose, this gives y 0.2 - 0.04 = 0.16, scale 2 * 0.5 = 1 and yaw 90 + 90
  // = 180. The offset is added as it is, not multiplied by the rest scale of 2.
  tween->SetState("Dismiss", {.offset = {0.0f, -0.04f, 0.0f}, .scale = Vec3(0.5f), .eulerAngles = {0.0f, 90.0f, 0.0f}});
  scene.Load();
  Step(10);
  anim->SetTrigger("Dismiss");

  struct Expect {
    int frames;
    float y, scale, yaw;
    bool tweening;
  };
  const Expect expected[] = {
      {15, 0.18f, 1.5f, 135.0f, true},   // half way: half the offset, scale and turn
      {15, 0.16f, 1.0f, 180.0f, false},  // at the state's length: the target, composed with the rest pose
      {60, 0.16f, 1.0f, 180.0f, false},  // and it stays
  };
  for (const Expect& e : expected) {
    Step(e.frames);
    const engine::Transform* t = o->transform();
    EXPECT_NEAR(t->localPosition().x, 0.1f, kTol);
    EXPECT_NEAR(t->localPosition().y, e.y, kTol);
    EXPECT_NEAR(t->localPosition().z, 0.3f, kTol);
    EXPECT_NEAR(t->localScale().x, e.scale, kTol);
    EXPECT_NEAR(t->localEulerAngles().y, e.yaw, 0.01f);
    EXPECT_EQ(tween->tweening(), e.tweening);
  }
}

TEST_F(Tween, ATriggerMidTweenTurnsRoundFromWhereItIs) {
  struct Case {
    const char* second;
    float quarterLater;  // 15 frames after the second trigger
    float end;
  };
  const Case cases[] = {
      {"Disable", 0.25f, 0.0f},  // from 0.5 down to 0 over Disable's 0.5 s
      {"Enable", 0.75f, 1.0f},   // Enable again: starts over from 0.5
  };
  for (const Case& c : cases) {
    engine::Scene s;
    Prop p = MakeProp(s);
    s.Load();
    p.anim->SetTrigger("Enable");
    Frames(s, 15);
    ASSERT_NEAR(p.scale(), 0.5f, kTol);
    p.anim->SetTrigger(c.second);
    EXPECT_NEAR(p.scale(), 0.5f, kTol) << c.second << ": no jump";
    Frames(s, 1);
    // One frame on, the scale has covered 1/30 of the way from 0.5 to the new end: 0.4833 for
    // Disable, 0.5167 for Enable. Restarting Enable from 0 would give 0.0333 instead.
    EXPECT_NEAR(p.scale(), 0.5f + (c.end - 0.5f) / 30.0f, kTol) << c.second;
    Frames(s, 14);
    EXPECT_NEAR(p.scale(), c.quarterLater, kTol) << c.second;
    Frames(s, 30);
    EXPECT_NEAR(p.scale(), c.end, kTol) << c.second;
  }
}

TEST_F(Tween, DeactivatedMidTweenComesBackWholeInTheDefaultState) {
  GameObject* parent = scene.CreateObject("target");
  GameObject* o = scene.CreateObject("menu", parent);
  auto* anim = o->AddComponent<Animator>();
  anim->AddState("Idle", 1.2f);
  anim->AddState("Dismiss", 1.2f);
  anim->AddTriggerTransition("", "Dismiss", "Dismiss");
  auto* tween = o->AddComponent<StateTween>();
  tween->SetState("Idle", {});
  tween->SetState("Dismiss", {.offset = {0.0f, -0.03f, 0.0f}, .scale = Vec3(0.0f)});
  scene.Load();

  // Switching off the parent must act like switching off the object itself. The second pass relies
  // on the first having ended in Idle, at the rest pose.
  for (GameObject* switched : {o, parent}) {
    anim->SetTrigger("Dismiss");
    Step(36);
    ASSERT_NEAR(o->transform()->localScale().x, 0.5f, kTol);
    switched->SetActive(false);
    Step(120);
    EXPECT_NEAR(o->transform()->localScale().x, 0.5f, kTol) << "nothing moves while inactive";
    switched->SetActive(true);
    EXPECT_EQ(anim->currentState(), "Idle");
    // Checked without a Tick: on reactivation the default state's pose is taken directly instead
    // of being tweened to over Idle's 1.2 s.
    EXPECT_EQ(o->transform()->localScale(), Vec3(1.0f)) << switched->name() << ": whole at once";
    EXPECT_EQ(o->transform()->localPosition(), Vec3(0.0f));
    Step(90);
    EXPECT_EQ(o->transform()->localScale(), Vec3(1.0f));
  }
}

TEST_F(Tween, KeptStateComesBackInThePoseItWasHiddenInAndGoesOn) {
  for (const bool tweenFirst : {false, true}) {
    engine::Scene s;
    Prop p = MakeProp(s, nullptr, tweenFirst);
    p.anim->SetKeepStateOnDisable(true);
    s.Load();
    p.anim->SetTrigger("Enable");
    Frames(s, 15);
    const float hiddenAt = p.scale();
    ASSERT_NEAR(hiddenAt, tweenFirst ? 0.5f - 1.0f / 30.0f : 0.5f, kTol);
    p.object->SetActive(false);
    Frames(s, 60);
    p.object->SetActive(true);
    EXPECT_EQ(p.scale(), hiddenAt) << tweenFirst << ": no jump";
    // 15 frames of Enable remain; the sixteenth is for the tween that reads the animator one frame
    // late.
    Frames(s, 16);
    EXPECT_NEAR(p.scale(), 1.0f, kTol) << tweenFirst << ": the rest of Enable, then held";

    // Hidden whole, told to leave while hidden: it leaves from where it stands once shown.
    p.object->SetActive(false);
    p.anim->SetTrigger("Disable");
    p.object->SetActive(true);
    EXPECT_EQ(p.scale(), 1.0f) << tweenFirst;
    Frames(s, 16);
    // The tolerance is one frame of movement, since 16 frames give 1 - 16/30 = 0.4667 or, with the
    // tween first, 1 - 15/30 = 0.5.
    EXPECT_NEAR(p.scale(), 0.5f, 1.0f / 30.0f + kTol) << tweenFirst << ": half way out";
    Frames(s, 16);
    EXPECT_NEAR(p.scale(), 0.0f, kTol) << tweenFirst;
  }
}

TEST_F(Tween, FollowsTheAnimatorsClockNotItsOwn) {
  Prop p = MakeProp(scene);
  scene.Load();
  p.anim->SetSpeed(2.0f);
  p.anim->SetTrigger("Enable");
  Step(15);
  EXPECT_NEAR(p.scale(), 1.0f, kTol) << "twice the speed, half the time";

  p.anim->SetSpeed(1.0f);
  p.anim->SetTrigger("Disable");
  // Six frames take Disable to 1 - 6/30 = 0.8, well inside the tween, so any movement during the
  // pause would show.
  Step(6);
  const float before = p.scale();
  scene.time().timeScale = 0.0f;
  Step(60);
  EXPECT_EQ(p.scale(), before) << "paused";
  scene.time().timeScale = 1.0f;
  Step(30);
  EXPECT_NEAR(p.scale(), 0.0f, kTol);
}

TEST_F(Tween, TargetsEachGrowWhereTheyStand) {
  GameObject* group = scene.CreateObject("group");
  Prop p = MakeProp(scene, group);
  GameObject* tree = scene.CreateObject("tree", p.object);
  tree->transform()->SetLocalPosition({-0.12f, 0.0f, 0.07f});
  GameObject* fern = scene.CreateObject("fern", p.object);
  fern->transform()->SetLocalPosition({0.12f, 0.0f, 0.07f});
  fern->transform()->SetLocalScale(Vec3(0.5f));
  // The targets are moved in place of the owner. Each scales against its own rest pose, so the
  // fern ends at 0.5 and not 1.
  p.tween->SetTargets({tree, fern});
  scene.Load();
  EXPECT_EQ(tree->transform()->localScale(), Vec3(0.0f));
  EXPECT_EQ(fern->transform()->localScale(), Vec3(0.0f));

  p.anim->SetTrigger("Enable");
  Step(30);
  EXPECT_EQ(tree->transform()->localScale(), Vec3(1.0f));
  EXPECT_EQ(fern->transform()->localScale(), Vec3(0.5f)) << "its own rest scale";
  EXPECT_EQ(fern->transform()->localPosition(), Vec3(0.12f, 0.0f, 0.07f)) << "grew in place";
  EXPECT_EQ(p.object->transform()->localScale(), Vec3(1.0f)) << "the owner is not a target";

  scene.Destroy(fern);
  Step();
  p.anim->SetTrigger("Disable");
  Step(30);
  EXPECT_EQ(tree->transform()->localScale(), Vec3(0.0f)) << "a destroyed target is skipped";
}

TEST_F(Tween, AStateWithoutAPoseStopsTheTweenWhereItIs) {
  Prop p = MakeProp(scene);
  p.anim->AddState("Wave", 0.5f);
  p.anim->AddTriggerTransition("", "Wave", "Wave");
  scene.Load();
  p.anim->SetTrigger("Enable");
  Step(15);
  p.anim->SetTrigger("Wave");
  // 60 frames outlast both the rest of Enable and Wave itself, so 0.5 shows that the tween
  // stopped, neither finishing nor going back to the rest scale.
  Step(60);
  EXPECT_NEAR(p.scale(), 0.5f, kTol);
  EXPECT_FALSE(p.tween->tweening());
}

TEST_F(Tween, WithoutAnAnimatorItLeavesThePoseAlone) {
  GameObject* o = scene.CreateObject("lonely");
  o->transform()->SetLocalScale(Vec3(3.0f));
  auto* tween = o->AddComponent<StateTween>();
  tween->SetState("Hidden", {.scale = Vec3(0.0f)});
  scene.Load();
  Step(5);
  // Reactivation is when a tween with an animator takes a state's pose at once, so it is tried
  // here too. Without an animator there is no current state, and the scale stays 3.
  o->SetActive(false);
  o->SetActive(true);
  EXPECT_EQ(o->transform()->localScale(), Vec3(3.0f));
}

}  // namespace
