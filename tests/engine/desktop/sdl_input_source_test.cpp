// SDL events to touches, frame by frame, as the Input system shows them to the game.
// The events are built by hand: no SDL subsystem is needed.
#include "engine/desktop/sdl_input_source.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/input.h"

namespace engine {
namespace {

// Sends hand-built SDL events through an SdlInputSource into Input and compares the touches of
// each frame, written as short strings. The builders zero an event and fill in the union member
// its type calls for. InputRig::Frame handles a batch of events and then samples once, so one call
// stands for one frame, and changes that don't fit into it appear in later calls. Positions go in
// as window points or fractions from the top and come out as pixels counted from the bottom.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
  } else {
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
  }
  return e;
}

// Coordinates are fractions of the window from its top left: (0.5, 0.25) on 640x360 pixels comes
// out as x = 320 and y = 360 - 90 = 270.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// A nonzero repeat marks a press generated by holding the key down.
SDL_Event Key(SDL_Keycode key, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  e.key.repeat = repeat;
  return e;
}

const char* PhaseName(TouchPhase p) {
  switch (p) {
    case TouchPhase::Began:
      return "Began";
    case TouchPhase::Moved:
      return "Moved";
    case TouchPhase::Stationary:
      return "Stationary";
    case TouchPhase::Ended:
      return "Ended";
    case TouchPhase::Canceled:
      return "Canceled";
  }
  return "?";
}

// An Input fed by an SdlInputSource of a high-density window: 320x180 points, 640x360
// pixels.
struct InputRig {
  InputRig() {
    // The raw pointer is taken before the move empties the unique_ptr; it is valid only as long as
    // the Input that receives the source.
    auto owned = std::make_unique<SdlInputSource>(640, 360, 320, 180);
    source = owned.get();
    input = std::make_unique<Input>(std::move(owned));
  }
  // One frame's input step after `events` were polled; the touches as "finger:Phase@x,y".
  std::string Frame(const std::vector<SDL_Event>& events = {}) {
    for (const SDL_Event& e : events) source->HandleEvent(e);
    // Sampled once, after all the events: a second call would advance to another frame and lose
    // this one's phases.
    input->SampleInput();
    std::string out;
    for (const Touch& t : input->touches()) {
      if (!out.empty()) out += " ";
      out += std::to_string(t.fingerId) + ":" + PhaseName(t.phase);
      // Only these phases print a position, cut to whole pixels; the others are compared by finger
      // and phase alone.
      if (t.phase == TouchPhase::Began || t.phase == TouchPhase::Moved) {
        out +=
            '@' + std::to_string(static_cast<int>(t.position.x)) + ',' + std::to_string(static_cast<int>(t.position.y));
      }
    }
    return out.empty() ? "-" : out;
  }

  SdlInputSource* source = nullptr;
  std::unique_ptr<Input> input;
};

class SdlInputSourceTest : public ::testing::Test {
 protected:
  std::string Frame(const std::vector<SDL_Event>& events = {}) { return rig.Frame(events); }
  // Declared ahead of the two pointers, whose initializers read it; members are initialized in
  // declaration order.
  InputRig rig;
  SdlInputSource* source = rig.source;
  Input* input = rig.input.get();
};

// A press, the motion after it and the release each take a frame of their own, even when polled
// together. A release at a new place first shows as a move there: point (40, 20) gives
// Moved@81,319, and Ended follows a frame later.
TEST_F(SdlInputSourceTest, LeftMouseButtonIsOneFingerWithOneChangePerFrame) {
  struct Case {
    const char* name;
    std::vector<std::vector<SDL_Event>> polls;  // events polled before each frame
    std::vector<std::string> frames;
  };
  // Window point (10, 20) is pixel (21, 319): centres, doubled, counted from the bottom.
  const Case cases[] = {
      {"click inside one frame",
       {{Mouse(SDL_MOUSEBUTTONDOWN, 10, 20), Mouse(SDL_MOUSEBUTTONUP, 10, 20)}},
       {"0:Began@21,319", "0:Ended", "-"}},
      {"drag inside one frame merges into one move",
       {{Mouse(SDL_MOUSEBUTTONDOWN, 10, 20), Mouse(SDL_MOUSEMOTION, 20, 20), Mouse(SDL_MOUSEMOTION, 30, 40),
         Mouse(SDL_MOUSEBUTTONUP, 30, 40)}},
       {"0:Began@21,319", "0:Moved@61,279", "0:Ended", "-"}},
      {"held still, then released elsewhere",
       {{Mouse(SDL_MOUSEBUTTONDOWN, 10, 20)}, {}, {Mouse(SDL_MOUSEBUTTONUP, 40, 20)}},
       {"0:Began@21,319", "0:Stationary", "0:Moved@81,319", "0:Ended", "-"}},
      {"motion without a button, other buttons, touch-made mouse events",
       {{Mouse(SDL_MOUSEMOTION, 5, 5), Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT),
         Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)}},
       {"-"}},
  };
  for (const Case& c : cases) {
    // Each case gets its own rig, so no held button or waiting change carries over.
    InputRig fresh;
    std::vector<std::string> seen;
    for (std::size_t i = 0; i < c.frames.size(); ++i) {
      // There are more expected frames than polls; the extra ones get no events and let the
      // waiting changes come out.
      seen.push_back(fresh.Frame(i < c.polls.size() ? c.polls[i] : std::vector<SDL_Event>{}));
    }
    EXPECT_EQ(seen, c.frames) << c.name;
  }
}

