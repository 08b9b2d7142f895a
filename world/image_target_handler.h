#pragma once
// ImageTargetHandler: carries the AR tracker's found and lost notifications for the
// printed target to the session, for as long as the scene lives.

#include "engine/core/component.h"
#include "engine/platform/ar_tracker.h"
#include "shell/game_manager.h"

namespace woolisaurs {

class ImageTargetHandler : public engine::Component {
 public:
  // --- scene-configured ---
  engine::ArTracker* tracker = nullptr;
  GameManager* session = nullptr;

  void Awake() override {
    if (!tracker || !session) return;
    found_ = tracker->OnTargetFound([this] { session->OnTrackingFound(); });
    lost_ = tracker->OnTargetLost([this] { session->OnTrackingLost(); });
  }

 private:
  // Ended with the component.
  engine::ArTracker::Subscription found_;
  engine::ArTracker::Subscription lost_;
};

}  // namespace woolisaurs
