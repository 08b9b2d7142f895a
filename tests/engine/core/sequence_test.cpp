/*
 * Runs coroutine bodies on a component and checks in which frame each wait resumes, what ends a
 * sequence early and when its clean-up runs. A body's first step runs inside the start call; after
 * that, stepping the scene resumes it, with second-based waits counted in scaled game time. The
 * expected frame numbers rest on a step of a sixtieth of a second, so 0.5 seconds is 30 frames.
 * Stopping, deactivating, disabling or destroying ends a sequence in that very call, unless the
 * sequence does it to itself, in which case its current step finishes first. Named delayed calls
 * follow the same clock and are cancelled by deactivation too.
 */
#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/sequence.h"
#include "tests/support/case_name.h"
#include "tests/support/scene_fixture.h"

namespace {

using testing_support::Journal;
using testing_support::SceneFixture;
using Lines = std::vector<std::string>;

// Runs whatever sequence body a test hands it. A coroutine lambda's frame refers to its
// closure, so the closures are kept here, at stable addresses, for the runner's life.
class Runner : public engine::Component {
 public:
  // The stored copy is called, not the parameter, which dies when Run returns. A body may call Run
  // again during its first step, which happens before this call returns; adding to a list leaves
  // the closure already running in place.
  engine::SequenceHandle Run(std::function<engine::Sequence(Runner&)> body) {
    bodies.push_back(std::move(body));
    return StartSequence(bodies.back()(*this));
  }
  // Entries are never removed, so a closure outlasts its sequence. A vector could move the small
  // closures that std::function holds inline when it grows.
  std::list<std::function<engine::Sequence(Runner&)>> bodies;
  Journal journal;
  int counter = 0;
};

class Sequences : public SceneFixture {
 protected:
  // Owned by the scene. After a test destroys the object, neither this pointer nor lines(), which
  // reads through it, may be used.
  Runner* runner = nullptr;
  void SetUp() override {
    runner = scene.CreateObject("runner")->AddComponent<Runner>();
    scene.Load();
  }
  Lines& lines() { return runner->journal.lines; }
  std::string Frame() const { return std::to_string(scene.time().frameCount); }
};

// The code before the first co_await has run by the time Run returns; what follows it needs a
// step.
TEST_F(Sequences, FirstStepRunsInsideStartCall) {
  runner->Run([](Runner& r) -> engine::Sequence {
    r.journal.Add("step1");
    co_await engine::NextFrame{};
    r.journal.Add("step2");
  });
  EXPECT_EQ(lines(), (Lines{"step1"}));
  Step();
  EXPECT_EQ(lines(), (Lines{"step1", "step2"}));
}

// Each await kind: in which frame, counted from the frame the wait began, it resumes.
struct WaitCase {
  const char* name;
  // Gets the scene as well as the runner, because the frame number it logs is read from the
  // scene's clock.
  std::function<engine::Sequence(Runner&, const engine::Scene&)> body;
  Lines expected;  // frames at which "resumed" was logged
};
// GoogleTest finds this function by its name and prints the case through it, instead of dumping
// the struct's bytes.
void PrintTo(const WaitCase& c, std::ostream* out) { *out << c.name; }

class WaitKinds : public Sequences, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitKinds, ResumeAtTheRightFrame) {
  const auto& param = GetParam();
  Step();  // frame 1: start waits from inside a frame
  // This lambda is no coroutine itself; it only calls the case's body. The coroutine's closure
  // lives in the test parameter, which stays in place for the whole test.
  runner->Run([&](Runner& r) { return param.body(r, scene); });
  // Runs up to frame 41, past the latest expected resume at 31, so an extra resume would show too.
  Step(40);
  EXPECT_EQ(lines(), param.expected);
}

