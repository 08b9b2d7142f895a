/*
 * Samples keyframed clips on their own, then plays them on a small tree of joints and checks where
 * the joints end up. The animator decides which state is current and how far it has run; the clip
 * player looks up the clip with that state's name and poses the joints from it, with moves added
 * to their rest positions. A clip is therefore registered twice under one name, as a state with
 * its length and as a clip. A switch shows in the pose as soon as Play returns, so several checks
 * come before any step.
 */
#include "engine/anim/clip_player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "tests/support/scene_fixture.h"

namespace {

using engine::AnimationClip;
using engine::Animator;
using engine::ClipPlayer;
using engine::ClipWrap;
using engine::GameObject;
using engine::Vec3;
using testing_support::kFrame;

// A sway of 1 s: 0 at 0, 10 at 0.25, 0 at 0.5, -10 at 0.75.
AnimationClip Sway(ClipWrap wrap = ClipWrap::Loop) {
  AnimationClip c("Sway", 1.0f, wrap);
  // There is no key at 1.0: in a loop the stretch after 0.75 leads back to the first key, which
  // stands for the end of the lap too.
  c.Move("Tail", {{0.0f, Vec3(0.0f)}, {0.25f, {10, 0, 0}}, {0.5f, Vec3(0.0f)}, {0.75f, {-10, 0, 0}}});
  return c;
}

TEST(AnimationClip, KeysAreHitExactlyAndTheCurveRunsSmoothlyBetweenThem) {
  const AnimationClip sway = Sway();
  const auto x = [&](double t) { return sway.Sample(sway.tracks()[0], t).offset.x; };
  struct Case {
    double t;
    float x;
    const char* what;
  } cases[] = {
      {0.0, 0.0f, "first key"},
      {0.25, 10.0f, "a key"},
      {0.75, -10.0f, "the last key"},
      {1.25, 10.0f, "one lap on: the loop wraps"},
      {3600.25, 10.0f, "an hour on, still on the key"},
  };
  // Whole laps are taken off first, so 1.25 and 3600.25 both land on the key at 0.25.
  for (const Case& c : cases) EXPECT_NEAR(x(c.t), c.x, 1e-3f) << c.what;
  // Across the seam, from the last key back to the first, the curve has no step and no
  // corner: the slope just before the end matches the slope just after the start.
  const double e = 1e-3;
  // From key to key the curve averages 10 / 0.25 = 40 a second, or 0.04 in this 1 ms, so the
  // tolerance allows for the motion but not for a jump.
  EXPECT_NEAR(x(1.0 - e), x(0.0), 0.05f);
  EXPECT_NEAR((x(0.0) - x(1.0 - e)) / e, (x(e) - x(0.0)) / e, 1.0f);
  // Through a key the slope is continuous too, and between keys the value stays in their span.
  EXPECT_NEAR((x(0.25) - x(0.25 - e)) / e, (x(0.25 + e) - x(0.25)) / e, 1.0f);
  EXPECT_GT(x(0.125), 0.0f);
  EXPECT_LT(x(0.125), 10.0f);
}

TEST(AnimationClip, OnceClipEasesIntoItsLastKeyAndHoldsIt) {
  AnimationClip nod("Nod", 1.0f, ClipWrap::Once);
  // The keys start after 0 and stop before the clip's length, which leaves a stretch on either
  // side where the nearest key has to hold.
  nod.Rotate("Head", {{0.2f, Vec3(0.0f)}, {0.6f, {30, 0, 0}}});
  const auto& keys = nod.tracks()[0].rotation;
  // The last argument is the value used for a channel without keys. 9 matches no key, so it would
  // show if it were used by mistake.
  EXPECT_EQ(nod.SampleChannel(keys, nod.LocalTime(0.0), Vec3(9)).x, 0.0f) << "before its first key: the first";
  EXPECT_EQ(nod.SampleChannel(keys, nod.LocalTime(0.9), Vec3(9)).x, 30.0f) << "after its last key: the last";
  EXPECT_EQ(nod.SampleChannel(keys, nod.LocalTime(50.0), Vec3(9)).x, 30.0f) << "held for good";
  EXPECT_NEAR(nod.SampleChannel(keys, 0.4f, Vec3(9)).x, 15.0f, 1e-3f) << "half way, eased both ends";
  // The change over 10 ms around t, a measure of the slope. At 0.21 and 0.59 the window still lies
  // between the two keys.
  const auto step = [&](float t) {
    return nod.SampleChannel(keys, t + 0.005f, Vec3(9)).x - nod.SampleChannel(keys, t - 0.005f, Vec3(9)).x;
  };
  EXPECT_LT(step(0.59f), step(0.4f) * 0.2f) << "slowing into the last key";
  EXPECT_LT(step(0.21f), step(0.4f) * 0.2f) << "and out of the first";
  EXPECT_EQ(nod.SampleChannel({}, 0.4f, Vec3(9)), Vec3(9)) << "no keys: the rest value";
}

// An exhibit: Body with Tail and Head below it, an Animator with a loop ("Sway", the tail)
// and a once clip ("Nod", the head), and a ClipPlayer after the animator.
class Clips : public testing_support::SceneFixture {
 protected:
  Clips() {
    root = scene.CreateObject("Exhibit");
    GameObject* body = scene.CreateObject("Body", root);
    tail = scene.CreateObject("Tail", body);
    // A rest position other than zero tells an offset from an absolute position: a clip that moves
    // only x must leave y at 1.
    tail->transform()->SetLocalPosition({0, 1, -2});
    head = scene.CreateObject("Head", body);
    head->transform()->SetLocalPosition({0, 2, 1});
    anim = root->AddComponent<Animator>();
    player = root->AddComponent<ClipPlayer>();
    AnimationClip nod("Nod", 0.5f, ClipWrap::Once);
    nod.Rotate("Head", {{0.0f, Vec3(0.0f)}, {0.5f, {40, 0, 0}}});
    // Sway comes first and so becomes the default state. Each clip is copied, and its name and
    // length go to the animator before the copy is moved away.
    for (AnimationClip c : {Sway(), nod}) {
      anim->AddState(c.name(), c.length());
      player->AddClip(std::move(c));
    }
  }
  float TailX() const { return tail->transform()->localPosition().x; }
  float HeadPitch() const {
    // Euler angles may come back as 0 to 360, so a tiny negative pitch could read 359.99; this
    // turns it into -0.01 for the comparisons near 0.
    const float x = head->transform()->localEulerAngles().x;
    return x > 180.0f ? x - 360.0f : x;
  }

