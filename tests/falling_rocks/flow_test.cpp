// Falling Rocks from opening to closing in the real scene: the targets and the guide's
// lines, starting only by a hit on the start target, reloading, game over, playing again,
// going back, the figure complaining, pause and tutorial.

#include <algorithm>
#include <sstream>

#include "engine/core/game_object.h"
#include "engine/physics/rigid_body.h"
#include "falling_rocks/falling_rocks_manager.h"
#include "falling_rocks/falling_rocks_volcano.h"
#include "falling_rocks/projectile.h"
#include "falling_rocks/rock.h"
#include "falling_rocks/throw_button_3d.h"
#include "falling_rocks/woolisaur.h"
#include "shell/dialogue_manager.h"
#include "shell/game_manager.h"
#include "shell/tutorial_manager.h"
#include "tests/falling_rocks/falling_rocks_world.h"
#include "tests/falling_rocks/rules_fixture.h"

namespace falling_rocks_test {
namespace {

using woolisaurs::DialogueManager;
using woolisaurs::GameManager;
using woolisaurs::ThrowButton3D;
using woolisaurs::TutorialManager;

// Plays the activity frame by frame and checks three things: which objects show, which lines are
// said and which events are logged. A test usually opens the activity, waits 2.6 s for the
// targets, hits the start target and waits delayToStartGame before play begins. Shots come from
// scripted taps when flight matters, while hits on targets and on the figure are mostly handed
// straight to their collision handlers, so that no aim is involved. Waits often stop just before
// and just after a moment, to pin it from both sides.
class Flow : public ::testing::Test {
 protected:
  Flow() : world(dir.Path()) {
    // The observer is static and holds this fixture's address, so it records for one fixture at a
    // time and has to be cleared in the destructor, before the list it writes to is gone.
    DialogueManager::sayObserver = [this](const std::string& phrase) { said.push_back(phrase); };
  }
  ~Flow() override { DialogueManager::sayObserver = nullptr; }

  // Opens the activity and closes its first-game tutorial at once.
  void Open() {
    world.OpenFromMenu();
    world.shell.tutorials->OnContinueButtonPressed();
  }
  // A shot reaching the target: the contact the physics would report.
  void Hit(ThrowButton3D* button) {
    // Only the other object is filled in. It carries the "Projectile" tag, which marks it as a
    // shot.
    engine::Collision c;
    c.gameObject = shot;
    button->OnCollisionEnter(c);
  }
  int Said(std::string_view phrase) const { return static_cast<int>(std::count(said.begin(), said.end(), phrase)); }
  int ShotsInFlight() const {
    int n = 0;
    // The list can hold entries whose object is gone, so its size alone would not be the number of
    // shots.
    for (const auto& p : world.fr.manager->ActiveProjectiles()) n += p.IsAlive() ? 1 : 0;
    return n;
  }
  // Asks for the whole hierarchy, so a target under a switched-off parent counts as hidden.
  bool Shown(ThrowButton3D* b) const { return b->gameObject()->activeInHierarchy(); }
  const std::string& OpeningLine() const { return world.content.manager.dialogueOnOpen.phrases[0]; }

