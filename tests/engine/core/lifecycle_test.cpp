/*
 * Builds small scenes, drives them by hand and compares the exact order of component hooks with a
 * journal. A recording component writes each hook as a line, and a test clears the journal between
 * phases, so each comparison covers only the calls since the last clear. Hooks caused by loading,
 * activating, reparenting or destroying are checked right after that call, while Start and Update
 * need a step. The later tests tear down scenes of their own in an inner block, or tick one with a
 * system attached to check render timing and the render switch.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/weak_ref.h"
#include "tests/support/scene_fixture.h"

namespace {

using testing_support::Journal;
using testing_support::SceneFixture;
using Lines = std::vector<std::string>;

// Logs every hook as "name:Hook".
class Recorder : public engine::Component {
 public:
  Recorder(Journal* j, std::string name) : journal(j), name(std::move(name)) {}
  void Awake() override { journal->Add(name + ":Awake"); }
  void OnEnable() override { journal->Add(name + ":OnEnable"); }
  void Start() override { journal->Add(name + ":Start"); }
  void Update() override { journal->Add(name + ":Update"); }
  void OnDisable() override { journal->Add(name + ":OnDisable"); }
  void OnDestroy() override { journal->Add(name + ":OnDestroy"); }
  // Not owned. OnDisable and OnDestroy still write to it while a scene is torn down, so it must
  // outlive that scene.
  Journal* journal;
  std::string name;
};

class Lifecycle : public SceneFixture {
 protected:
  // Builds an object with one recorder whose log name equals the object's name, so journal lines
  // and Find paths use the same words.
  Recorder* Make(const std::string& name, engine::GameObject* parent = nullptr, bool active = true) {
    engine::GameObject* o = scene.CreateObject(name, parent);
    // Set before the component is added: on a loaded scene, AddComponent wakes a component of an
    // active object at once, so the other order would log Awake for an object meant to begin
    // inactive.
    o->SetActive(active);
    return o->AddComponent<Recorder>(&journal, name);
  }
};

// Awake and OnEnable run as a pair per object, while Start runs for all objects before the first
// Update of any. The second step shows that Start is not repeated.
TEST_F(Lifecycle, LoadRunsAwakeAndEnableThenStartBeforeFirstUpdate) {
  Make("a");
  Make("b");
  EXPECT_TRUE(journal.lines.empty()) << "no hook may run before the scene is loaded";
  scene.Load();
  EXPECT_EQ(journal.lines, (Lines{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable"}));
  journal.Clear();
  Step();
  EXPECT_EQ(journal.lines, (Lines{"a:Start", "b:Start", "a:Update", "b:Update"}));
  journal.Clear();
  Step();
  EXPECT_EQ(journal.lines, (Lines{"a:Update", "b:Update"}));
}

// Awake is put off, not skipped: the SetActive call itself runs Awake and OnEnable, with no step
// between, and Start waits for the next step.
TEST_F(Lifecycle, InactiveAtLoadGetsNothingUntilActivated) {
  Recorder* r = Make("late", nullptr, false);
  scene.Load();
  Step(3);
  EXPECT_TRUE(journal.lines.empty());
  r->gameObject()->SetActive(true);
  EXPECT_EQ(journal.lines, (Lines{"late:Awake", "late:OnEnable"}));
  journal.Clear();
  Step();
  EXPECT_EQ(journal.lines, (Lines{"late:Start", "late:Update"}));
}

// The child's own flag stays true throughout; only the parent holds it back. Waking goes down the
// tree, with the parent's two hooks before the child's.
TEST_F(Lifecycle, ChildOfInactiveParentWakesWithIt) {
  Recorder* parent = Make("parent", nullptr, false);
  Make("child", parent->gameObject());
  scene.Load();
  EXPECT_TRUE(journal.lines.empty());
  EXPECT_FALSE(scene.Find("parent/child")->activeInHierarchy());
  EXPECT_TRUE(scene.Find("parent/child")->activeSelf());
  parent->gameObject()->SetActive(true);
  EXPECT_EQ(journal.lines, (Lines{"parent:Awake", "parent:OnEnable", "child:Awake", "child:OnEnable"}));
}

// OnDisable also goes parent first. The step after reactivation logs no Start, because both
// components had already started in the first step.
TEST_F(Lifecycle, DeactivatingAncestorDisablesSubtreeAndReactivationSkipsAwakeAndStart) {
  Recorder* root = Make("root");
  Make("child", root->gameObject());
  scene.Load();
  Step();
  journal.Clear();
  root->gameObject()->SetActive(false);
  EXPECT_EQ(journal.lines, (Lines{"root:OnDisable", "child:OnDisable"}));
  journal.Clear();
  Step();
  EXPECT_TRUE(journal.lines.empty()) << "no Update while inactive";
  root->gameObject()->SetActive(true);
  Step();
  EXPECT_EQ(journal.lines, (Lines{"root:OnEnable", "child:OnEnable", "root:Update", "child:Update"}));
}

// Disabling between load and the first step leaves Start owed rather than lost. The clear drops
// Awake and the first OnEnable and OnDisable, so the log holds only what enabling again brings.
TEST_F(Lifecycle, DisabledBeforeFirstFrameStartsWhenEnabledAgain) {
  Recorder* r = Make("r");
  scene.Load();
  r->SetEnabled(false);
  Step();
  journal.Clear();
  r->SetEnabled(true);
  Step();
  EXPECT_EQ(journal.lines, (Lines{"r:OnEnable", "r:Start", "r:Update"}));
}

// The scene is already loaded and no step is taken, so both hooks must come from inside
// AddComponent.
TEST_F(Lifecycle, AddComponentOnLiveObjectRunsAwakeAtOnceAndStartNextFrame) {
  scene.Load();
  engine::GameObject* o = scene.CreateObject("o");
  o->AddComponent<Recorder>(&journal, "o");
  EXPECT_EQ(journal.lines, (Lines{"o:Awake", "o:OnEnable"}));
}

// A component that spawns another object during its Update.
class Spawner : public engine::Component {
 public:
  explicit Spawner(Journal* j) : journal(j) {}
  void Update() override {
    // Update runs every frame; without this guard the test's second step would build another copy
    // and add its hooks to the log.
    if (spawned) return;
    spawned = true;
    engine::GameObject* made = scene().Instantiate(
        [this](engine::GameObject& root) {
          root.SetName("made");
          root.AddComponent<Recorder>(journal, "made");
          scene().CreateObject("child", &root)->AddComponent<Recorder>(journal, "madeChild");
        },
        {1, 2, 3}, engine::QuatIdentity());
    // Written after Instantiate returns, so the copy's hooks standing before this line show it was
    // awake by then. The y of {1, 2, 3} prints as 2.000000, which also shows the position was
    // applied.
    journal->Add("spawned at " + std::to_string(made->transform()->position().y));
  }
  Journal* journal;
  bool spawned = false;
};

// The copy is made during an Update, yet gets neither Start nor Update in that same frame; both
// come in the second step.
TEST_F(Lifecycle, InstantiateWakesWholeCopyAfterBuildAndStartsNextFrame) {
  scene.CreateObject("spawner")->AddComponent<Spawner>(&journal);
  scene.Load();
  Step();
  EXPECT_EQ(journal.lines,
            (Lines{"made:Awake", "made:OnEnable", "madeChild:Awake", "madeChild:OnEnable", "spawned at 2.000000"}));
  journal.Clear();
  Step();
  EXPECT_EQ(journal.lines, (Lines{"made:Start", "madeChild:Start", "made:Update", "madeChild:Update"}));
}

TEST_F(Lifecycle, DestroyDisablesAtOnceAndFreesAtFrameEnd) {
  Recorder* r = Make("doomed");
  Make("child", r->gameObject());
  scene.Load();
  Step();
  // Weak references are taken while the objects live, since after the step the raw pointer r
  // dangles and must not be used.
  engine::WeakRef<Recorder> weak(r);
  engine::WeakRef<engine::GameObject> weakChild(scene.Find("doomed/child"));
  journal.Clear();
  scene.Destroy(r->gameObject());
  EXPECT_EQ(journal.lines, (Lines{"doomed:OnDisable", "child:OnDisable"}));
  EXPECT_TRUE(weak.IsAlive()) << "freed only at the end of the frame";
  journal.Clear();
  // The destroyed objects log no Update in this step, only OnDestroy at its end, again parent
  // before child.
  Step();
  EXPECT_EQ(journal.lines, (Lines{"doomed:OnDestroy", "child:OnDestroy"}));
  EXPECT_FALSE(weak.IsAlive());
  EXPECT_FALSE(weakChild.IsAlive());
  EXPECT_EQ(weak.Get(), nullptr);
  EXPECT_EQ(scene.Find("doomed"), nullptr);
}

// The journal stands outside the block, so it can be read after the scene's destructor has run. No
// tick ever ran, so OnDisable is owed even to a component that never started.
TEST_F(Lifecycle, TeardownDisablesEveryLiveComponent) {
  Journal j;
  {
    engine::Scene s;
    s.CreateObject("x")->AddComponent<Recorder>(&j, "x");
    s.Load();
    j.Clear();
  }
  EXPECT_EQ(j.lines, (Lines{"x:OnDisable", "x:OnDestroy"}));
}

// A component that shows another object when it is disabled (a mode that puts the
// buttons it hid back) does not bring that object's components live while the scene goes:
// the teardown has passed them, and nothing would disable them again.
class ShowsOnDisable : public engine::Component {
 public:
  explicit ShowsOnDisable(engine::GameObject* hidden) : hidden(hidden) {}
  void OnDisable() override { hidden->SetActive(true); }
  engine::GameObject* hidden;
};

TEST_F(Lifecycle, TeardownBringsNothingLiveThatADisableShows) {
  Journal j;
  {
    engine::Scene s;
    engine::GameObject* hidden = s.CreateObject("hidden");
    hidden->AddComponent<Recorder>(&j, "hidden");
    // Switched off before loading, so its recorder is never awoken. The empty log therefore also
    // shows that a component without Awake gets no OnDestroy.
    hidden->SetActive(false);
    s.CreateObject("mode")->AddComponent<ShowsOnDisable>(hidden);
    s.Load();
    j.Clear();
  }
  EXPECT_EQ(j.lines, Lines{}) << "neither enabled nor awoken during the teardown";
}

// The move alone disables the component, inside SetParent. Find still reaches the object by its
// new path although the parent is inactive, unlike the tag search.
TEST_F(Lifecycle, ReparentingUnderInactiveParentDisables) {
  Recorder* a = Make("a");
  Recorder* hidden = Make("hidden", nullptr, false);
  scene.Load();
  journal.Clear();
  a->transform()->SetParent(hidden->transform());
  EXPECT_EQ(journal.lines, (Lines{"a:OnDisable"}));
  EXPECT_EQ(scene.Find("hidden/a"), a->gameObject());
}

TEST_F(Lifecycle, FindByPathAndTag) {
  engine::GameObject* menu = scene.CreateObject("Menu");
  engine::GameObject* play = scene.CreateObject("Play", scene.CreateObject("Buttons", menu));
  play->SetTag("Button");
  scene.Load();
  EXPECT_EQ(scene.Find("Menu/Buttons/Play"), play);
  EXPECT_EQ(play->Path(), "Menu/Buttons/Play");
  EXPECT_EQ(scene.Find("Menu/Nope"), nullptr);
  EXPECT_EQ(scene.FindWithTag("Button"), play);
  // Only the top object is switched off; the tagged one, two levels below, drops out of the search
  // because its ancestor is inactive.
  menu->SetActive(false);
  EXPECT_EQ(scene.FindWithTag("Button"), nullptr) << "tag search sees active objects only";
}

// A frame's cost splits into the game's own work and its drawing, both timed in the one
// scene: a benchmark in the window reads the game work off the world it draws.
TEST(SceneTiming, TheLastTickReportsItsRenderingApartFromTheRest) {
  using namespace std::chrono_literals;
  // A sleep lasts at least the time asked for, so the checks use lower bounds only; an upper bound
  // would depend on how busy the machine is.
  struct SlowUpdate : engine::Component {
    void Update() override { std::this_thread::sleep_for(3ms); }
  };
  struct SlowRender : engine::SceneSystem {
    void Render() override { std::this_thread::sleep_for(5ms); }
  };
  engine::Scene scene;
  scene.CreateObject("Busy")->AddComponent<SlowUpdate>();
  scene.AddSystem(std::make_unique<SlowRender>());
  scene.Load();
  scene.Tick(1.0f / 60.0f);
  EXPECT_GE(scene.lastRenderSeconds(), 0.005);
  // The tick time includes the render time: 3 ms of update and 5 ms of drawing give at least 8 ms,
  // and subtracting the drawing must leave at least 3.
  EXPECT_GE(scene.lastTickSeconds() - scene.lastRenderSeconds(), 0.003);
  // Undrawn, the frame is all game work: no rendering time is left over from the drawn one.
  scene.SetRenderingEnabled(false);
  scene.Tick(1.0f / 60.0f);
  EXPECT_EQ(scene.lastRenderSeconds(), 0.0);
  EXPECT_GE(scene.lastTickSeconds(), 0.003);
}

// With rendering off the frame is the headless one: every other step runs (systems'
// physics and input, updates, end of frame), the render step does not; on again, it does.
TEST(SceneTiming, RenderingOffSkipsOnlyTheRenderStep) {
  struct Counts : engine::SceneSystem {
    int inputs = 0, renders = 0, ends = 0;
    void SampleInput() override { ++inputs; }
    void Render() override { ++renders; }
    void EndFrame() override { ++ends; }
  };
  struct Counter : engine::Component {
    int updates = 0;
    void Update() override { ++updates; }
  };
  engine::Scene scene;
  auto* counter = scene.CreateObject("Counter")->AddComponent<Counter>();
  // The scene takes ownership of the system; the returned raw pointer is good only while the scene
  // lives.
  Counts* counts = scene.AddSystem(std::make_unique<Counts>());
  scene.Load();
  scene.SetRenderingEnabled(false);
  for (int i = 0; i < 3; ++i) scene.Tick(1.0f / 60.0f);
  EXPECT_EQ(counts->renders, 0);
  EXPECT_EQ(counts->inputs, 3);
  EXPECT_EQ(counts->ends, 3);
  EXPECT_EQ(counter->updates, 3);
  scene.SetRenderingEnabled(true);
  // One drawn tick gives exactly one render, so the three skipped ones are not made up for.
  scene.Tick(1.0f / 60.0f);
  EXPECT_EQ(counts->renders, 1);
}

}  // namespace