INSTANTIATE_TEST_SUITE_P(Core, WaitKinds,
                         ::testing::Values(WaitCase{"ZeroSecondsIsNextFrame",
                                                    [](Runner& r, const engine::Scene& s) -> engine::Sequence {
                                                      // Even a wait of no time gives up the current frame:
                                                      // begun in frame 1, it resumes in frame 2.
                                                      co_await engine::WaitSeconds{0.0f};
                                                      r.journal.Add(std::to_string(s.time().frameCount));
                                                    },
                                                    {"2"}},
                                           WaitCase{"HalfSecondIsThirtyFrames",
                                                    [](Runner& r, const engine::Scene& s) -> engine::Sequence {
                                                      // Half a second is 30 frames, and the wait began in
                                                      // frame 1, hence 31.
                                                      co_await engine::WaitSeconds{0.5f};
                                                      r.journal.Add(std::to_string(s.time().frameCount));
                                                    },
                                                    {"31"}},
                                           WaitCase{"NextFrameLoop",
                                                    [](Runner& r, const engine::Scene& s) -> engine::Sequence {
                                                      for (int i = 0; i < 3; ++i) {
                                                        co_await engine::NextFrame{};
                                                        r.journal.Add(std::to_string(s.time().frameCount));
                                                      }
                                                    },
                                                    {"2", "3", "4"}},
                                           WaitCase{"EndOfFrameStartedOutsideFrameIsNextTick",
                                                    [](Runner& r, const engine::Scene& s) -> engine::Sequence {
                                                      // Frame 1 is already over when this wait begins, so
                                                      // it resumes at the end of frame 2. The second wait
                                                      // begins during that end of frame and must not
                                                      // resume in it again, hence 3.
                                                      co_await engine::EndOfFrame{};
                                                      r.journal.Add(std::to_string(s.time().frameCount));
                                                      co_await engine::EndOfFrame{};
                                                      r.journal.Add(std::to_string(s.time().frameCount));
                                                    },
                                                    {"2", "3"}},
                                           WaitCase{"SecondsAreGameTimeAccumulated",
                                                    [](Runner& r, const engine::Scene& s) -> engine::Sequence {
                                                      for (int i = 0; i < 3; ++i) {
                                                        // Each wait is counted from the frame in which the
                                                        // one before it resumed: 1 + 6 = 7, then 13, then
                                                        // 19.
                                                        co_await engine::WaitSeconds{0.1f};  // 6 frames each
                                                        r.journal.Add(std::to_string(s.time().frameCount));
                                                      }
                                                    },
                                                    {"7", "13", "19"}}),
                         testing_support::CaseName());

// Logs "Update f" and ends-of-frame "EOF f" to show where in the frame a wait resumes.
class FrameProbe : public engine::Component {
 public:
  explicit FrameProbe(Journal* j) : journal(j) {}
  void Update() override {
    journal->Add("Update " + std::to_string(time().frameCount));
    // Starts the probe exactly once, from inside an Update, so its first wait begins before that
    // frame has ended.
    if (time().frameCount == 2) StartSequence(Probe());
  }
  // As a member coroutine its frame refers to the component and not to a closure, so nothing has
  // to be stored as Runner does.
  engine::Sequence Probe() {
    co_await engine::EndOfFrame{};
    journal->Add("EOF " + std::to_string(time().frameCount));
    co_await engine::NextFrame{};
    journal->Add("Next " + std::to_string(time().frameCount));
  }
  Journal* journal;
};

// EOF 2 follows Update 2 in the same frame. Next 3 after Update 3 shows that a NextFrame wait
// resumes once the updates of that frame have run.
TEST(SequenceFrameOrder, EndOfFrameStartedInUpdateResumesSameFrameAfterUpdate) {
  engine::Scene scene;
  Journal j;
  scene.CreateObject("probe")->AddComponent<FrameProbe>(&j);
  scene.Load();
  for (int i = 0; i < 3; ++i) scene.Tick(testing_support::kFrame);
  EXPECT_EQ(j.lines, (Lines{"Update 1", "Update 2", "EOF 2", "Update 3", "Next 3"}));
}

