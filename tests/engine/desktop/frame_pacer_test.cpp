// The desktop loop's rest between frames, fed with made-up clock readings: no window, no
// real time.
#include "engine/desktop/frame_pacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// Frames of `work` seconds (what the swap adds included) for `seconds`, resting as the
// pacer says; returns the times at which frames began.
std::vector<double> Frames(FramePacer& pacer, double work, double seconds, double oversleep = 0.0) {
  std::vector<double> starts;
  for (double t = 0.0; t < seconds;) {
    starts.push_back(t);
    const double presented = t + work;
    const double rest = pacer.SleepAfterFrame(t, presented);
    t = presented + (rest > 0.0 ? rest + oversleep : 0.0);
  }
  return starts;
}

// Frames begun in the last second of a run of `seconds`.
int RateAtTheEnd(const std::vector<double>& starts, double seconds) {
  int n = 0;
  for (double s : starts) n += s >= seconds - 1.0;
  return n;
}

TEST(FramePacer, KeepsTheDisplaysRateOrSixtyWhenTheSwapDoesNotWait) {
  struct Case {
    const char* name;
    bool vsyncGranted;
    double refreshHz;
    double work;  // seconds a frame takes, swap included
    int rate;     // frames a second once settled
    bool pacing;
  };
  const Case cases[] = {
      {"vsync honoured at 60 Hz: the swap waits, no rest", true, 60.0, 1.0 / 60.0, 60, false},
      {"vsync honoured at 144 Hz: the display's own rate", true, 144.0, 1.0 / 144.0, 144, false},
      {"vsync granted but ignored: 118 fps cut to 60", true, 60.0, 1.0 / 118.0, 60, true},
      {"ignored, display rate unknown", true, 0.0, 0.002, 60, true},
      {"ignored on a 144 Hz display: still 60", true, 144.0, 0.002, 60, true},
      {"no vsync granted", false, 60.0, 0.002, 60, true},
      {"a slow game is never held back", false, 60.0, 0.025, 40, true},
  };
  for (const Case& c : cases) {
    FramePacer pacer(c.vsyncGranted, c.refreshHz);
    const std::vector<double> starts = Frames(pacer, c.work, 5.0);
    EXPECT_NEAR(RateAtTheEnd(starts, 5.0), c.rate, 1) << c.name;
    EXPECT_EQ(pacer.pacing(), c.pacing) << c.name;
  }
}

TEST(FramePacer, OversleepingDoesNotSlowTheRate) {
  FramePacer pacer(false, 60.0);
  // Each rest lasts 0.4 ms longer than asked, as a loaded system's timer does.
  EXPECT_NEAR(RateAtTheEnd(Frames(pacer, 0.003, 5.0, 0.0004), 5.0), 60, 1);
}

TEST(FramePacer, ALateFrameStartsANewScheduleInsteadOfABurst) {
  FramePacer pacer(false, 60.0);
  const double period = 1.0 / 60.0;
  EXPECT_NEAR(pacer.SleepAfterFrame(0.0, 0.004), period - 0.004, 1e-9);
  // The next frame stalls for 0.2 s (a window drag): no rest, and the one after rests a
  // whole period again rather than racing to make up the lost frames.
  EXPECT_EQ(pacer.SleepAfterFrame(period, period + 0.2), 0.0);
  const double t = period + 0.2;
  EXPECT_NEAR(pacer.SleepAfterFrame(t, t + 0.004), period - 0.004, 1e-9);
}

TEST(FramePacer, SwapThatStartsWaitingAgainEndsTheRest) {
  FramePacer pacer(true, 60.0);
  Frames(pacer, 0.002, 1.0);
  ASSERT_TRUE(pacer.pacing());
  // Frames now take the display's period by themselves (the swap waits once more); a
  // whole judged window of them is seen within two.
  double t = 10.0;
  for (int i = 0; i < 2 * FramePacer::kJudgedFrames; ++i, t += 1.0 / 60.0) pacer.SleepAfterFrame(t, t + 1.0 / 60.0);
  EXPECT_FALSE(pacer.pacing());
  EXPECT_EQ(pacer.SleepAfterFrame(t, t + 1.0 / 60.0), 0.0);
}

}  // namespace
}  // namespace engine