  GameObject* root = nullptr;
  GameObject* tail = nullptr;
  GameObject* head = nullptr;
  Animator* anim = nullptr;
  ClipPlayer* player = nullptr;
};

TEST_F(Clips, LoopPlaysOnItsStateTimeAndFollowsSpeedAndPause) {
  scene.Load();
  EXPECT_EQ(player->playing()->name(), "Sway");
  Step(15);  // 0.25 s
  EXPECT_NEAR(TailX(), 10.0f, 1e-3f) << "rest x 0 plus the key's offset";
  EXPECT_EQ(tail->transform()->localPosition().y, 1.0f) << "about its rest pose";
  Step(60);  // a lap later
  EXPECT_NEAR(TailX(), 10.0f, 1e-3f);
  anim->SetSpeed(0.0f);
  Step(20);
  EXPECT_NEAR(TailX(), 10.0f, 1e-3f) << "speed 0 holds the pose";
  anim->SetSpeed(2.0f);
  Step(15);  // 0.5 s of clip
  // The clip stood at 0.25 of its second lap; 15 frames at double speed add 0.5 and reach the key
  // at 0.75.
  EXPECT_NEAR(TailX(), -10.0f, 1e-3f);
}

TEST_F(Clips, OnceClipHoldsItsLastPoseAndOtherJointsGoBackToRest) {
  scene.Load();
  Step(15);
  ASSERT_NEAR(TailX(), 10.0f, 1e-3f);
  anim->Play("Nod");
  EXPECT_EQ(TailX(), 0.0f) << "the tail, not in this clip, is at rest at once";
  Step(60);
  EXPECT_NEAR(HeadPitch(), 40.0f, 1e-2f) << "held after the clip's end";
  // 60 frames are 1 s of a 0.5 s state, so its time is near 2 although the clip ended at 1.
  EXPECT_GT(anim->normalizedTime(), 1.9f) << "the state goes on; the pose stays";
  anim->Play("Sway");
  EXPECT_NEAR(HeadPitch(), 0.0f, 1e-2f) << "the head back at rest in a clip that does not move it";
}

TEST_F(Clips, ExitTransitionAtTheEndOfAOnceClipChainsIntoTheNext) {
  anim->AddExitTransition("Nod", "Sway");
  scene.Load();
  anim->Play("Nod");
  Step(31);  // 0.517 s: the exit at 0.5 s is taken, 1/60 s carried into Sway
  EXPECT_EQ(anim->currentState(), "Sway");
  EXPECT_NEAR(HeadPitch(), 0.0f, 1e-2f);
  // Sway starts at x 0, so a tail already off 0 shows that the leftover time was applied on the
  // frame of the switch.
  EXPECT_GT(TailX(), 0.0f) << "the carried time is played";
}

// The tail goes from 10 to its rest at 0, as Nod does not move it. The blend lasts 12 frames:
// after 6 the weight is 0.5 and x is 5, after 12 nothing of the old pose is left.
TEST_F(Clips, SwitchBlendsFromThePoseOnScreenOverTheBlendTime) {
  player->SetBlendSeconds(0.2f);
  scene.Load();
  Step(15);
  ASSERT_NEAR(TailX(), 10.0f, 1e-3f);
  anim->Play("Nod");
  EXPECT_NEAR(TailX(), 10.0f, 1e-3f) << "no jump at the switch";
  Step(6);  // 0.1 s: half way, smoothstep 0.5
  EXPECT_NEAR(TailX(), 5.0f, 1e-3f);
  Step(6);
  EXPECT_EQ(TailX(), 0.0f) << "the blend is over: the new clip alone";
}

TEST_F(Clips, ActivationTakesTheStateAtOnceAndAKeptStateResumesWhereItWas) {
  // A blend time is set so that the checks can show an activation passing it over.
  player->SetBlendSeconds(0.2f);
  scene.Load();
  anim->Play("Nod");
  Step(60);
  root->SetActive(false);
  root->SetActive(true);
  EXPECT_EQ(anim->currentState(), "Sway") << "afresh: the default state";
  EXPECT_EQ(TailX(), 0.0f) << "taken at once, no blend from the hidden pose";
  EXPECT_NEAR(HeadPitch(), 0.0f, 1e-2f);

  anim->SetKeepStateOnDisable(true);
  Step(15);
  ASSERT_NEAR(TailX(), 10.0f, 1e-3f);
  root->SetActive(false);
  // If the clip ran on while hidden, these 30 frames would take it from 0.25 to 0.75, where the
  // tail stands at -10.
  Step(30);
  root->SetActive(true);
  EXPECT_NEAR(TailX(), 10.0f, 1e-3f) << "back in the pose it was hidden in";
  Step(15);
  EXPECT_NEAR(TailX(), 0.0f, 1e-3f) << "and on from there";
}

// This differs from a clip without a tail track, which sends the tail back to rest: with no clip
// for the state, the last pose stays untouched.
TEST_F(Clips, StateWithoutAClipLeavesTheJointsWhereTheyAre) {
  anim->AddState("Still");
  scene.Load();
  Step(15);
  anim->Play("Still");
  Step(30);
  EXPECT_NEAR(TailX(), 10.0f, 1e-3f);
  EXPECT_EQ(player->playing(), nullptr);
}

TEST_F(Clips, MissingJointIsSkipped) {
  AnimationClip wave("Wave", 1.0f);
  // The exhibit has no Arm. Its track comes first, so the tail moves only if a missing joint is
  // passed over and the tracks after it still run.
  wave.Rotate("Arm", {{0.0f, {0, 0, 30}}});
  // A single key holds its value at any time, so one step is enough to read 3.
  wave.Move("Tail", {{0.0f, {3, 0, 0}}});
  anim->AddState("Wave");
  player->AddClip(std::move(wave));
  scene.Load();
  anim->Play("Wave");
  Step();
  EXPECT_EQ(TailX(), 3.0f) << "the tracks that find their joint still play";
}

}  // namespace