TEST_F(Sequences, TimeScaleZeroFreezesSecondsButNotFrames) {
  int frames = 0;
  bool waited = false;
  runner->Run([&](Runner&) -> engine::Sequence {
    co_await engine::WaitSeconds{0.1f};
    waited = true;
  });
  runner->Run([&](Runner&) -> engine::Sequence {
    while (true) {
      co_await engine::NextFrame{};
      ++frames;
    }
  });
  scene.time().timeScale = 0.0f;
  // At normal speed 60 frames would be a full second, ten times the wait. With the scale at zero
  // no game time passes, though frame-based waits go on.
  Step(60);
  EXPECT_FALSE(waited);
  EXPECT_EQ(frames, 60);
  EXPECT_DOUBLE_EQ(scene.time().time, 0.0);
  scene.time().timeScale = 1.0f;
  // Six frames are the whole 0.1 seconds, so the frozen frames neither counted towards the wait
  // nor lengthened it.
  Step(6);
  EXPECT_TRUE(waited);
}

// Both first steps count at once, giving 2. After a is stopped, three frames of b alone bring 5,
// and stopping everything holds it there.
TEST_F(Sequences, StopByHandleAndStopAll) {
  auto looping = [](Runner& r) -> engine::Sequence {
    while (true) {
      ++r.counter;
      co_await engine::NextFrame{};
    }
  };
  engine::SequenceHandle a = runner->Run(looping);
  engine::SequenceHandle b = runner->Run(looping);
  EXPECT_EQ(runner->counter, 2);
  EXPECT_TRUE(runner->IsSequenceRunning(a));
  runner->StopSequence(a);
  EXPECT_FALSE(runner->IsSequenceRunning(a));
  Step(3);
  EXPECT_EQ(runner->counter, 5) << "only b goes on";
  runner->StopAllSequences();
  EXPECT_FALSE(runner->IsSequenceRunning(b));
  Step(3);
  EXPECT_EQ(runner->counter, 5);
  runner->StopSequence(a);  // stale handles are harmless
  runner->StopSequence({});
  EXPECT_EQ(scene.scheduler().SequenceCount(), 0u);
}

// ForEachOwner names the owner of every live sequence and pending call, and no stopped one.
TEST_F(Sequences, OwnersOfLiveSequencesAndCallsAreListed) {
  // Counts callbacks, one for each live sequence or pending call, so a component that owns one of
  // each is reported twice.
  auto owners = [&] {
    int n = 0;
    scene.scheduler().ForEachOwner([&](const engine::Component* owner) {
      EXPECT_EQ(owner, runner);
      ++n;
    });
    return n;
  };
  engine::SequenceHandle waiting = runner->Run([](Runner&) -> engine::Sequence { co_await engine::WaitSeconds{5.0f}; });
  runner->Invoke("later", 5.0f, [] {});
  EXPECT_EQ(owners(), 2);
  runner->StopSequence(waiting);
  EXPECT_EQ(owners(), 1);
  // Deactivation cancels the pending call as well, which leaves no owner to report.
  runner->gameObject()->SetActive(false);
  EXPECT_EQ(owners(), 0);
}

TEST_F(Sequences, DeactivationEndsSequencesAndReactivationDoesNotResume) {
  runner->Run([](Runner& r) -> engine::Sequence {
    while (true) {
      // A zero wait resumes once per frame, so two steps give a count of 2.
      co_await engine::WaitSeconds{0.0f};
      ++r.counter;
    }
  });
  Step(2);
  EXPECT_EQ(runner->counter, 2);
  // Off and on again with no step between: the sequence must end inside the first call, or it
  // would still be there to go on.
  runner->gameObject()->SetActive(false);
  runner->gameObject()->SetActive(true);
  Step(5);
  EXPECT_EQ(runner->counter, 2);
  // The temporary closure captures nothing, so the coroutine has no use for it after it is gone.
  // The handle is not the empty one, even though the body ends in its first step.
  EXPECT_FALSE(runner->StartSequence([]() -> engine::Sequence { co_return; }()) == engine::SequenceHandle{})
      << "an active component can start again";
}