  // Order matters from here on: the world takes its data folder from dir, and shot is created in
  // the world's scene. Destruction runs the other way, so the folder outlives the world.
  testing_support::TempDir dir;
  FallingRocksWorld world;
  EventLog events;
  std::vector<std::string> said;
  // A stand-alone object for made-up contacts. It is never launched, so it does not count as a
  // shot in flight.
  engine::GameObject* shot = [this] {
    engine::GameObject* o = world.scene->CreateObject("Shot");
    o->SetTag("Projectile");
    return o;
  }();
};

TEST_F(Flow, TargetsAppearTwoAndAHalfSecondsAfterOpeningWithTheOpeningLine) {
  Open();
  EXPECT_TRUE(world.fr.root->activeInHierarchy());
  EXPECT_NEAR(world.physics->gravity().y, world.content.manager.gravityValue, 1e-6f);
  world.RunSeconds(2.4f);
  EXPECT_FALSE(Shown(world.fr.startButton));
  EXPECT_EQ(Said(OpeningLine()), 0);
  world.RunSeconds(0.15f);
  EXPECT_TRUE(Shown(world.fr.startButton));
  EXPECT_TRUE(Shown(world.fr.backButton));
  EXPECT_FALSE(Shown(world.fr.resetButton));
  EXPECT_EQ(Said(OpeningLine()), 1);
  // No placeholder: the session leads here, and the panel has no start button.
  EXPECT_EQ(world.shell.gameManager->games[0], world.fr.manager);
  EXPECT_EQ(world.shell.activities[0], world.fr.manager);
  EXPECT_EQ(world.scene->Find("Canvas/GamesUI/FallingRocks/StartButton"), nullptr);
  EXPECT_TRUE(world.scene->Find("Canvas/GamesUI/FallingRocks/Crosshair")->activeInHierarchy());
}

TEST_F(Flow, ShotsFlyBeforeTheGameButOnlyAHitOnTheStartTargetStartsItOnce) {
  Open();
  world.RunSeconds(2.6f);
  world.AimAt({0.0f, 0.5f, 1.0f});  // over everything
  world.Tap();
  EXPECT_EQ(ShotsInFlight(), 1);
  world.RunSeconds(3.0f);
  EXPECT_FALSE(world.fr.manager->IsPlaying());
  EXPECT_EQ(events.Count("Manager.OnGameStartedEvent"), 0);

  Hit(world.fr.startButton);
  Hit(world.fr.startButton);  // again during its burst
  // Comparing the whole list checks the argument and also that the second hit added no second
  // start.
  EXPECT_EQ(events.Of("Manager.OnGameStartedEvent"), (std::vector<std::string>{"Manager.OnGameStartedEvent(1)"}));
  EXPECT_FALSE(world.fr.startButton->mesh->activeSelf());
  EXPECT_TRUE(world.fr.startButton->particles->activeSelf());
  // Stops 0.05 s short of the start delay; the 0.1 s further down ends 0.05 s past it.
  world.RunSeconds(world.content.manager.delayToStartGame - 0.05f);
  EXPECT_FALSE(world.fr.manager->IsPlaying());
  EXPECT_TRUE(world.fr.volcano->activeRocks.empty());
  world.RunSeconds(0.1f);
  EXPECT_TRUE(world.fr.manager->IsPlaying());
  EXPECT_EQ(world.fr.volcano->activeRocks.size(), 1u) << "the first rock flies as the game begins";
  EXPECT_FALSE(Shown(world.fr.startButton));
  EXPECT_FALSE(Shown(world.fr.backButton));
}

TEST_F(Flow, TouchesCloserThanTheReloadTimeFireOneShot) {
  Open();
  world.AimAt({0.0f, 0.5f, 1.0f});
  world.Tap();
  // A tap takes two frames, so the second touch comes about 0.033 s after the first.
  world.Tap();  // two frames later, inside reloadTime
  EXPECT_EQ(ShotsInFlight(), 1);
  world.RunSeconds(world.content.manager.reloadTime);
  world.Tap();
  // Two only because the first shot is still flying: a reload time longer than a shot's flight
  // would break this count.
  EXPECT_EQ(ShotsInFlight(), 2);
}

TEST_F(Flow, NothingFiresWhilePausedOrWhileTheTutorialShows) {
  // Open() is not used here because it would close the tutorial.
  world.OpenFromMenu();
  ASSERT_TRUE(TutorialManager::isTutorialActive);
  world.Tap();
  EXPECT_EQ(ShotsInFlight(), 0);
  world.shell.tutorials->OnContinueButtonPressed();
  GameManager::Pause();
  world.Tap();
  EXPECT_EQ(ShotsInFlight(), 0);
  GameManager::Resume();
  // This shot shows that the zeros above came from the tutorial and the pause. It also shows that
  // a blocked touch uses up no reload time, since the paused tap was only two frames earlier.
  world.Tap();
  EXPECT_EQ(ShotsInFlight(), 1);
}

TEST_F(Flow, TutorialOpenWhenTheTargetsShowDefersTheOpeningLineToItsClosingOnce) {
  world.OpenFromMenu();
  // Runs past the 2.5 s at which the targets appear, with the tutorial still covering them.
  world.RunSeconds(3.0f);
  EXPECT_TRUE(Shown(world.fr.startButton));
  EXPECT_EQ(Said(OpeningLine()), 0);
  world.shell.tutorials->OnContinueButtonPressed();
  world.Step();
  EXPECT_EQ(Said(OpeningLine()), 1);
  world.shell.tutorials->OnTutorialButtonPressed();  // shown again and closed again
  world.shell.tutorials->OnContinueButtonPressed();
  world.Step();
  EXPECT_EQ(Said(OpeningLine()), 1);
}

TEST_F(Flow, GameOverRemovesShotsSilentlyAndOffersPlayAgainAndBack) {
  Open();
  world.RunSeconds(2.6f);
  Hit(world.fr.startButton);
  world.RunSeconds(world.content.manager.delayToStartGame + 0.05f);
  world.AimAt({0.0f, 0.5f, 1.0f});
  world.Tap();
  ASSERT_EQ(ShotsInFlight(), 1);
  // Drops the events of the first start, so that the list checked after the reset target is hit
  // holds the second start alone.
  events.Clear();
  world.fr.manager->GameOver();
  world.Step();
  EXPECT_EQ(ShotsInFlight(), 0);
  EXPECT_EQ(events.Count("Projectile.OnProjectileDestroyedEvent"), 0);
  EXPECT_TRUE(world.fr.volcano->activeRocks.empty());
  EXPECT_TRUE(world.scene->Find("ImageTarget/FallingRocks/GameOver")->activeSelf());
  // The targets return about 2.5 s after game over, the same wait as after opening, and are caught
  // between 2.4 s and 2.55 s in the same way.
  world.RunSeconds(2.4f);
  EXPECT_FALSE(Shown(world.fr.resetButton));
  world.RunSeconds(0.15f);
  EXPECT_TRUE(Shown(world.fr.resetButton));
  EXPECT_TRUE(Shown(world.fr.backButton));
  EXPECT_FALSE(Shown(world.fr.startButton));

  Hit(world.fr.resetButton);
  EXPECT_EQ(events.Of("Manager.OnGameStartedEvent"), (std::vector<std::string>{"Manager.OnGameStartedEvent(1)"}));
  // The game over sign goes at the hit itself, while play begins only after the start delay.
  EXPECT_FALSE(world.scene->Find("ImageTarget/FallingRocks/GameOver")->activeSelf());
  world.RunSeconds(world.content.manager.delayToStartGame + 0.05f);
  EXPECT_TRUE(world.fr.manager->IsPlaying());
}

TEST_F(Flow, BackTargetBurstsAtOnceAndClosesTheActivityASecondAndAHalfLater) {
  Open();
  world.RunSeconds(2.6f);
  world.AimAt({0.0f, 0.5f, 1.0f});
  world.Tap();
  Hit(world.fr.backButton);
  EXPECT_TRUE(world.fr.backButton->particles->activeSelf());
  // The close is due at 1.5 s, so the checks sit at 1.45 s and 1.55 s.
  world.RunSeconds(1.45f);
  EXPECT_EQ(events.Count("GameManager.OnBackToMenuEvent"), 0);
  world.RunSeconds(0.1f);
  EXPECT_EQ(events.Count("GameManager.OnBackToMenuEvent"), 1);
  EXPECT_FALSE(world.fr.root->activeInHierarchy());
  world.Step();
  EXPECT_EQ(ShotsInFlight(), 0) << "shots in flight go with the activity";
}

TEST_F(Flow, ShotsInTheirEndBurstGoWhenTheActivityClosesAndStayGone) {
  Open();
  world.RunSeconds(0.5f);
  // Counts the objects under the shots' parent and not the live entries, so a shot in its end
  // burst is included.
  const auto shots = [&] { return world.fr.manager->projectilesParent->children().size(); };
  world.AimAt(world.fr.amigurumi->transform()->position());
  world.Tap();
  // Gives the shot at most 120 frames, two seconds, to reach the figure, and stops at the frame of
  // its end so that its burst is still running.
  for (int f = 0; f < 120 && events.Count("Projectile.OnProjectileDestroyedEvent") == 0; ++f) world.Step();
  ASSERT_EQ(events.Count("Projectile.OnProjectileDestroyedEvent"), 1) << "the shot did not end";
  world.AimAt({0.0f, 0.5f, 1.0f});
  world.Tap();  // one still in flight too
  // Without one bursting and one flying shot the zeros below would prove nothing, so the test
  // stops here if either is absent.
  ASSERT_EQ(shots(), 2u);

  world.shell.gameManager->GoBackToMenu();
  world.Step();
  EXPECT_EQ(shots(), 0u);
  world.fr.manager->OpenGame();
  // Long enough for the removal that was pending from the burst to come due, about a second after
  // the shot's end, so a late effect on the reopened activity would show.
  world.RunSeconds(2.0f);
  EXPECT_EQ(shots(), 0u);
  // Still the one report from the figure hit: closing and reopening add none.
  EXPECT_EQ(events.Count("Projectile.OnProjectileDestroyedEvent"), 1);
}

// Shots are kept and fired again: a reused shot must look, fly and report like a new one,
// and nothing of its last flight (its timeout, its list entry, its end) may follow it.
TEST_F(Flow, ARemovedShotIsFiredAgainAsNewAndLeavesNothingBehind) {
  Open();
  world.RunSeconds(0.5f);
  const auto shots = [&] { return world.fr.manager->projectilesParent->children().size(); };
  world.AimAt(world.fr.amigurumi->transform()->position());
  world.Tap();
  ASSERT_EQ(shots(), 1u);
  // Kept to compare addresses later, which tells a reused shot from a newly built one.
  woolisaurs::Projectile* first =
      world.fr.manager->projectilesParent->children()[0]->GetComponent<woolisaurs::Projectile>();
  for (int f = 0; f < 120 && events.Count("Projectile.OnProjectileDestroyedEvent") == 0; ++f) world.Step();
  ASSERT_EQ(events.Count("Projectile.OnProjectileDestroyedEvent"), 1) << "the shot did not end";
  world.RunSeconds(woolisaurs::Projectile::kRemoveDelay + 0.05f);
  EXPECT_EQ(shots(), 0u) << "removed a second after its end";
  EXPECT_EQ(ShotsInFlight(), 0);

  // Fired again less than timeToDestroy after its first launch: the first flight's timeout
  // must not end the second one.
  world.AimAt({0.0f, 0.5f, 1.0f});
  world.Tap();
  ASSERT_EQ(shots(), 1u);
  engine::GameObject* again = world.fr.manager->projectilesParent->children()[0].get();
  EXPECT_EQ(again->GetComponent<woolisaurs::Projectile>(), first) << "the kept shot is reused";
  // The full path shows that the shot is back under its parent and has its plain name.
  EXPECT_EQ(again->Path(), "ImageTarget/FallingRocks/Projectiles/Projectile");
  EXPECT_FALSE(first->isEnding());
  EXPECT_TRUE(first->mesh->activeSelf());
  EXPECT_FALSE(first->particles->activeSelf());
  EXPECT_TRUE(first->collider->isActiveAndEnabled());
  EXPECT_GT(glm::length(first->rig->velocity()), 0.0f) << "launched";
  EXPECT_EQ(ShotsInFlight(), 1);
  // With the tap's two frames this ends about 0.07 s before the second flight's own timeout. The
  // first flight's deadline, counted from an earlier launch, has passed by then, so a leftover
  // timeout would already have raised the count to 2.
  world.RunSeconds(first->timeToDestroy - 0.1f);
  EXPECT_EQ(events.Count("Projectile.OnProjectileDestroyedEvent"), 1);
  world.RunSeconds(0.2f);
  EXPECT_EQ(events.Count("Projectile.OnProjectileDestroyedEvent"), 2) << "its own timeout ends it, and it reports";

  // Removed without a report (the activity closes while it flies), then fired again: it
  // stands once in the list of shots in flight.
  world.RunSeconds(woolisaurs::Projectile::kRemoveDelay + 0.05f);
  world.Tap();
  world.shell.gameManager->GoBackToMenu();
  world.Step();
  EXPECT_EQ(shots(), 0u);
  world.fr.manager->OpenGame();
  world.RunSeconds(2.6f);
  world.AimAt({0.0f, 0.5f, 1.0f});
  world.Tap();
  // Takes the raw size, unlike ShotsInFlight, because a stale entry for the reused object would
  // look alive and be counted twice.
  EXPECT_EQ(world.fr.manager->ActiveProjectiles().size(), 1u);
}

TEST_F(Flow, FigureComplainsAboutShotsOnlyDuringAGame) {
  Open();
  auto hitFigure = [&] {
    engine::Collision c;
    c.gameObject = shot;
    world.fr.amigurumi->OnCollisionEnter(c);
    world.Step();
  };
  auto complaints = [&] {
    int n = 0;
    // Adds up every phrase of the dialogue, since the test does not fix which one is said.
    for (const std::string& p : world.content.amigurumi.onAmigurumiHitDialogue.phrases) n += Said(p);
    return n;
  };
  hitFigure();
  EXPECT_EQ(complaints(), 0);
  world.RunSeconds(2.6f);
  Hit(world.fr.startButton);
  world.RunSeconds(world.content.manager.delayToStartGame + 0.05f);
  hitFigure();
  EXPECT_EQ(complaints(), 1);
  world.fr.manager->GameOver();
  // Forgets the complaint made during the game, which would otherwise be counted again below.
  said.clear();
  hitFigure();
  EXPECT_EQ(complaints(), 0);
}

// A shot leaves the camera along its view at launchForce / mass and then falls with the
// activity's gravity, as the rocks do.
TEST_F(Flow, ShotLeavesAlongTheViewAndFallsWithTheActivitysGravity) {
  Open();
  world.RunSeconds(0.5f);
  world.AimAt({0.0f, 0.5f, 1.0f});
  const engine::Vec3 view = world.shell.camera->transform()->forward();
  world.touches->TouchBegin(640.0f, 360.0f);
  world.Step();
  world.touches->TouchEnd();
  const auto* body = world.fr.manager->projectilesParent->children().back()->GetComponent<engine::RigidBody>();
  const std::int64_t launched = world.physics->stepCount();
  world.RunSeconds(1.0f);
  const float flown = static_cast<float>(world.physics->stepCount() - launched) * engine::PhysicsWorld::kFixedDeltaTime;
  const float speed = world.content.projectile.launchForce / world.content.projectile.mass;
  const engine::Vec3 g{0.0f, world.content.manager.gravityValue, 0.0f};
  EXPECT_NEAR(glm::length(body->velocity() - (view * speed + g * flown)), 0.0f, 1e-5f);
}

// How the kept shot left its first flight: each takes its body out of the world in
// another state (hidden and flying on without a collider, or still whole in flight).
enum class FirstEnd { OnTheFigure, AtItsTimeout, ByClosing };
void PrintTo(FirstEnd e, std::ostream* out) {
  *out << (e == FirstEnd::OnTheFigure ? "OnTheFigure" : e == FirstEnd::AtItsTimeout ? "AtItsTimeout" : "ByClosing");
}

class ReusedShot : public Flow, public ::testing::WithParamInterface<FirstEnd> {
 protected:
  // One world position per frame of the shot fired by a touch now, from the touch's frame
  // on, and the physics steps run in each of those frames.
  struct Flight {
    woolisaurs::Projectile* shot = nullptr;
    std::vector<engine::Vec3> positions;
    std::vector<std::int64_t> steps;
  };
  static constexpr int kFrames = 30;
  // Frames after which the 50 Hz physics steps and the 60 Hz frames line up again (0.1 s).
  static constexpr int kRhythm = 6;