// Id 0 is the mouse's, so fingers count from 1. SDL's id 77 comes back as 3 after being lifted:
// ids are not reused while the test runs.
TEST_F(SdlInputSourceTest, TouchScreenFingersGetTheirOwnIds) {
  EXPECT_EQ(Frame({Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f), Finger(SDL_FINGERDOWN, 78, 0.0f, 1.0f)}),
            "1:Began@320,270 2:Began@0,0");
  EXPECT_EQ(Frame({Finger(SDL_FINGERMOTION, 78, 0.25f, 1.0f), Finger(SDL_FINGERUP, 77, 0.5f, 0.25f)}),
            "1:Ended 2:Moved@160,0");
  EXPECT_EQ(Frame({Finger(SDL_FINGERMOTION, 77, 0.9f, 0.9f)}), "2:Stationary") << "a lifted finger is gone";
  EXPECT_EQ(Frame({Finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f)}), "2:Stationary 3:Began@320,180");
}

TEST_F(SdlInputSourceTest, LosingFocusCancelsHeldTouches) {
  // This frame makes both touches known to Input as held, so the focus loss has something to
  // cancel.
  Frame({Mouse(SDL_MOUSEBUTTONDOWN, 10, 20), Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f)});
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  EXPECT_EQ(Frame({focus}), "0:Canceled 1:Canceled");
  EXPECT_EQ(Frame({Mouse(SDL_MOUSEBUTTONUP, 10, 20)}), "-") << "the release after the cancel is nobody's";
}

// A click held back (the camera turning to it first) reaches Input whole and in order once
// released: the press at the pixel clicked, then the drag and the release.
TEST_F(SdlInputSourceTest, HeldTouchesWaitInOrderUntilReleased) {
  source->HoldTouches(true);
  EXPECT_EQ(Frame({Mouse(SDL_MOUSEBUTTONDOWN, 10, 20)}), "-");
  EXPECT_EQ(Frame({Mouse(SDL_MOUSEMOTION, 20, 20), Mouse(SDL_MOUSEBUTTONUP, 20, 20)}), "-");
  source->HoldTouches(false);
  // The hold does not merge the waiting changes: they still come out one per frame, and the motion
  // to point 20 is at pixel 2 * 20 + 1 = 41.
  EXPECT_EQ(Frame(), "0:Began@21,319");
  EXPECT_EQ(Frame(), "0:Moved@41,319");
  EXPECT_EQ(Frame(), "0:Ended");
}

TEST_F(SdlInputSourceTest, KeyBindingsActOnInputAtTheNextInputStep) {
  source->BindKey(SDLK_p, [](Input& in) { in.SetDeviceOrientation(DeviceOrientation::Portrait); });
  EXPECT_TRUE(source->HandleEvent(Key(SDLK_p)));
  EXPECT_FALSE(source->HandleEvent(Key(SDLK_p, 1))) << "repeats are not presses";
  EXPECT_FALSE(source->HandleEvent(Key(SDLK_q))) << "unbound";
  // Handling the key only notes the press; the bound function runs in the sampling step, so the
  // orientation has not changed yet.
  EXPECT_EQ(input->deviceOrientation(), DeviceOrientation::Unknown);
  Frame();
  EXPECT_EQ(input->deviceOrientation(), DeviceOrientation::Portrait);
}

TEST_F(SdlInputSourceTest, ScreenSizeScalesPointerPositions) {
  // Pixels come first, then points, as in the constructor. At one pixel a point the centre of
  // (100, 100) is (100.5, 720 - 100.5 = 619.5), printed as 100,619.
  source->SetScreenSize(1280, 720, 1280, 720);  // the window grew, one pixel a point
  EXPECT_EQ(Frame({Mouse(SDL_MOUSEBUTTONDOWN, 100, 100)}), "0:Began@100,619");
}

}  // namespace
}  // namespace engine