TEST_F(Sequences, StartOnInactiveComponentRunsNothing) {
  runner->gameObject()->SetActive(false);
  bool ran = false;
  auto h = runner->StartSequence([&]() -> engine::Sequence {
    ran = true;
    co_return;
  }());
  // Calling the lambda only creates the coroutine; its body waits for the scheduler to start it.
  // On an inactive component that never happens, and the returned handle is empty.
  EXPECT_FALSE(ran);
  EXPECT_FALSE(h);
}

// The rock pattern: a sequence that deactivates its own object from inside its step, and
// one that stops itself. ASan proves the frame is not touched after it is freed.
TEST_F(Sequences, SelfDeactivationAndSelfStopEndCleanly) {
  // Filled in only when Run returns, after the first step. The body therefore waits one frame
  // before it stops itself; in its first step it would still see an empty handle.
  engine::SequenceHandle self;
  self = runner->Run([&](Runner& r) -> engine::Sequence {
    co_await engine::NextFrame{};
    r.StopSequence(self);
    r.journal.Add("after self-stop");  // the step runs on to its next await
    co_await engine::NextFrame{};
    r.journal.Add("never");
  });
  runner->Run([](Runner& r) -> engine::Sequence {
    co_await engine::WaitSeconds{0.05f};
    // Ends this sequence while its own step is on the stack; the line after it still runs, and the
    // next wait never resumes.
    r.gameObject()->SetActive(false);
    r.journal.Add("after self-deactivation");
    co_await engine::NextFrame{};
    r.journal.Add("never either");
  });
  Step(10);
  EXPECT_EQ(lines(), (Lines{"after self-stop", "after self-deactivation"}));
  EXPECT_EQ(scene.scheduler().SequenceCount(), 0u);
}

TEST_F(Sequences, SequenceDestroyingItsObjectIsFreedBeforeTheObject) {
  // Lives in the coroutine's frame, so its destructor tells when that frame is freed.
  struct Guard {
    Journal* j;
    ~Guard() { j->Add("frame freed"); }
  };
  // Kept outside the runner, whose own journal goes away with the object being destroyed.
  Journal outer;
  runner->Run([&](Runner& r) -> engine::Sequence {
    Guard g{&outer};
    co_await engine::NextFrame{};
    r.scene().Destroy(r.gameObject());
    co_await engine::NextFrame{};
  });
  Step(3);
  EXPECT_EQ(outer.lines, (Lines{"frame freed"}));
  EXPECT_EQ(scene.Find("runner"), nullptr);
}

// The inner first step runs nested inside the outer step, so it logs before outer2. The inner
// sequence then goes on by itself after the outer one has finished.
TEST_F(Sequences, SequenceStartedFromSequenceRunsItsFirstStepAtOnce) {
  runner->Run([](Runner& r) -> engine::Sequence {
    r.journal.Add("outer");
    r.Run([](Runner& inner) -> engine::Sequence {
      inner.journal.Add("inner");
      co_await engine::NextFrame{};
      inner.journal.Add("inner2");
    });
    r.journal.Add("outer2");
    co_return;
  });
  Step();
  EXPECT_EQ(lines(), (Lines{"outer", "inner", "outer2", "inner2"}));
}

// --- clean-up of a sequence cut short (Finally) ---

// How a pressed-button sequence is left: its clean-up must run exactly once, in the call
// that cuts it short (the moment the pressed look must go), or at the end of its body.
struct CutCase {
  const char* name;
  std::function<void(Runner&, engine::SequenceHandle)> cut;  // null: let it run to its end
  // Zero cuts the sequence right after the start call, when only its first step has run.
  int framesBefore;  // frames stepped before the cut
};
void PrintTo(const CutCase& c, std::ostream* out) { *out << c.name; }

class CutShort : public Sequences, public ::testing::WithParamInterface<CutCase> {};

