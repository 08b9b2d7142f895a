/*
 * Drives the animation state machine through a scene stepped frame by frame and checks its current
 * state, its pending triggers and its progress through the state. The usual order is to declare
 * states and transitions, load the scene, which enters the default state, then call SetTrigger,
 * Play or a parameter setter and step. A trigger or parameter with an open transition acts inside
 * the call itself; exit times and triggers left pending wait for the next update. Results are read
 * from the animator's own history and from the fixture's journal, which a process-wide observer
 * fills.
 */
#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "tests/support/scene_fixture.h"

namespace {

using engine::Animator;
using engine::AnimatorEventKind;
using Lines = std::vector<std::string>;

// A scene whose process-wide animator observer writes "object:Trigger:name" and
// "object:State:name" into the journal.
class Anim : public testing_support::SceneFixture {
 protected:
  // The observer belongs to the whole process, so the one it replaces is kept for the destructor.
  // SetTrigger("Go") on "dino" adds "dino:Trigger:Go", and the entry it causes adds
  // "dino:State:Run".
  Anim() {
    previous_ = engine::SetAnimatorObserver([this](const Animator& a, AnimatorEventKind kind, std::string_view name) {
      journal.Add(a.gameObject()->name() + (kind == AnimatorEventKind::Trigger ? ":Trigger:" : ":State:") +
                  std::string(name));
    });
  }
  // The lambda holds this fixture's address, so it has to be taken out before the fixture is gone;
  // an animator used later would otherwise write into a dead journal.
  ~Anim() override { engine::SetAnimatorObserver(std::move(previous_)); }

  // Gives an animator with no states at all, in a scene not loaded yet, so that a test can still
  // declare states before the default one is entered.
  Animator* MakeAnimator(const std::string& name = "dino") {
    return scene.CreateObject(name)->AddComponent<Animator>();
  }
  // Idle (1 s, default) --Go--> Run (1 s); any --Jump--> Jump (0.51 s) --end--> Idle.
  Animator* MakeDino(const std::string& name = "dino") {
    Animator* a = MakeAnimator(name);
    a->AddState("Idle", 1.0f);
    a->AddState("Run", 1.0f);
    // 0.51 s is 30.6 frames at 60 a second, so the end falls between two frames and leaves some
    // time over to carry into Idle.
    a->AddState("Jump", 0.51f);
    a->AddTriggerTransition("Idle", "Go", "Run");
    // An empty source name means any state, Jump itself included.
    a->AddTriggerTransition("", "Jump", "Jump");
    a->AddExitTransition("Jump", "Idle");
    return a;
  }

