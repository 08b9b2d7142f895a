// Rocks and big rocks: what each contact does, the destruction and the reset, the one
// report per throw, and the big rock's hits and reactivation window.

#include "falling_rocks/rock.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "falling_rocks/big_rock.h"
#include "shell/game_events.h"
#include "tests/falling_rocks/rules_fixture.h"

namespace falling_rocks_test {
namespace {

using woolisaurs::BigRock;
using woolisaurs::Rock;

class Rocks : public RulesFixture {
 protected:
  void SetUp() override { scene.Load(); }

  // A static box tagged `tag` whose top is at y = 0 and whose side faces +X at x = `side`.
  GameObject* Block(const std::string& tag, float side, Vec3 size) {
    GameObject* o = Tagged(tag);
    o->transform()->SetPosition({side - size.x * 0.5f, -size.y * 0.5f, 0.0f});
    o->AddComponent<engine::BoxCollider>(size);
    return o;
  }
  // A rock of the template thrown at `at` with `velocity`, under real physics.
  template <class R>
  R* Fall(Vec3 at, Vec3 velocity) {
    R* rock = ThrownRock<R>(RockTemplate<R>(30, 40));
    rock->transform()->SetPosition(at);
    rock->rig->SetVelocity(velocity);
    return rock;
  }
};

struct ContactCase {
  const char* tag;
  bool inFlight;       // isActive when the contact comes
  const char* report;  // the event raised, or "" for none
};
std::string CaseName(const ContactCase& c) { return std::string(c.tag) + (c.inFlight ? "InFlight" : "NotActive"); }
void PrintTo(const ContactCase& c, std::ostream* out) { *out << CaseName(c); }

class RockContacts : public Rocks, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(RockContacts, EachTagHasItsOutcome) {
  const ContactCase c = GetParam();
  Rock* rock = ThrownRock(RockTemplate(15, 7));
  rock->isActive = c.inFlight;
  Touch(rock, Tagged(c.tag));
  const std::vector<std::string> expected = *c.report ? std::vector<std::string>{c.report} : std::vector<std::string>{};
  EXPECT_EQ(events.Of("Rock.OnRockDestroyedEvent"), expected);
}

INSTANTIATE_TEST_SUITE_P(Tags, RockContacts,
                         ::testing::Values(ContactCase{"Ground", true, "Rock.OnRockDestroyedEvent(Rock,false,15,7)"},
                                           ContactCase{"Ground", false, ""},
                                           ContactCase{"Amigurumi", true, "Rock.OnRockDestroyedEvent(Rock,false,15,7)"},
                                           // The figure breaks a rock even while it is not destructible otherwise.
                                           ContactCase{"Amigurumi", false,
                                                       "Rock.OnRockDestroyedEvent(Rock,false,15,7)"},
                                           ContactCase{"Projectile", true, "Rock.OnRockDestroyedEvent(Rock,true,15,7)"},
                                           ContactCase{"Projectile", false, ""}, ContactCase{"Rock", true, ""},
                                           ContactCase{"Untagged", true, ""}),
                         [](const auto& param_info) { return CaseName(param_info.param); });

TEST_F(Rocks, BreaksThenResetsToItsPooledLookAfterDestructionTime) {
  Rock* rock = ThrownRock(RockTemplate(10, 25, 0.5f));
  rock->rig->SetVelocity({0.0f, 1.0f, 0.0f});
  Touch(rock, Tagged("Projectile"));
  EXPECT_FALSE(rock->isActive);
  EXPECT_FALSE(rock->rockModel->activeSelf());
  EXPECT_TRUE(rock->destructionParticles->activeSelf());
  EXPECT_FALSE(rock->TrailParticles->activeSelf());
  // A broken rock neither stops shots nor lands again.
  EXPECT_TRUE(rock->shape->isTrigger());
  EXPECT_TRUE(rock->gameObject()->activeSelf());

  RunSeconds(0.45f);
  EXPECT_TRUE(rock->gameObject()->activeSelf()) << "reset too early";
  RunSeconds(0.1f);
  EXPECT_FALSE(rock->gameObject()->activeSelf());
  EXPECT_TRUE(rock->rockModel->activeSelf());
  EXPECT_FALSE(rock->destructionParticles->activeSelf());
  EXPECT_TRUE(rock->TrailParticles->activeSelf());
  EXPECT_TRUE(rock->rig->isKinematic());
  EXPECT_EQ(rock->rig->velocity(), Vec3(0.0f));
  EXPECT_EQ(rock->transform()->position(), Vec3(0.0f));
  EXPECT_FALSE(rock->shape->isTrigger());
  EXPECT_EQ(events.Count("Rock.OnRockDestroyedEvent"), 1);
}

TEST_F(Rocks, ReportsOncePerThrowWhateverComesDuringItsBurst) {
  Rock* rock = ThrownRock();
  Touch(rock, Tagged("Projectile"));
  Touch(rock, Tagged("Amigurumi"));  // the hidden rock falling onto the figure
  rock->DestroyRock();               // a game-over sweep reaching it
  EXPECT_EQ(events.Of("Rock.OnRockDestroyedEvent"),
            (std::vector<std::string>{"Rock.OnRockDestroyedEvent(Rock,true,10,25)"}));

  // Back to the menu during the burst: reset at once, still no second report.
  woolisaurs::events::GameManager::OnBackToMenuEvent.Raise();
  EXPECT_FALSE(rock->gameObject()->activeSelf());
  EXPECT_EQ(events.Count("Rock.OnRockDestroyedEvent"), 1);

  // Thrown again, it reports again.
  rock->gameObject()->SetActive(true);
  rock->isActive = true;
  Touch(rock, Tagged("Ground"));
  EXPECT_EQ(events.Count("Rock.OnRockDestroyedEvent"), 2);
}

TEST_F(Rocks, BackToMenuInFlightReportsNotByThePlayerAndResetsAtOnce) {
  Rock* rock = ThrownRock(RockTemplate(10, 25));
  woolisaurs::events::GameManager::OnBackToMenuEvent.Raise();
  EXPECT_EQ(events.Of("Rock.OnRockDestroyedEvent"),
            (std::vector<std::string>{"Rock.OnRockDestroyedEvent(Rock,false,10,25)"}));
  EXPECT_FALSE(rock->gameObject()->activeSelf());
  EXPECT_TRUE(rock->rig->isKinematic());
}

TEST_F(Rocks, BigRockCountsOneHitPerReactivationDelayAndBreaksOnTheLast) {
  auto* big = ThrownRock<BigRock>(RockTemplate<BigRock>(30, 40));
  big->life = 3;
  big->reactivationDelay = 0.25f;
  Step();  // its first frame: currentLife = life
  GameObject* shot = Tagged("Projectile");

  Touch(big, shot);  // counted: 2 to go
  RunSeconds(0.1f);
  Touch(big, shot);              // inside the window: ignored
  Touch(big, Tagged("Ground"));  // falling on while hit: the ground does not break it
  EXPECT_EQ(big->currentLife, 2);
  RunSeconds(0.2f);
  Touch(big, shot);  // counted: 1 to go
  EXPECT_EQ(big->currentLife, 1);
  EXPECT_EQ(events.Count("Rock.OnRockDestroyedEvent"), 0);
  RunSeconds(0.3f);
  Touch(big, shot);
  EXPECT_EQ(events.Of("Rock.OnRockDestroyedEvent"),
            (std::vector<std::string>{"Rock.OnRockDestroyedEvent(BigRock,true,30,40)"}));

  // The window after the last hit reopens during the burst; nothing more is reported.
  RunSeconds(0.3f);
  EXPECT_TRUE(big->isActive);
  Touch(big, Tagged("Ground"));
  EXPECT_EQ(events.Count("Rock.OnRockDestroyedEvent"), 1);
  RunSeconds(1.0f);
  EXPECT_EQ(big->currentLife, 3) << "reset restores its life";
}

TEST_F(Rocks, BigRockStillBreaksOnTheFigureWhileAHitIsAbsorbed) {
  auto* big = ThrownRock<BigRock>(RockTemplate<BigRock>(30, 40));
  big->reactivationDelay = 1.0f;
  Step();
  Touch(big, Tagged("Projectile"));
  Touch(big, Tagged("Amigurumi"));
  EXPECT_EQ(events.Of("Rock.OnRockDestroyedEvent"),
            (std::vector<std::string>{"Rock.OnRockDestroyedEvent(BigRock,false,30,40)"}));
}

TEST_F(Rocks, BigRockHitJustBeforeLandingIsLandedWhenItsWindowEndsOnTheGround) {
  Block("Ground", 2.0f, {4.0f, 0.1f, 4.0f});
  auto* big = Fall<BigRock>({0.0f, 0.02f, 0.0f}, {0.0f, -0.3f, 0.0f});
  big->reactivationDelay = 0.25f;
  Step();
  Touch(big, Tagged("Projectile"));  // counted; the ground contact comes inside the window
  RunSeconds(0.2f);
  EXPECT_EQ(events.Count("Rock.OnRockDestroyedEvent"), 0);
  EXPECT_NEAR(big->transform()->position().y, Shipped().bigRock.radius, 0.003f) << "it lies on the ground";
  RunSeconds(0.1f);
  EXPECT_EQ(events.Of("Rock.OnRockDestroyedEvent"),
            (std::vector<std::string>{"Rock.OnRockDestroyedEvent(BigRock,false,30,40)"}));

  // A window that ends in the air leaves it to fall on and land as usual.
  auto* high = Fall<BigRock>({1.0f, 0.5f, 0.0f}, {0.0f, 0.0f, 0.0f});
  high->reactivationDelay = 0.1f;
  Step();
  Touch(high, Tagged("Projectile"));
  RunSeconds(0.2f);
  EXPECT_EQ(events.Count("Rock.OnRockDestroyedEvent"), 1);
  EXPECT_TRUE(high->isActive);
  RunSeconds(0.5f);
  EXPECT_EQ(events.Count("Rock.OnRockDestroyedEvent"), 2);
}

// The window runs up to five physics steps in one long frame: a rock that meets the figure
// and the ground together, or goes on touching them while it breaks, still costs its damage
// once.
TEST_F(Rocks, MeetingTheFigureAndTheGroundInOneStepReportsOnceEvenInLongFrames) {
  Block("Ground", 2.0f, {4.0f, 0.1f, 4.0f});
  Block("Amigurumi", 0.0f, {0.1f, 0.2f, 0.4f})->transform()->SetPosition({-0.05f, 0.1f, 0.0f});
  // Into the corner where the figure's side stands on the ground.
  // Each half a millimetre off the corner, by its own radius.
  const float r = Shipped().rock.radius + 0.0005f, bigR = Shipped().bigRock.radius + 0.0005f;
  Rock* rock = Fall<Rock>({r, r, 0.0f}, {-0.3f, -0.3f, 0.0f});
  auto* big = Fall<BigRock>({bigR, bigR, 0.1f}, {-0.3f, -0.3f, 0.0f});
  for (int f = 0; f < 20; ++f) scene.Tick(0.1f);
  // Both land in one step, in either order.
  std::vector<std::string> reports = events.Of("Rock.OnRockDestroyedEvent");
  std::sort(reports.begin(), reports.end());
  EXPECT_EQ(reports, (std::vector<std::string>{"Rock.OnRockDestroyedEvent(BigRock,false,30,40)",
                                               "Rock.OnRockDestroyedEvent(Rock,false,30,40)"}));
  EXPECT_FALSE(rock->gameObject()->activeSelf());
  EXPECT_FALSE(big->gameObject()->activeSelf());
}

}  // namespace
}  // namespace falling_rocks_test
