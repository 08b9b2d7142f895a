#pragma once
// ArTracker: the AR library as the game sees it. A backend (the desktop's simulated table,
// the headless runner's script, later a phone's tracker) reports the image target found
// and lost and its service started and paused; the game subscribes and sets the camera's
// focus and camera modes.

#include <functional>
#include <utility>
#include <vector>

namespace engine {

enum class FocusMode { Normal, ContinuousAuto, Infinity, Macro };
enum class CameraMode { Default, SpeedOptimized, QualityOptimized };

class ArTracker {
 public:
  using Listener = std::function<void()>;
  using PausedListener = std::function<void(bool paused)>;
  // Identifies one subscription, for Unsubscribe; 0 is none.
  using Subscription = int;

  // Listeners run synchronously inside the Report* call, in subscription order.
  Subscription OnTargetFound(Listener l) { return Add(found_, std::move(l)); }
  Subscription OnTargetLost(Listener l) { return Add(lost_, std::move(l)); }
  Subscription OnServiceStarted(Listener l) { return Add(started_, std::move(l)); }
  Subscription OnServicePaused(PausedListener l) { return Add(paused_, std::move(l)); }
  // Removes a subscription of any kind; unknown ids are ignored.
  void Unsubscribe(Subscription id) {
    Remove(found_, id);
    Remove(lost_, id);
    Remove(started_, id);
    Remove(paused_, id);
  }

  // --- the backend's side ---
  void ReportTargetFound() {
    targetVisible_ = true;
    for (auto& e : Snapshot(found_)) e.second();
  }
  void ReportTargetLost() {
    targetVisible_ = false;
    for (auto& e : Snapshot(lost_)) e.second();
  }
  void ReportServiceStarted() {
    serviceStarted_ = true;
    for (auto& e : Snapshot(started_)) e.second();
  }
  void ReportServicePaused(bool paused) {
    for (auto& e : Snapshot(paused_)) e.second(paused);
  }

  // The camera device's focus mode; the game asks for continuous auto-focus.
  FocusMode focusMode() const { return focusMode_; }
  void SetFocusMode(FocusMode mode) { focusMode_ = mode; }
  CameraMode cameraMode() const { return cameraMode_; }
  void SetCameraMode(CameraMode mode) { cameraMode_ = mode; }
  // Whether the target was last reported found.
  bool targetVisible() const { return targetVisible_; }
  // Whether the service has reported its start. A backend may report it before a listener
  // subscribes (before the scene's first frame): a late listener reads this instead.
  bool serviceStarted() const { return serviceStarted_; }

 private:
  template <class L>
  using List = std::vector<std::pair<Subscription, L>>;
  template <class L>
  Subscription Add(List<L>& list, L l) {
    list.emplace_back(++lastId_, std::move(l));
    return lastId_;
  }
  template <class L>
  static void Remove(List<L>& list, Subscription id) {
    std::erase_if(list, [id](const auto& e) { return e.first == id; });
  }
  // Listeners may change the lists; a report walks the list as it was.
  template <class L>
  static List<L> Snapshot(const List<L>& list) { return list; }

  List<Listener> found_;
  List<Listener> lost_;
  List<Listener> started_;
  List<PausedListener> paused_;
  Subscription lastId_ = 0;
  FocusMode focusMode_ = FocusMode::Normal;
  CameraMode cameraMode_ = CameraMode::Default;
  bool targetVisible_ = false;
  bool serviceStarted_ = false;
};

}  // namespace engine