 private:
  engine::AnimatorObserver previous_;
};

// With no states declared nothing can consume a trigger. The history keeps each firing, so Roar
// appears twice, while pending is asked by name alone.
TEST_F(Anim, TriggersAreRecordedInOrderWhetherOrNotAnythingReacts) {
  Animator* a = MakeAnimator();
  scene.Load();
  for (const char* t : {"Roar", "Stomp", "Roar"}) a->SetTrigger(t);
  EXPECT_EQ(a->firedTriggers(), (Lines{"Roar", "Stomp", "Roar"}));
  EXPECT_EQ(journal.lines, (Lines{"dino:Trigger:Roar", "dino:Trigger:Stomp", "dino:Trigger:Roar"}));
  EXPECT_TRUE(a->IsTriggerPending("Roar"));
  a->ClearHistory();
  EXPECT_TRUE(a->firedTriggers().empty());
}

// The step at the end shows that the consumed trigger does not act a second time on the next
// update.
TEST_F(Anim, TriggerTakesItsTransitionAtOnceAndIsConsumed) {
  Animator* a = MakeDino();
  scene.Load();
  EXPECT_EQ(a->currentState(), "Idle");
  a->SetTrigger("Go");
  EXPECT_EQ(a->currentState(), "Run");
  EXPECT_FALSE(a->IsTriggerPending("Go"));
  Step();
  EXPECT_EQ(a->currentState(), "Run");
}

// A trigger is kept when the current state has no transition for it. Play does not look at it
// either, so it is the update that moves Idle on to Run.
TEST_F(Anim, TriggerWithNoWayOutStaysPendingUntilAStateTakesIt) {
  Animator* a = MakeDino();
  scene.Load();
  a->Play("Run");
  a->SetTrigger("Go");  // Run does not react to Go
  EXPECT_EQ(a->currentState(), "Run");
  EXPECT_TRUE(a->IsTriggerPending("Go"));
  a->Play("Idle");
  EXPECT_EQ(a->currentState(), "Idle") << "Play switches without looking at triggers";
  Step();
  EXPECT_EQ(a->currentState(), "Run") << "the next update takes the pending trigger";
  EXPECT_FALSE(a->IsTriggerPending("Go"));
}

// These are the steps of the test above with the trigger lowered before Idle is entered; without
// the reset the first of the three frames would go to Run.
TEST_F(Anim, ResetTriggerLowersAPendingTrigger) {
  Animator* a = MakeDino();
  scene.Load();
  a->Play("Run");
  a->SetTrigger("Go");
  a->ResetTrigger("Go");
  a->Play("Idle");
  Step(3);
  EXPECT_EQ(a->currentState(), "Idle");
  EXPECT_EQ(a->firedTriggers(), (Lines{"Go"})) << "the history keeps what was fired";
}

TEST_F(Anim, AnyStateTransitionFiresFromEveryStateAndCanReenter) {
  Animator* a = MakeDino();
  scene.Load();
  for (const char* from : {"Idle", "Run", "Jump"}) {
    a->Play(from);
    // Ten frames move the time off 0 but stay short of Jump's 0.51 s. From Jump itself it stands
    // at about 0.167 / 0.51 = 0.33, so reading 0 afterwards proves a new entry.
    Step(10);
    a->SetTrigger("Jump");
    EXPECT_EQ(a->currentState(), "Jump") << "from " << from;
    EXPECT_EQ(a->normalizedTime(), 0.0f) << "from " << from << ": entered afresh";
  }
}

TEST_F(Anim, PlaySwitchesAtOnceAndRestartsNormalizedTime) {
  Animator* a = MakeDino();
  Lines entered;
  // Set before the load, so that the entry into the default state is heard too.
  a->onStateEntered = [&](std::string_view s) { entered.emplace_back(s); };
  scene.Load();
  Step(30);
  EXPECT_NEAR(a->normalizedTime(), 0.5f, 1e-4f);
  a->Play("Run");
  EXPECT_EQ(a->currentState(), "Run");
  EXPECT_EQ(a->normalizedTime(), 0.0f);
  Step(15);
  a->Play("Run");
  EXPECT_EQ(a->normalizedTime(), 0.0f) << "playing the current state starts it over";
  a->Play("Fly");  // not declared: ignored
  EXPECT_EQ(a->currentState(), "Run");
  // The second Run counts as an entry of its own, and the refused Fly leaves no trace.
  EXPECT_EQ(entered, (Lines{"Idle", "Run", "Run"}));
}

// Names are checked only against declared states. With none declared, loading enters nothing and
// Play takes any name, where the test above ignores Fly.
TEST_F(Anim, ControllerWithoutStatesAcceptsAnyName) {
  Animator* a = MakeAnimator();
  scene.Load();
  EXPECT_EQ(a->currentState(), "");
  a->Play("Wave");
  EXPECT_EQ(a->currentState(), "Wave");
  Step(30);
  EXPECT_NEAR(a->normalizedTime(), 0.5f, 1e-4f) << "an undeclared state lasts one second";
}

TEST_F(Anim, ExitTimeMovesOnAndCarriesTheTimeBeyondIt) {
  Animator* a = MakeDino();
  scene.Load();
  a->SetTrigger("Jump");
  Step(30);  // 0.5 s of a 0.51 s state
  EXPECT_EQ(a->currentState(), "Jump");
  Step();
  EXPECT_EQ(a->currentState(), "Idle");
  // 31 frames are 0.5167 s, 0.0067 s more than Jump lasts. Idle is 1 s long, so its normalized
  // time equals those leftover seconds; a plain restart would read 0.
  EXPECT_NEAR(a->normalizedTime(), 31.0f / 60.0f - 0.51f, 1e-4f);
}

// Content may give a state no length (a start delay of 0): it is over as soon as it is
// entered, and the controller goes on from it on the next update.
TEST_F(Anim, StateOfNoLengthIsOverAtItsEntry) {
  Animator* a = MakeAnimator();
  a->AddState("Idle", 1.0f);
  a->AddState("Flash", 0.0f);
  a->AddTriggerTransition("Idle", "Go", "Flash");
  a->AddExitTransition("Flash", "Idle");
  scene.Load();
  a->Play("Flash");
  // Time divided by a length of 0 has no usable value, so such a state reports 1, already
  // finished.
  EXPECT_EQ(a->normalizedTime(), 1.0f);
  Step();
  EXPECT_EQ(a->currentState(), "Idle");
  EXPECT_TRUE(std::isfinite(a->normalizedTime()));
  // Entered by a trigger, the state is still the current one when the call returns; its exit waits
  // for the update in the next step.
  a->SetTrigger("Go");
  EXPECT_EQ(a->currentState(), "Flash");
  Step();
  EXPECT_EQ(a->currentState(), "Idle");
}

TEST_F(Anim, ChainedExitTimesKeepTheBeat) {
  // 0.255 s is 15.3 frames: restarting each state at 0 would lose 0.7 frame every time.
  Animator* a = MakeAnimator();
  a->AddState("Tick", 0.255f);
  a->AddState("Tock", 0.255f);
  a->AddExitTransition("Tick", "Tock");
  a->AddExitTransition("Tock", "Tick");
  scene.Load();
  RunSeconds(10.0f);
  // The extra 1 is Tick's entry at load. Restarting at 0 would stretch each state to 16 whole
  // frames, and 600 / 16 would give only 37 switches.
  EXPECT_EQ(a->enteredStates().size(), 1u + 39u) << "10 s / 0.255 s = 39.2 switches";
}

TEST_F(Anim, NormalizedTimeRunsOnGameTimeTimesSpeed) {
  struct Case {
    float speed;
    float timeScale;
    float expected;  // after 30 frames of a 1 s state
  };
  // Progress is 0.5 s times speed times time scale, so speed 2 at scale 0.5 ends at 0.5 again.
  // Either factor at 0 stops it.
  for (const Case& c :
       {Case{1, 1, 0.5f}, Case{2, 1, 1.0f}, Case{0.5f, 1, 0.25f}, Case{0, 1, 0}, Case{1, 0, 0}, Case{2, 0.5f, 0.5f}}) {
    Animator* a = MakeAnimator("speed");
    a->AddState("Loop", 1.0f);
    // Only the first round loads the scene; later rounds add their animator to one that is already
    // running.
    if (!scene.isLoaded()) scene.Load();
    a->SetSpeed(c.speed);
    scene.time().timeScale = c.timeScale;
    Step(30);
    EXPECT_NEAR(a->normalizedTime(), c.expected, 1e-4f) << "speed " << c.speed << ", timeScale " << c.timeScale;
    // Puts this round's animator to rest, so that only the next one plays under the next speed and
    // scale.
    a->gameObject()->SetActive(false);
  }
}

// A negative speed turns into 0, which stops the animator, instead of leaving the normal rate in
// place.
TEST_F(Anim, NegativeSpeedIsRefused) {
  Animator* a = MakeAnimator();
  a->SetSpeed(-1.0f);
  EXPECT_EQ(a->speed(), 0.0f);
}

// Two animators write to one journal, so this checks the order across objects as well as within
// each of them.
TEST_F(Anim, ObserverSeesEveryTriggerAndStateInOrder) {
  Animator* a = MakeDino("rex");
  Animator* b = MakeDino("trike");
  scene.Load();
  a->SetTrigger("Go");
  b->Play("Run");
  a->SetTrigger("Jump");
  Step(31);  // Jump ends
  b->gameObject()->SetActive(false);
  b->SetTrigger("Go");
  // A trigger's line comes before the state it causes. The last rex:State:Idle has no trigger
  // before it because Jump ran out, and the hidden trike still reports its trigger.
  EXPECT_EQ(journal.lines,
            (Lines{"rex:State:Idle", "trike:State:Idle", "rex:Trigger:Go", "rex:State:Run", "trike:State:Run",
                   "rex:Trigger:Jump", "rex:State:Jump", "rex:State:Idle", "trike:Trigger:Go"}));
  EXPECT_EQ(a->enteredStates(), (Lines{"Idle", "Run", "Jump", "Idle"}));
}

// Hidden before the load, the animator has entered no state. The trigger reaches history and
// journal but is not left pending, so it cannot fire later when the object is shown.
TEST_F(Anim, TriggerOnInactiveAnimatorIsRecordedButChangesNothing) {
  Animator* a = MakeDino();
  a->gameObject()->SetActive(false);
  scene.Load();
  a->SetTrigger("Jump");
  EXPECT_EQ(a->firedTriggers(), (Lines{"Jump"}));
  EXPECT_EQ(journal.lines, (Lines{"dino:Trigger:Jump"}));
  EXPECT_FALSE(a->IsTriggerPending("Jump"));
  a->gameObject()->SetActive(true);
  Step();
  EXPECT_EQ(a->currentState(), "Idle") << "activation enters the default state; the old trigger is gone";
}

using testing_support::OnEnableCall;

TEST_F(Anim, CallsFromSiblingsWhileTheObjectComesAliveCount) {
  engine::GameObject* o = scene.CreateObject("dino");
  Animator* a = nullptr;
  // The callback is added before the animator and captures the pointer by reference: it is null
  // here but set by the time the scene loads and the callback runs.
  o->AddComponent<OnEnableCall>([&] {
    a->Play("Jump");
    a->SetTrigger("Go");
  });
  a = o->AddComponent<Animator>();
  a->AddState("Idle");
  a->AddState("Run");
  a->AddState("Jump");
  a->AddTriggerTransition("Idle", "Go", "Run");
  a->AddExitTransition("Jump", "Idle");
  scene.Load();
  EXPECT_EQ(a->currentState(), "Jump") << "the Play picks the state entered on enable";
  EXPECT_TRUE(a->IsTriggerPending("Go"));
  RunSeconds(1.1f);
  // Go waits while Jump plays, since only Idle reacts to it. When Jump ends, Idle is entered and
  // at once gives way to Run. Idle is missing from the front because Play replaced the default
  // entry.
  EXPECT_EQ(a->enteredStates(), (Lines{"Jump", "Idle", "Run"}));
}

TEST_F(Anim, DeactivationLowersTriggersAndReactivationStartsAtTheDefault) {
  Animator* a = MakeDino();
  // Replaces Idle, which would be the default as the first state declared.
  a->SetDefaultState("Run");
  scene.Load();
  EXPECT_EQ(a->currentState(), "Run");
  a->SetTrigger("Go");  // pending: Run does not react
  // Idle does react to Go, so the object is hidden before an update can take the trigger. Run
  // after the return is then the default state and not the work of Go.
  a->Play("Idle");
  a->gameObject()->SetActive(false);
  EXPECT_FALSE(a->IsTriggerPending("Go"));
  a->gameObject()->SetActive(true);
  EXPECT_EQ(a->currentState(), "Run");
  EXPECT_EQ(a->normalizedTime(), 0.0f);
}

// Whichever way it is hidden, a controller that keeps its state resumes it where it was
// and takes the triggers of its time away; one that never went live still starts afresh.
TEST_F(Anim, KeptStateResumesWhereItWasAndTakesTheTriggersFiredMeanwhile) {
  enum class Hide { Object, Parent, Component };
  for (const Hide hide : {Hide::Object, Hide::Parent, Hide::Component}) {
    // Each way of hiding gets a new scene, because the first half needs an animator that was never
    // live. The fixture's Step drives its own scene, so this one is ticked by hand.
    engine::Scene s;
    engine::GameObject* parent = s.CreateObject("target");
    engine::GameObject* o = s.CreateObject("dino", parent);
    Animator* a = o->AddComponent<Animator>();
    a->AddState("Idle", 1.0f);
    a->AddState("Run", 1.0f);
    a->AddState("Jump", 0.5f);
    a->AddTriggerTransition("Idle", "Go", "Run");
    a->AddTriggerTransition("Run", "Jump", "Jump");
    a->SetKeepStateOnDisable(true);
    auto setShown = [&](bool shown) {
      if (hide == Hide::Object) o->SetActive(shown);
      if (hide == Hide::Parent) parent->SetActive(shown);
      if (hide == Hide::Component) a->SetEnabled(shown);
    };
    // Hidden before the load, so there is no state to keep yet.
    setShown(false);
    s.Load();
    a->SetTrigger("Go");  // never live: nothing to resume, dropped
    setShown(true);
    EXPECT_EQ(a->currentState(), "Idle");
    EXPECT_TRUE(a->enteredOnEnable());
    EXPECT_FALSE(a->IsTriggerPending("Go"));

    a->SetTrigger("Go");
    for (int i = 0; i < 30; ++i) s.Tick(testing_support::kFrame);
    setShown(false);
    a->SetTrigger("Jump");
    // If time passed while hidden, these 60 frames would take Run from 0.5 to 1.5.
    for (int i = 0; i < 60; ++i) s.Tick(testing_support::kFrame);
    // Read just before showing, so that an equal count afterwards rules out a second entry into
    // Run.
    const std::uint64_t entries = a->stateEntries();
    setShown(true);
    EXPECT_EQ(a->currentState(), "Run");
    EXPECT_NEAR(a->normalizedTime(), 0.5f, 1e-4f) << "no time passed while hidden";
    EXPECT_EQ(a->stateEntries(), entries) << "resumed, not entered";
    EXPECT_FALSE(a->enteredOnEnable());
    EXPECT_TRUE(a->IsTriggerPending("Jump"));
    s.Tick(testing_support::kFrame);
    EXPECT_EQ(a->currentState(), "Jump") << "taken on the first frame back";
  }
}

TEST_F(Anim, ParametersKeepTheirValuesAndDriveConditionTransitions) {
  Animator* a = MakeAnimator();
  a->AddState("Idle");
  a->AddState("Walk");
  a->AddState("Hurt");
  a->AddTransition({.from = "Idle", .to = "Walk", .condition = [](const Animator& x) { return x.GetBool("moving"); }});
  a->AddTransition({.from = "Walk", .to = "Idle", .condition = [](const Animator& x) { return !x.GetBool("moving"); }});
  // Both halves must hold, from any state: 3 hits at health 1.0 change nothing, and lowering
  // health to 0.25 then completes the condition.
  a->AddTransition({.from = "", .to = "Hurt", .condition = [](const Animator& x) {
                      return x.GetInteger("hits") >= 3 && x.GetFloat("health") < 0.5f;
                    }});
  a->SetBool("moving", false);
  a->SetInteger("hits", 0);
  a->SetFloat("health", 1.0f);
  scene.Load();
  a->SetBool("moving", true);
  EXPECT_EQ(a->currentState(), "Walk") << "a parameter change is acted on at once";
  a->SetInteger("hits", 3);
  EXPECT_EQ(a->currentState(), "Walk");
  a->SetFloat("health", 0.25f);
  EXPECT_EQ(a->currentState(), "Hurt");
  EXPECT_TRUE(a->GetBool("moving"));
  EXPECT_EQ(a->GetInteger("hits"), 3);
  EXPECT_EQ(a->GetFloat("health"), 0.25f);
  // Reading a parameter that was never set gives false or 0 and needs no declaration.
  EXPECT_FALSE(a->GetBool("never set"));
  EXPECT_EQ(a->GetFloat("never set"), 0.0f);
}

// Once flip is true both conditions hold for good, so following them until none is open would
// never end. The setter takes one step, to B, and each update takes one more.
TEST_F(Anim, ConditionCycleTakesOneStepPerFrame) {
  Animator* a = MakeAnimator();
  a->AddState("A");
  a->AddState("B");
  auto on = [](const Animator& x) { return x.GetBool("flip"); };
  a->AddTransition({.from = "A", .to = "B", .condition = on});
  a->AddTransition({.from = "B", .to = "A", .condition = on});
  a->SetBool("flip", false);
  scene.Load();
  a->SetBool("flip", true);
  EXPECT_EQ(a->currentState(), "B");
  Step();
  EXPECT_EQ(a->currentState(), "A");
  Step();
  EXPECT_EQ(a->currentState(), "B");
}

TEST_F(Anim, StateListenerMayDriveTheAnimator) {
  Animator* a = MakeDino();
  a->onStateEntered = [a](std::string_view s) {
    // Play calls this listener again, for Run. The test on the name ends that recursion, as an
    // unconditional Play would enter Run over and over.
    if (s == "Jump") a->Play("Run");
  };
  scene.Load();
  a->SetTrigger("Jump");
  EXPECT_EQ(a->currentState(), "Run");
  // Jump stays in the history though it was left within its own entry; a caller of SetTrigger sees
  // only Run.
  EXPECT_EQ(a->enteredStates(), (Lines{"Idle", "Jump", "Run"}));
  EXPECT_EQ(a->normalizedTime(), 0.0f);
}

// The onStateEntered callback is heard first, then the added listeners in the order they were
// added. The number returned on adding is what removes one.
TEST_F(Anim, StateListenersHearEntriesInOrderUntilRemoved) {
  Animator* a = MakeDino();
  Lines heard;
  a->onStateEntered = [&](std::string_view s) { heard.push_back("own:" + std::string(s)); };
  const int first = a->AddStateListener([&](std::string_view s) { heard.push_back("1:" + std::string(s)); });
  a->AddStateListener([&](std::string_view s) { heard.push_back("2:" + std::string(s)); });
  scene.Load();
  a->RemoveStateListener(first);
  a->RemoveStateListener(first);  // twice, or never added: ignored
  a->SetTrigger("Go");
  EXPECT_EQ(heard, (Lines{"own:Idle", "1:Idle", "2:Idle", "own:Run", "2:Run"}));
}

// Listener 1 hears Jump and plays Run, which starts a nested round: 1 and 2 hear Run, and 2
// removes 3 before its turn. Back in the outer round, Jump is out of date, so 2 and 3 are not told
// of it.
TEST_F(Anim, StateListenersAfterOneThatSwitchesHearOnlyTheNewerState) {
  Animator* a = MakeDino();
  Lines heard;
  // Captured by reference, because the number exists only once the third listener has been added
  // below.
  int second = 0;
  a->AddStateListener([&](std::string_view s) {
    heard.push_back("1:" + std::string(s));
    if (s == "Jump") a->Play("Run");
  });
  a->AddStateListener([&](std::string_view s) {
    heard.push_back("2:" + std::string(s));
    if (s == "Run") a->RemoveStateListener(second);
  });
  second = a->AddStateListener([&](std::string_view s) { heard.push_back("3:" + std::string(s)); });
  scene.Load();
  // Drops the Idle entries heard during the load, leaving only what the trigger causes.
  heard.clear();
  a->SetTrigger("Jump");
  EXPECT_EQ(a->currentState(), "Run");
  EXPECT_EQ(heard, (Lines{"1:Jump", "1:Run", "2:Run"}))
      << "nobody hears Jump after Run, and a listener removed mid-entry is not called";
}

}  // namespace
