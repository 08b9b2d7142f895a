#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/platform/ar_tracker.h"

namespace {

// A subscription reaches its listener while held and ends, once, when it goes: destroyed,
// reassigned or ended. Moving it keeps the one listener.
TEST(ArTracker, ListenerHeardWhileItsSubscriptionIsHeld) {
  engine::ArTracker tracker;
  std::vector<std::string> told;
  engine::ArTracker::Subscription kept = tracker.OnTargetFound([&] { told.push_back("kept"); });
  {
    engine::ArTracker::Subscription scoped = tracker.OnTargetFound([&] { told.push_back("scoped"); });
    engine::ArTracker::Subscription paused = tracker.OnServicePaused([&](bool p) { told.push_back(p ? "p" : "r"); });
    tracker.ReportTargetFound();
    tracker.ReportServicePaused(true);
    paused.End();
    paused.End();
    tracker.ReportServicePaused(false);
  }
  engine::ArTracker::Subscription moved = std::move(kept);
  tracker.ReportTargetFound();
  moved = tracker.OnTargetLost([&] { told.push_back("lost"); });
  tracker.ReportTargetFound();
  tracker.ReportTargetLost();
  EXPECT_EQ(told, (std::vector<std::string>{"kept", "scoped", "p", "kept", "lost"}));
}

}  // namespace
