#pragma once
// FramePacer: how long the desktop loop rests after each frame, so the window draws no
// more often than the display can show and a laptop does not run its cores flat out.
//
// Where vsync is honoured the swap itself waits for the display and the pacer rests for
// nothing. Some drivers grant vsync and still return from the swap at once (a virtual
// display, a compositor that ignores it); the pacer tells them apart by the frames' own
// times and then keeps a schedule of kFallbackHz frames a second itself. No SDL here: the
// loop hands it the clock readings, so the rule is tested without a window or a clock.

namespace engine {

class FramePacer {
 public:
  // The rate kept when the swap does not wait (vsync ignored or not granted).
  static constexpr double kFallbackHz = 60.0;
  // Frames whose mean time decides whether the swap waits; half a second at 60 Hz.
  static constexpr int kJudgedFrames = 30;
  // A mean frame under this share of the display's period means the swap did not wait.
  static constexpr double kHonouredShare = 0.75;

  // `vsyncGranted`: the swap interval of 1 was accepted. `refreshHz`: the display mode's
  // rate, 0 when unknown (taken as kFallbackHz).
  FramePacer(bool vsyncGranted, double refreshHz);

  // The window moved to a display of another rate (0: unknown).
  void SetRefreshHz(double refreshHz);

  // The frame that began at `frameStart` was presented (swapped) at `now`, both seconds of
  // one steady clock. Returns the seconds to rest before the next frame begins, 0 for none.
  // A frame that ran late starts a new schedule rather than rushing the next ones.
  double SleepAfterFrame(double frameStart, double now);

  // The pacer keeps the fallback schedule itself (the swap was found not to wait).
  bool pacing() const { return !vsyncHonoured_; }

 private:
  bool vsyncGranted_;
  bool vsyncHonoured_;      // granted and not yet seen to return early; judged anew each window
  double displayPeriod_;    // seconds
  double judgedSum_ = 0.0;  // frame times of the window being judged, seconds
  int judgedFrames_ = 0;
  bool scheduled_ = false;  // nextStart_ holds a schedule
  double nextStart_ = 0.0;  // when the next frame is due to begin, seconds
};

}  // namespace engine