TEST_P(CutShort, CleanUpRunsOnceWhereverTheSequenceEnds) {
  const CutCase& c = GetParam();
  bool pressed = false;
  int cleanUps = 0;
  Lines ends;  // outside the runner, which one case destroys
  engine::SequenceHandle press;
  press = runner->Run([&](Runner&) -> engine::Sequence {
    pressed = true;
    // A local of the coroutine's frame: it runs its function when the body ends or when the frame
    // is freed early, so both ways out share one clean-up.
    engine::Finally release([&] {
      pressed = false;
      ++cleanUps;
    });
    // The wait is 18 frames long, so the cuts after 0 or 5 frames fall inside it, and so does the
    // check after 2 frames in the uncut case.
    co_await engine::WaitSeconds{0.3f};
    ends.push_back("released on time");
  });
  Step(c.framesBefore);
  ASSERT_TRUE(pressed);
  if (c.cut) {
    c.cut(*runner, press);
    EXPECT_FALSE(pressed) << "undone in the call that cut it short";
    EXPECT_EQ(cleanUps, 1);
  }
  // Goes well past the end of the wait, to show that a cut sequence neither resumes nor cleans up
  // a second time. In the case that destroys the object, runner dangles from here on.
  Step(30);
  EXPECT_FALSE(pressed);
  EXPECT_EQ(cleanUps, 1);
  EXPECT_EQ(ends, c.cut ? Lines{} : Lines{"released on time"});
}

INSTANTIATE_TEST_SUITE_P(
    Core, CutShort,
    ::testing::Values(CutCase{"RunsAtTheEndOfItsBody", nullptr, 2},
                      CutCase{"StoppedByHandle", [](Runner& r, engine::SequenceHandle h) { r.StopSequence(h); }, 5},
                      CutCase{"StopAll", [](Runner& r, engine::SequenceHandle) { r.StopAllSequences(); }, 5},
                      CutCase{"ObjectDeactivated",
                              [](Runner& r, engine::SequenceHandle) { r.gameObject()->SetActive(false); }, 5},
                      CutCase{"ComponentDisabled", [](Runner& r, engine::SequenceHandle) { r.SetEnabled(false); }, 5},
                      CutCase{"ObjectDestroyed",
                              [](Runner& r, engine::SequenceHandle) { r.scene().Destroy(r.gameObject()); }, 5},
                      CutCase{"CutInItsFirstFrame",
                              [](Runner& r, engine::SequenceHandle) { r.gameObject()->SetActive(false); }, 0}),
    testing_support::CaseName());

TEST_F(Sequences, CleanUpOfASequenceStoppingItselfRunsAtItsNextWait) {
  std::vector<std::string> order;
  engine::SequenceHandle self;
  self = runner->Run([&](Runner& r) -> engine::Sequence {
    engine::Finally cleanUp([&] { order.push_back("clean-up"); });
    co_await engine::NextFrame{};
    // The frame cannot be freed while its own step is running, so the clean-up waits for the next
    // co_await and the rest of the step comes first.
    r.StopSequence(self);
    order.push_back("rest of the step");
    co_await engine::NextFrame{};
    order.push_back("never");
  });
  Step(3);
  EXPECT_EQ(order, (std::vector<std::string>{"rest of the step", "clean-up"}));
}

TEST_F(Sequences, DismissedCleanUpDoesNotRun) {
  int cleanUps = 0;
  runner->Run([&](Runner&) -> engine::Sequence {
    engine::Finally cleanUp([&] { ++cleanUps; });
    co_await engine::NextFrame{};
    cleanUp.Dismiss();
    co_await engine::NextFrame{};
  });
  // Takes the body past Dismiss to its second wait, so the stop that follows frees the frame with
  // the clean-up already called off.
  Step();
  runner->StopAllSequences();
  EXPECT_EQ(cleanUps, 0);
}

// A clean-up may start another sequence while the scheduler is stopping every sequence of
// the component (the records move under it).
TEST_F(Sequences, CleanUpMayStartSequencesWhileAllAreStopped) {
  // A separate runner takes the new sequences, because those of the first are the ones being
  // stopped.
  auto* other = scene.CreateObject("other")->AddComponent<Runner>();
  int restarted = 0;
  for (int i = 0; i < 40; ++i) {
    runner->Run([&](Runner&) -> engine::Sequence {
      engine::Finally cleanUp([&] {
        other->Run([&](Runner&) -> engine::Sequence {
          ++restarted;
          co_await engine::NextFrame{};
        });
      });
      co_await engine::WaitSeconds{1.0f};
    });
  }
  runner->StopAllSequences();
  // Holds without a step, since each new sequence counts in its first step, which runs inside the
  // clean-up that starts it.
  EXPECT_EQ(restarted, 40);
  Step(2);
  EXPECT_EQ(scene.scheduler().SequenceCount(), 0u);
}

