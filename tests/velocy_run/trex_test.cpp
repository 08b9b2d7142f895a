// The T-Rex: the acceleration, the frame-counted climb, the catch-up rule and the catch.

#include "shell/game_events.h"
#include "tests/velocy_run/racers_fixture.h"
#include "velocy_run/trex_ia.h"
#include "velocy_run/velocy_raptor_follow_endless.h"
#include "velocy_run/velocyrun_velocyraptor.h"

namespace velocy_run_test {
namespace {

using woolisaurs::TRexIA;
using woolisaurs::VelocyRaptorFollowEndless;
namespace events = woolisaurs::events;

// The fixture puts a player and a T-Rex on one route, each with its own endless follower, and
// tests how the T-Rex picks its speed and when it stops. SetUp wires and loads the scene, runs a
// frame and raises the ready event; StartAndAccelerate then gives the start signal and runs out
// the acceleration. From there the tests step frame by frame, because the climb is counted in
// frames. The chase depends on the gap between the two followers' numPathPointsReached, which
// tests set directly instead of running the player along the route.
class TRex : public RacersFixture {
 protected:
  void SetUp() override {
    points = Route(30, 5, 3.0f);
    GameObject* start = scene.CreateObject("Start");
    Rig p = Figure("Player", start);
    p.root->SetTag("Player");
    playerFollow = Follower<VelocyRaptorFollowEndless>(p, points, start, 5);
    player = p.root->AddComponent<woolisaurs::VelocyrunVelocyraptor>();
    player->anim = p.anim;
    player->forward = p.heading;
    rig = Figure("TRex", start);
    trexFollow = Follower<VelocyRaptorFollowEndless>(rig, points, start, 5);
    trex = rig.root->AddComponent<TRexIA>();
    trex->minVelocity = 2.0f;
    trex->maxVelocity = 5.0f;
    trex->velocityVariation = 0.01f;
    trex->acelerationTime = 0.5f;
    trex->forward = rig.heading;
    trex->anim = rig.anim;
    trex->followPathSystem = trexFollow;
    trex->playerFollow = playerFollow;
    trex->player = player;
    // Every link is set before loading, so no component starts with a null one.
    scene.Load();
    Step();
    events::VelocyraptorPositions::OnVelocyraptorTrexReadyEvent.Raise();
  }
  // Frames from the start signal to the end of the acceleration.
  void StartAndAccelerate() {
    events::VelocyRunEndlessManager::OnEndlessGameStartToRun.Raise();
    // 30 frames at 60 a second cover the acelerationTime of 0.5 s.
    Step(30);
  }
  // Shared by both followers, which makes their point counts comparable.
  std::vector<GameObject*> points;
  Rig rig;
  TRexIA* trex = nullptr;
  VelocyRaptorFollowEndless* playerFollow = nullptr;
  VelocyRaptorFollowEndless* trexFollow = nullptr;
  woolisaurs::VelocyrunVelocyraptor* player = nullptr;
};

TEST_F(TRex, ClimbsByItsVariationEveryFrameAndHoldsAtTheTop) {
  StartAndAccelerate();
  // Climb step k (from 1) gives min + k * variation: 300 steps reach the top.
  const float first = trex->currentVelocity;
  // The tolerance accepts 2.00 to 2.02, so the climb may have begun a frame earlier or later.
  EXPECT_NEAR(first, 2.01f, 0.011f);
  Step();
  // A frame adds the whole variation; scaled by frame time it would be under 0.0002 and fail here.
  EXPECT_NEAR(trex->currentVelocity - first, 0.01f, 1e-4f);
  EXPECT_FLOAT_EQ(rig.anim->speed(), trex->currentVelocity);
  // (5 - 2) / 0.01 is 300 steps, so 310 frames pass the top and show that the speed is clamped.
  Step(310);
  EXPECT_FLOAT_EQ(trex->currentVelocity, 5.0f);
  Step(60);
  EXPECT_FLOAT_EQ(trex->currentVelocity, 5.0f);
  EXPECT_TRUE(trex->canRun);
}

TEST_F(TRex, CatchesUpAtThePlayersSpeedPlusTwoFromNinePointsBehind) {
  StartAndAccelerate();
  player->SetEnabled(false);  // its speed held by the test rather than by taps
  player->currentVelocity = 3.0f;
  struct Case {
    int gap;
    bool catchUp;
  };
  // 9 and 8 are the two sides of the threshold. Alternating the outcomes also shows that the
  // choice is made anew each frame and that the climb's speed returns.
  for (const Case c : {Case{9, true}, Case{8, false}, Case{20, true}, Case{0, false}}) {
    SCOPED_TRACE(c.gap);
    playerFollow->numPathPointsReached = trexFollow->numPathPointsReached + c.gap;
    Step();
    if (c.catchUp) {
      // The player's 3 plus 2. The climb itself is still near 2, so 5 can only come from catching
      // up.
      EXPECT_FLOAT_EQ(trex->currentVelocity, 5.0f);
      EXPECT_LT(rig.anim->speed(), 5.0f);  // the animation keeps the climb's speed
    } else {
      EXPECT_LT(trex->currentVelocity, 3.0f);
      EXPECT_FLOAT_EQ(rig.anim->speed(), trex->currentVelocity);
    }
  }
}

TEST_F(TRex, ACatchStopsItOnceAndOnlyWhileChasing) {
  GameObject* playerObject = player->gameObject();
  // Calls the trigger handler directly with the player's collider, so no physical contact is
  // needed.
  auto touch = [&] { trex->OnTriggerEnter(*playerObject->GetComponent<engine::Collider>()); };
  touch();  // before the first start signal
  EXPECT_EQ(recorder.Count("TRexIA.OnTRexCachedPlayer"), 0);
  StartAndAccelerate();
  Step(20);
  GameObject* other = scene.CreateObject("Rock");
  trex->OnTriggerEnter(*other->AddComponent<engine::SphereCollider>());
  EXPECT_TRUE(trex->canRun);
  touch();
  // The first touch has already ended the chase, so this one must raise nothing.
  touch();
  EXPECT_EQ(recorder.Count("TRexIA.OnTRexCachedPlayer"), 1);
  EXPECT_EQ(recorder.Count("TRex:Stop"), 1);
  EXPECT_FALSE(trex->canRun);
  EXPECT_EQ(rig.anim->speed(), 1.0f);
  const Vec3 at = rig.root->transform()->position();
  Step(10);
  EXPECT_EQ(rig.root->transform()->position(), at);
}

// A player standing far ahead is closed on at 2 units per second until the gap is 8.
TEST_F(TRex, ClosesOnAStandingPlayerThroughTheRoute) {
  // Equal limits and no variation hold the climb at 0.5, so any higher speed comes from catching
  // up.
  trex->minVelocity = 0.5f;
  trex->maxVelocity = 0.5f;
  trex->velocityVariation = 0.0f;
  StartAndAccelerate();
  playerFollow->numPathPointsReached = 12;
  player->currentVelocity = 0.0f;
  float fastest = 0.0f;
  // The frame limit ends the loop even if the T-Rex never closes in; the gap check below then
  // fails.
  for (int f = 0; f < 600 && playerFollow->numPathPointsReached - trexFollow->numPathPointsReached > 8; ++f) {
    Step();
    fastest = std::max(fastest, trex->currentVelocity);
  }
  EXPECT_FLOAT_EQ(fastest, 2.0f);
  EXPECT_EQ(playerFollow->numPathPointsReached - trexFollow->numPathPointsReached, 8);
  // The frame that closed the gap to 8 may still have run at 2, so the drop to 0.5 is checked one
  // frame later.
  Step();
  EXPECT_FLOAT_EQ(trex->currentVelocity, 0.5f);
}

}  // namespace
}  // namespace velocy_run_test
