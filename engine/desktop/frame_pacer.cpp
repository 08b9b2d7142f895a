// FramePacer: rests between frames where the swap does not wait (details in the header).

#include "engine/desktop/frame_pacer.h"

#include <algorithm>

namespace engine {

namespace {
double PeriodOf(double hz) { return 1.0 / (hz > 0.0 ? hz : FramePacer::kFallbackHz); }
}  // namespace

FramePacer::FramePacer(bool vsyncGranted, double refreshHz)
    : vsyncGranted_(vsyncGranted), vsyncHonoured_(vsyncGranted), displayPeriod_(PeriodOf(refreshHz)) {}

void FramePacer::SetRefreshHz(double refreshHz) { displayPeriod_ = PeriodOf(refreshHz); }

double FramePacer::SleepAfterFrame(double frameStart, double now) {
  if (vsyncGranted_) {
    // The rest is left out of the frame's time, so a paced frame still looks short and the
    // judgement does not swing back and forth.
    judgedSum_ += std::max(0.0, now - frameStart);
    if (++judgedFrames_ == kJudgedFrames) {
      vsyncHonoured_ = judgedSum_ / kJudgedFrames >= kHonouredShare * displayPeriod_;
      judgedSum_ = 0.0;
      judgedFrames_ = 0;
    }
  }
  if (vsyncHonoured_) {
    scheduled_ = false;
    return 0.0;
  }
  const double period = 1.0 / kFallbackHz;
  // Due times step by whole periods from the first paced frame, so an oversleep here or
  // there does not slow the rate; a frame more than a period late begins a new schedule.
  nextStart_ = (scheduled_ ? nextStart_ : frameStart) + period;
  if (nextStart_ < now - period) nextStart_ = now;
  scheduled_ = true;
  return std::max(0.0, nextStart_ - now);
}

}  // namespace engine
