// The exhibits and the two rows of museum buttons: one exhibit shown at a time, always the
// T-Rex first; the rows as radio groups; the freeze off the target and back onto it.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/math.h"
#include "tests/museum/museum_fixture.h"

namespace museum_test {
namespace {

using woolisaurs::Dinosaur;

using Exhibits = MuseumFixture;

// How many times the guide began the exhibit's line.
int TimesSaid(const std::vector<std::string>& said, const woolisaurs::Dialogue& line) {
  return static_cast<int>(std::count(said.begin(), said.end(), line.phrases.front()));
}

TEST_F(Exhibits, OpensOnTheTRexWhateverWasShownAtClosing) {
  Open();
  EXPECT_EQ(Shown(), std::vector<int>{0});
  RunSeconds(1.0f);
  EXPECT_EQ(TimesSaid(said, content.dinosaurs[0].onShowDialogue), 1);

  dinosaurButtons[5]->OnTouch();
  EXPECT_EQ(Shown(), std::vector<int>{5});
  Close();
  EXPECT_EQ(Shown(), std::vector<int>{});
  EXPECT_FALSE(museum->activeSelf());

  said.clear();
  Open();
  EXPECT_EQ(Shown(), std::vector<int>{0});
  EXPECT_EQ(manager->ActiveDinosaur(), manager->tRex);
  EXPECT_EQ(Pushed(dinosaurButtons), std::vector<int>{0}) << "the row opens as configured, T-Rex pushed";
  RunSeconds(1.0f);
  EXPECT_EQ(TimesSaid(said, content.dinosaurs[0].onShowDialogue), 1);
}

TEST_F(Exhibits, ChoosingTheShownDinosaurShowsItAgainAndItSpeaksAgain) {
  Open();
  RunSeconds(1.0f);
  manager->OnDinosaurButtonClicked(Dinosaur::Trex);
  EXPECT_EQ(Shown(), std::vector<int>{0});
  RunSeconds(1.0f);
  EXPECT_EQ(TimesSaid(said, content.dinosaurs[0].onShowDialogue), 2);
}

TEST_F(Exhibits, EachDinosaurButtonShowsItsOwnExhibitWithItsLine) {
  Open();
  for (int i : {3, 1, 4, 2, 5, 0}) {
    said.clear();
    dinosaurButtons[static_cast<std::size_t>(i)]->OnTouch();
    EXPECT_EQ(Shown(), std::vector<int>{i});
    RunSeconds(1.0f);
    EXPECT_EQ(TimesSaid(said, content.dinosaurs[static_cast<std::size_t>(i)].onShowDialogue), 1) << i;
  }
}

TEST_F(Exhibits, AValueOutsideTheSixShowsNothingAndAnimationsAreIgnored) {
  Open();
  manager->OnDinosaurButtonClicked(static_cast<Dinosaur>(6));
  EXPECT_EQ(Shown(), std::vector<int>{});
  EXPECT_EQ(manager->ActiveDinosaur(), nullptr);
  manager->OnAnimationButtonClicked(content.animations.back().animationClip);  // no exhibit to play it
  dinosaurButtons[2]->OnTouch();
  EXPECT_EQ(Shown(), std::vector<int>{2});
  Close();
}

TEST_F(Exhibits, EndingAnOpeningThatNeverOpenedChangesNothing) {
  manager->EndGame();
  EXPECT_EQ(Shown(), std::vector<int>{});
  Open();
  EXPECT_EQ(Shown(), std::vector<int>{0});
}

TEST_F(Exhibits, AnimationButtonPlaysItsStateOnTheExhibitShown) {
  Open();
  dinosaurButtons[4]->OnTouch();
  const std::string& clip = content.animations.back().animationClip;
  animationButtons.back()->OnTouch();
  EXPECT_EQ(exhibits[4]->anim->currentState(), clip);
  EXPECT_NE(exhibits[0]->anim->currentState(), clip);
}

// Each step touches one button; afterwards exactly the listed buttons of each row show
// pushed. Dinosaur buttons are "d<i>"; "a*" and "a#" are the two animation buttons that do
// not start pushed.
TEST_F(Exhibits, RowsAreRadioGroupsAndADinosaurResetsTheAnimationRow) {
  Open();
  const int idle = IndexOfStartPushedAnimation();
  ASSERT_GE(idle, 0) << "the shipped row has a start-pushed animation";
  ASSERT_GE(animationButtons.size(), 3u);
  const std::vector<int> startRow{idle};
  EXPECT_EQ(Pushed(dinosaurButtons), std::vector<int>{0});
  EXPECT_EQ(Pushed(animationButtons), startRow);

  struct Step {
    const char* touch;
    std::vector<int> dinosaurs, animations;
  };
  // The two animation buttons that do not start pushed.
  std::vector<int> rest;
  for (int i = 0; i < 3; ++i) {
    if (i != idle) rest.push_back(i);
  }
  const int other = rest[0];
  const int third = rest[1];
  const std::vector<Step> steps{
      {"a*", {0}, {other}},                         // an animation never releases the dinosaur button
      {"d3", {3}, startRow},                        // a new dinosaur: the animation row back to its start
      {"a#", {3}, {third}},  {"a*", {3}, {other}},  // another animation releases the previous one
      {"d3", {3}, {other}},                         // the pushed dinosaur button does nothing
      {"d5", {5}, startRow}, {"d0", {0}, startRow},
  };
  for (const Step& s : steps) {
    const std::string t = s.touch;
    if (t[0] == 'd') {
      dinosaurButtons[static_cast<std::size_t>(t[1] - '0')]->OnTouch();
    } else {
      animationButtons[static_cast<std::size_t>(t[1] == '*' ? other : third)]->OnTouch();
    }
    EXPECT_EQ(Pushed(dinosaurButtons), s.dinosaurs) << "after " << t;
    EXPECT_EQ(Pushed(animationButtons), s.animations) << "after " << t;
  }
}

TEST_F(Exhibits, TouchingThePushedButtonDoesNothing) {
  Open();
  RunSeconds(1.0f);
  said.clear();
  dinosaurButtons[0]->OnTouch();
  animationButtons[static_cast<std::size_t>(IndexOfStartPushedAnimation())]->OnTouch();
  RunSeconds(1.0f);
  EXPECT_EQ(said, std::vector<std::string>{}) << "the T-Rex was not shown again";
  EXPECT_EQ(Pushed(dinosaurButtons), std::vector<int>{0});
}

// Closing resets both rows; hiding them while the museum stays open (camera mode) does not,
// or they would come back showing the T-Rex chosen under another dinosaur.
TEST_F(Exhibits, ClosingResetsEveryButtonToItsStartStateButHidingTheRowsDoesNot) {
  Open();
  dinosaurButtons[2]->OnTouch();
  const int idle = IndexOfStartPushedAnimation();
  const int other = idle == 0 ? 1 : 0;
  animationButtons[static_cast<std::size_t>(other)]->OnTouch();
  engine::GameObject* rows = museum->Find("Buttons");
  rows->SetActive(false);
  rows->SetActive(true);
  Step();
  EXPECT_EQ(Pushed(dinosaurButtons), std::vector<int>{2});
  EXPECT_EQ(Pushed(animationButtons), std::vector<int>{other});
  Close();
  EXPECT_EQ(Pushed(dinosaurButtons), std::vector<int>{0});
  EXPECT_EQ(Pushed(animationButtons), std::vector<int>{idle});
}

void ExpectNear(engine::Vec3 a, engine::Vec3 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

TEST_F(Exhibits, FreezeKeepsTheWorldPoseAndUnfreezePutsTheExhibitsBackUpright) {
  Open();
  museum->transform()->SetLocalPosition({0.2f, 0.1f, -0.3f});
  museum->transform()->SetLocalEulerAngles({5.0f, 70.0f, 0.0f});
  const engine::Vec3 worldBefore = museum->transform()->position();
  const engine::Quat rotationBefore = museum->transform()->rotation();

  manager->FreezeDinosaur();
  EXPECT_TRUE(manager->IsDinosaurFreezed());
  EXPECT_EQ(museum->parent(), freezeParent);
  ExpectNear(museum->transform()->position(), worldBefore, "world position kept");
  EXPECT_NEAR(std::abs(glm::dot(museum->transform()->rotation(), rotationBefore)), 1.0f, 1e-4f);
  EXPECT_FALSE(debugLabel->text().empty()) << "the debug label shows where the exhibits stand";
  EXPECT_NE(debugLabel->text(), "enabled tracking");

  // Carried about while frozen: the target moves, the exhibits do not follow it.
  target->transform()->SetPosition({4.0f, 0.0f, -1.0f});
  ExpectNear(museum->transform()->position(), worldBefore, "frozen exhibits stay put");

  manager->FreezeDinosaur();
  EXPECT_FALSE(manager->IsDinosaurFreezed());
  EXPECT_EQ(museum->parent(), target);
  ExpectNear(museum->transform()->localPosition(), {0.0f, -0.5f, -0.7f}, "local position");
  EXPECT_NEAR(std::abs(glm::dot(museum->transform()->rotation(), engine::QuatIdentity())), 1.0f, 1e-4f)
      << "upright in the world, whatever the target's turn";
  EXPECT_EQ(debugLabel->text(), "enabled tracking");
  EXPECT_EQ(Shown(), std::vector<int>{0}) << "the exhibit travelled with the manager's object";
}

}  // namespace
}  // namespace museum_test