  Flight Fire(engine::Vec3 aim) {
    world.AimAt(aim);
    world.touches->TouchBegin(640.0f, 360.0f);
    Flight f;
    for (int i = 0; i < kFrames; ++i) {
      const std::int64_t before = world.physics->stepCount();
      world.Step();
      if (i == 0) {
        world.touches->TouchEnd();
        f.shot = world.fr.manager->projectilesParent->children().back()->GetComponent<woolisaurs::Projectile>();
      }
      f.positions.push_back(f.shot->transform()->position());
      f.steps.push_back(world.physics->stepCount() - before);
    }
    return f;
  }
};

// A kept shot leaves the camera in the same step, along the same line and at the same speed
// as a new copy fired with the same aim. Physics steps 50 times a second and frames come 60
// times, so a frame may run no step: both shots are fired at the same place in that rhythm.
TEST_P(ReusedShot, FliesExactlyAsANewCopy) {
  Open();
  world.RunSeconds(0.5f);
  const engine::Vec3 sky{0.0f, 0.5f, 1.0f};  // nothing there ends a shot early
  world.AimAt(GetParam() == FirstEnd::OnTheFigure ? world.fr.amigurumi->transform()->position() : sky);
  world.Tap();
  ASSERT_EQ(world.fr.manager->projectilesParent->children().size(), 1u);
  const woolisaurs::Projectile* first =
      world.fr.manager->projectilesParent->children()[0]->GetComponent<woolisaurs::Projectile>();
  world.RunSeconds(world.content.manager.reloadTime);
  const std::int64_t freshFrame = world.scene->time().frameCount;
  const Flight fresh = Fire(sky);  // the first shot is not back yet: this is a new copy
  ASSERT_NE(fresh.shot, first);

  switch (GetParam()) {
    case FirstEnd::OnTheFigure:
      world.RunSeconds(woolisaurs::Projectile::kRemoveDelay + 0.2f);
      break;
    case FirstEnd::AtItsTimeout:
      world.RunSeconds(first->timeToDestroy + woolisaurs::Projectile::kRemoveDelay);
      break;
    case FirstEnd::ByClosing:
      world.shell.gameManager->GoBackToMenu();
      world.Step();
      world.fr.manager->OpenGame();
      world.RunSeconds(0.5f);
      break;
  }
  while ((world.scene->time().frameCount - freshFrame) % kRhythm != 0) world.Step();
  const Flight reused = Fire(sky);
  ASSERT_TRUE(reused.shot == first || reused.shot == fresh.shot) << "a kept shot is fired again";

  ASSERT_EQ(reused.steps, fresh.steps) << "both flights must see the same physics steps";
  for (int i = 0; i < kFrames; ++i) {
    SCOPED_TRACE("frame " + std::to_string(i) + " from the touch's");
    EXPECT_FLOAT_EQ(reused.positions[i].x, fresh.positions[i].x);
    EXPECT_FLOAT_EQ(reused.positions[i].y, fresh.positions[i].y);
    EXPECT_FLOAT_EQ(reused.positions[i].z, fresh.positions[i].z);
  }
}

INSTANTIATE_TEST_SUITE_P(FirstEnds, ReusedShot,
                         ::testing::Values(FirstEnd::OnTheFigure, FirstEnd::AtItsTimeout, FirstEnd::ByClosing),
                         [](const auto& param_info) {
                           std::ostringstream name;
                           PrintTo(param_info.param, &name);
                           return name.str();
                         });

}  // namespace
}  // namespace falling_rocks_test
