/*
 * Queues touch commands in a ScriptedInput and checks which touches the game gets from Input on
 * each frame. A fixture builds a scene with the Input system and a recorder component, and each
 * Step ticks that scene once, so the recorder copies the touch list at the moment game code would
 * read it. Commands may be pushed all at once: Input shows one change per finger per frame and
 * keeps the rest for later frames. The tests therefore push first, then step and compare, frame
 * after frame.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/input/scripted_input.h"

namespace engine {
namespace {

// Writes down, in its Update, the touches the game sees each frame.
struct TouchRecorder : Component {
  // One entry per Update, each a copy of the list, so earlier frames stay readable after Input has
  // moved on. A frame without touches adds an empty entry.
  std::vector<std::vector<Touch>> frames;
  void Update() override { frames.push_back(scene().GetSystem<Input>()->touches()); }
};

struct InputFixture {
  // scene must stay the first member, because the initialiser of recorder already creates an
  // object in it.
  Scene scene;
  ScriptedInput* script = nullptr;
  Input* input = nullptr;
  TouchRecorder* recorder = scene.CreateObject("Recorder")->AddComponent<TouchRecorder>();

  InputFixture() {
    auto source = std::make_unique<ScriptedInput>();
    // Taken before the source moves into Input, which owns it from then on; the tests keep pushing
    // commands through this pointer.
    script = source.get();
    input = scene.AddSystem(std::make_unique<Input>(std::move(source)));
    scene.Load();
  }
  void Step() { scene.Tick(1.0f / 60.0f); }
  // The one touch of the last frame, as the game saw it in Update.
  const Touch& Only() const {
    // Needs at least one Step beforehand, since it looks at the last recorded frame.
    EXPECT_EQ(recorder->frames.back().size(), 1u);
    return recorder->frames.back().front();
  }
};

struct Expected {
  TouchPhase phase;
  Vec2 position;
  Vec2 delta;
};

// Follows one finger through Began, Moved, two Stationary frames, Ended and gone. The time scale
// must make no difference, so the same frames are expected at 1 and at 0.
void CheckTouchLifecycle(float timeScale) {
  InputFixture f;
  f.scene.time().timeScale = timeScale;
  // Pushed all at once: one phase per frame, then a held finger stays Stationary.
  f.script->TouchBegin(100.0f, 200.0f);
  // Queued behind the begin of the same finger, so it shows one frame later, with the delta (130 -
  // 100, 180 - 200) = (30, -20).
  f.script->TouchMove(130.0f, 180.0f);
  const std::string when = "timeScale " + std::to_string(timeScale);
  const Expected frames[] = {
      {TouchPhase::Began, {100, 200}, {0, 0}},
      {TouchPhase::Moved, {130, 180}, {30, -20}},
      {TouchPhase::Stationary, {130, 180}, {0, 0}},
      {TouchPhase::Stationary, {130, 180}, {0, 0}},
  };
  for (const Expected& e : frames) {
    f.Step();
    const Touch& t = f.Only();
    EXPECT_EQ(t.phase, e.phase) << when << " frame " << f.scene.time().frameCount;
    EXPECT_EQ(t.position, e.position) << when << " frame " << f.scene.time().frameCount;
    EXPECT_EQ(t.deltaPosition, e.delta) << when << " frame " << f.scene.time().frameCount;
  }
  f.script->TouchEnd();
  f.Step();
  EXPECT_EQ(f.Only().phase, TouchPhase::Ended) << when;
  // The ended touch still carries the last position it moved to.
  EXPECT_EQ(f.Only().position, Vec2(130, 180)) << when;
  f.Step();
  EXPECT_TRUE(f.recorder->frames.back().empty()) << when << ": gone the frame after it ended";
  EXPECT_EQ(f.input->touchCount(), 0) << when;
}

TEST(Input, TouchShowsOnePhasePerFrame) { CheckTouchLifecycle(1.0f); }

// With a time scale of 0 the scene still samples input and calls Update, so a paused game can
// react to a tap.
TEST(Input, TouchesAreReadWhilePaused) { CheckTouchLifecycle(0.0f); }

TEST(Input, QuickTapStillShowsBeganThenEnded) {
  InputFixture f;
  f.script->TouchBegin(5.0f, 5.0f);
  f.script->TouchEnd();
  // The same finger goes down again before its first tap was shown. The new begin waits for the
  // Ended frame, so the two taps never merge into one.
  f.script->TouchBegin(50.0f, 60.0f);
  const TouchPhase expected[] = {TouchPhase::Began, TouchPhase::Ended, TouchPhase::Began};
  for (TouchPhase phase : expected) {
    f.Step();
    EXPECT_EQ(f.Only().phase, phase) << "frame " << f.scene.time().frameCount;
  }
  EXPECT_EQ(f.Only().position, Vec2(50.0f, 60.0f));
}

TEST(Input, FingersChangeIndependentlyAndKeepTheirOrder) {
  InputFixture f;
  f.script->TouchBegin(10.0f, 10.0f, 0);
  f.script->TouchBegin(20.0f, 20.0f, 1);  // a second finger in the same frame
  f.Step();
  ASSERT_EQ(f.input->touchCount(), 2);
  EXPECT_EQ(f.input->GetTouch(0).fingerId, 0);
  EXPECT_EQ(f.input->GetTouch(1).fingerId, 1);

  f.script->TouchEnd(0);
  f.script->TouchMove(25.0f, 20.0f, 1);
  f.Step();
  EXPECT_EQ(f.input->GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(f.input->GetTouch(1).phase, TouchPhase::Moved);
  // Finger 0 showed Ended in the last frame and now leaves the list. Finger 1 slides to index 0,
  // so an index is no lasting name for a finger; fingerId is.
  f.Step();
  ASSERT_EQ(f.input->touchCount(), 1);
  EXPECT_EQ(f.input->GetTouch(0).fingerId, 1);
  EXPECT_EQ(f.input->GetTouch(0).phase, TouchPhase::Stationary);
}

TEST(Input, CanceledTouchIsGoneTheNextFrame) {
  InputFixture f;
  f.script->TouchBegin(1.0f, 1.0f);
  f.script->TouchCancel();
  // The first step shows Began and the second Canceled: a cancel waits its turn like any other
  // change.
  f.Step();
  f.Step();
  EXPECT_EQ(f.Only().phase, TouchPhase::Canceled);
  f.Step();
  EXPECT_EQ(f.input->touchCount(), 0);
}

TEST(Input, CommandsForFingersThatAreNotDownAreIgnored) {
  InputFixture f;
  f.script->TouchMove(10.0f, 10.0f);
  f.script->TouchEnd();
  f.script->TouchBegin(30.0f, 40.0f);
  f.script->TouchBegin(35.0f, 45.0f);  // already down
  // One step for each of the four commands, enough even if every one took a whole frame. An empty
  // queue then proves that ignored commands are dropped and do not block later ones.
  for (int i = 0; i < 4; ++i) f.Step();
  EXPECT_EQ(f.script->pending(), 0u);
  EXPECT_EQ(f.Only().phase, TouchPhase::Stationary);
  EXPECT_EQ(f.Only().position, Vec2(30.0f, 40.0f));
}

TEST(Input, OrientationIsSettable) {
  InputFixture f;
  EXPECT_EQ(f.input->deviceOrientation(), DeviceOrientation::Unknown);
  f.input->SetDeviceOrientation(DeviceOrientation::LandscapeLeft);
  f.Step();
  EXPECT_EQ(f.input->deviceOrientation(), DeviceOrientation::LandscapeLeft);
}

}  // namespace
}  // namespace engine