// Unlike a stop or a destroy, the scene's destructor frees the sequence without running its
// clean-up. The scene sits in its own block so that the count is read after it is gone.
TEST(SequenceCleanUp, SkippedWhenTheSceneIsTornDown) {
  int cleanUps = 0;
  {
    engine::Scene scene;
    auto* runner = scene.CreateObject("runner")->AddComponent<Runner>();
    scene.Load();
    runner->Run([&](Runner&) -> engine::Sequence {
      engine::Finally cleanUp([&] { ++cleanUps; });
      co_await engine::WaitSeconds{1.0f};
    });
  }
  EXPECT_EQ(cleanUps, 0);
  // The teardown state must be over once the scene's destructor has returned.
  EXPECT_FALSE(engine::SequencesTearingDown());
}

// --- delayed calls by name ---

TEST_F(Sequences, InvokeRunsAfterGameTimeAndCanBeCancelled) {
  int hides = 0;
  int others = 0;
  runner->Invoke("HideMessage", 0.5f, [&] { ++hides; });
  runner->Invoke("Other", 0.5f, [&] { ++others; });
  EXPECT_TRUE(runner->IsInvoking("HideMessage"));
  // Half a second is 30 frames: after 29 the call is still pending, and the next frame runs it.
  Step(29);
  EXPECT_EQ(hides, 0);
  Step(1);
  EXPECT_EQ(hides, 1);
  runner->Invoke("HideMessage", 0.1f, [&] { ++hides; });
  // Cancels by name before the 6 frames of the delay have passed; 20 further steps show that the
  // call is gone, and that the earlier calls do not repeat.
  runner->CancelInvoke("HideMessage");
  EXPECT_FALSE(runner->IsInvoking("HideMessage"));
  Step(20);
  EXPECT_EQ(hides, 1);
  EXPECT_EQ(others, 1);
}

// A zero delay still does not run inside Invoke but in the next frame. The second call would be
// due after 12 frames at normal speed, yet 100 frames at scale zero leave it pending.
TEST_F(Sequences, InvokeZeroRunsNextFrameAndPauseHoldsIt) {
  int calls = 0;
  runner->Invoke("Now", 0.0f, [&] { ++calls; });
  EXPECT_EQ(calls, 0);
  Step();
  EXPECT_EQ(calls, 1);
  scene.time().timeScale = 0.0f;
  runner->Invoke("Later", 0.2f, [&] { ++calls; });
  Step(100);
  EXPECT_EQ(calls, 1);
}

// Switching the object back on does not bring the call back, although its delay had not begun to
// run out.
TEST_F(Sequences, DeactivationCancelsPendingCalls) {
  int calls = 0;
  runner->Invoke("TimeToDestroy", 0.1f, [&] { ++calls; });
  runner->gameObject()->SetActive(false);
  runner->gameObject()->SetActive(true);
  Step(30);
  EXPECT_EQ(calls, 0);
}

TEST_F(Sequences, InvokeFromInsideACallIsKept) {
  int calls = 0;
  // Held in a named std::function so that the lambda can pass itself on. It refers to this
  // variable, which must therefore outlive the pending calls.
  std::function<void()> again = [&] {
    ++calls;
    // Schedules under the same name while that very call is running; finishing the running call
    // must not remove the new one. Five steps leave room for three runs and show that the chain
    // then stops.
    if (calls < 3) runner->Invoke("Again", 0.0f, again);
  };
  runner->Invoke("Again", 0.0f, again);
  Step(5);
  EXPECT_EQ(calls, 3);
}

}  // namespace
