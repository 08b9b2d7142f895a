// The path followers: points taken strictly in order, laps, the reset at a race set-up or
// at the T-Rex-ready staging, the model's turn, and a racer that really runs a route
// through the physics world's trigger entries.

#include <glm/glm.hpp>

#include "engine/core/math.h"
#include "engine/physics/box_collider.h"
#include "shell/game_events.h"
#include "tests/velocy_run/racers_fixture.h"
#include "velocy_run/velocy_raptor_follow_endless.h"
#include "velocy_run/velocy_raptor_ia.h"

namespace velocy_run_test {
namespace {

using woolisaurs::VelocyraptorFollow;
using woolisaurs::VelocyRaptorFollowEndless;
namespace events = woolisaurs::events;

// Degrees between two rotations.
float AngleBetween(engine::Quat a, engine::Quat b) {
  return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

class PathFollow : public RacersFixture {
 protected:
  template <class F = VelocyraptorFollow>
  F* Build(int first = 0) {
    points = Route(8);
    start = scene.CreateObject("Start");
    start->transform()->SetLocalPosition({0.5f, 0.0f, -0.5f});
    rig = Figure("Raptor", nullptr);
    F* f = Follower<F>(rig, points, start, 1, first);
    scene.Load();
    Step();
    return f;
  }
  std::vector<GameObject*> points;
  GameObject* start = nullptr;
  Rig rig;
};

TEST_F(PathFollow, CountsPointsInOrderFromTheFirstIndex) {
  struct Case {
    int first;
    std::vector<int> entered;  // entered in this order
    int reached;
    bool all;
    int next;
  };
  const Case cases[] = {
      {0, {0, 1, 2, 3, 4, 5, 6}, 7, false, 7},
      {0, {0, 1, 2, 3, 4, 5, 6, 7}, 8, true, 0},
      {0, {0, 1, 2, 3, 4, 5, 6, 7, 0}, 9, true, 1},  // later laps keep the flag
      {3, {3, 4, 5, 6, 7, 0, 1}, 7, false, 2},
      {3, {3, 4, 5, 6, 7, 0, 1, 2}, 8, true, 3},
      {0, {0, 1, 2, 3, 5}, 4, false, 4},  // 5 while heading for 4: out of turn
      {0, {1}, 0, false, 0},
  };
  // One follower per case on the same route, all reset by one race set-up.
  points = Route(8);
  start = scene.CreateObject("Start");
  std::vector<VelocyraptorFollow*> followers;
  for (const Case& c : cases) {
    const Rig r = Figure("Raptor" + std::to_string(followers.size()), nullptr);
    followers.push_back(Follower<VelocyraptorFollow>(r, points, start, 1, c.first));
  }
  scene.Load();
  Step();
  events::RaceManager::OnRaceSettedEvent.Raise(1);
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    const Case& c = cases[k];
    SCOPED_TRACE(::testing::Message() << "case " << k);
    VelocyraptorFollow* f = followers[k];
    for (int i : c.entered) Enter(f, points[static_cast<std::size_t>(i)]);
    EXPECT_EQ(f->numPathPointsReached, c.reached);
    EXPECT_EQ(f->hasReachAllPathPoints, c.all);
    EXPECT_EQ(f->NextPathPoitIndex(), c.next);
    EXPECT_EQ(f->NextPathPoint(), points[static_cast<std::size_t>(c.next)]);
  }
}

TEST_F(PathFollow, IgnoresOtherRoutesAndVolumesWithoutAPoint) {
  VelocyraptorFollow* f = Build();
  events::RaceManager::OnRaceSettedEvent.Raise(1);
  std::vector<GameObject*> other = Route(8, 2);
  GameObject* plain = scene.CreateObject("Plain");
  plain->AddComponent<engine::BoxCollider>()->SetTrigger(true);
  Enter(f, other[0]);  // right index, wrong route
  Enter(f, plain);
  EXPECT_EQ(f->numPathPointsReached, 0);
  EXPECT_EQ(f->nextPathPointIndex, 0);
}

TEST_F(PathFollow, RaceSetUpPutsTheFigureOnItsStartFacingTheFirstPoint) {
  VelocyraptorFollow* f = Build(2);
  rig.root->transform()->SetLocalPosition({3.0f, 0.0f, 3.0f});
  f->numPathPointsReached = 5;
  f->hasReachAllPathPoints = true;
  events::RaceManager::OnRaceSettedEvent.Raise(1);
  EXPECT_EQ(rig.root->transform()->localPosition(), start->transform()->localPosition());
  EXPECT_EQ(f->nextPathPointIndex, 2);
  EXPECT_EQ(f->numPathPointsReached, 0);
  EXPECT_FALSE(f->hasReachAllPathPoints);
  const Vec3 toFirst = glm::normalize(points[2]->transform()->position() - rig.marker->transform()->position());
  EXPECT_NEAR(glm::dot(rig.marker->transform()->forward(), toFirst), 1.0f, 1e-4f);
  EXPECT_LT(AngleBetween(rig.mesh->transform()->rotation(), rig.marker->transform()->rotation()), 0.1f);
  // The heading reference's -right leads where the marker looks.
  EXPECT_NEAR(glm::dot(-rig.heading->transform()->right(), toFirst), 1.0f, 1e-4f);
}

TEST_F(PathFollow, ModelTurnRestartsFromWhereItIsAndEndsOnTheHeading) {
  VelocyraptorFollow* f = Build();
  f->rotationSpeed = 4.0f;  // a turn takes 0.25 s
  events::RaceManager::OnRaceSettedEvent.Raise(1);
  Enter(f, points[0]);
  Step(5);
  const engine::Quat midTurn = rig.mesh->transform()->rotation();
  Enter(f, points[1]);
  // The new turn starts from the model's rotation of the moment, not from a jump.
  EXPECT_LT(AngleBetween(rig.mesh->transform()->rotation(), midTurn), 0.1f);
  Step(20);
  EXPECT_LT(AngleBetween(rig.mesh->transform()->rotation(), rig.marker->transform()->rotation()), 8.0f);
  const engine::Quat settled = rig.mesh->transform()->rotation();
  Step(10);  // no turn left running: the model stays put
  EXPECT_EQ(rig.mesh->transform()->rotation(), settled);
}

TEST_F(PathFollow, EndlessFollowerCountsLapsAndResetsOnlyOnTheTRexReady) {
  VelocyRaptorFollowEndless* f = Build<VelocyRaptorFollowEndless>();
  events::VelocyraptorPositions::OnVelocyraptorTrexReadyEvent.Raise();
  for (int lap = 0; lap < 2; ++lap) {
    for (GameObject* p : points) Enter(f, p);
  }
  Enter(f, points[0]);
  EXPECT_EQ(f->numLaps, 2);
  EXPECT_EQ(f->CurrentDistance(), 17);
  EXPECT_TRUE(f->hasReachAllPathPoints);

  events::RaceManager::OnRaceSettedEvent.Raise(1);  // not its reset
  EXPECT_EQ(f->CurrentDistance(), 17);

  rig.root->transform()->SetLocalPosition({2.0f, 0.0f, 2.0f});
  events::VelocyraptorPositions::OnVelocyraptorTrexReadyEvent.Raise();
  EXPECT_EQ(f->numLaps, 0);
  EXPECT_EQ(f->CurrentDistance(), 0);
  EXPECT_FALSE(f->hasReachAllPathPoints);
  EXPECT_EQ(f->nextPathPointIndex, 0);
  EXPECT_EQ(rig.root->transform()->localPosition(), start->transform()->localPosition());
}

// A computer raptor at a steady speed runs a lap of a real route: the physics world's
// trigger entries advance its follower and the marker steers it from point to point.
TEST_F(PathFollow, AKinematicRacerRunsTheRouteThroughTriggerEntries) {
  points = Route(8, 1, 1.0f);
  start = scene.CreateObject("Start");
  start->transform()->SetLocalPosition({1.0f, 0.0f, -0.3f});
  rig = Figure("Raptor", start);
  auto* follow = Follower<VelocyraptorFollow>(rig, points, start, 1, 0);
  auto* ia = rig.root->AddComponent<woolisaurs::VelocyRaptorIA>();
  ia->followPathSystem = follow;
  ia->forward = rig.heading;
  ia->anim = rig.anim;
  ia->acelerationTime = 0.1f;
  ia->variationRange = 0.0f;
  scene.Load();
  Step();
  events::RaceManager::OnRaceSettedEvent.Raise(1);
  ia->minVelocity = ia->maxVelocity = 1.0f;
  ia->velocityVariation = 0.0f;
  events::RaceManager::OnRaceStartedEvent.Raise();
  RunSeconds(9.0f);  // a lap of about 6.3 units at 1 unit per second
  EXPECT_TRUE(ia->HasReachedAllPathPoints());
  EXPECT_GE(follow->numPathPointsReached, 8);
  // It stays on the route: never far from the circle the points lie on.
  EXPECT_NEAR(glm::length(rig.root->transform()->position()), 1.0f, 0.35f);
}

}  // namespace
}  // namespace velocy_run_test
