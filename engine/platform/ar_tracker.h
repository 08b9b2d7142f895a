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

  // One listener, removed when this is destroyed, reassigned or ended: the component that
  // listens holds it, so no removal is written by hand. Move-only. The tracker must outlive
  // it (the world's tracker outlives its scene).
  class Subscription {
   public:
    Subscription() = default;
    Subscription(Subscription&& o) noexcept : tracker_(std::exchange(o.tracker_, nullptr)), id_(o.id_) {}
    Subscription& operator=(Subscription&& o) noexcept {
      if (this != &o) {
        End();
        tracker_ = std::exchange(o.tracker_, nullptr);
        id_ = o.id_;
      }
      return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { End(); }
    void End() {
      if (tracker_) std::exchange(tracker_, nullptr)->Remove(id_);
    }

   private:
    friend class ArTracker;
    Subscription(ArTracker* tracker, int id) : tracker_(tracker), id_(id) {}
    ArTracker* tracker_ = nullptr;
    int id_ = 0;
  };

  ArTracker() = default;
  // Subscriptions point at their tracker.
  ArTracker(const ArTracker&) = delete;
  ArTracker& operator=(const ArTracker&) = delete;

  // Listeners run synchronously inside the Report* call, in subscription order.
  [[nodiscard]] Subscription OnTargetFound(Listener l) { return Add(found_, std::move(l)); }
  [[nodiscard]] Subscription OnTargetLost(Listener l) { return Add(lost_, std::move(l)); }
  [[nodiscard]] Subscription OnServiceStarted(Listener l) { return Add(started_, std::move(l)); }
  [[nodiscard]] Subscription OnServicePaused(PausedListener l) { return Add(paused_, std::move(l)); }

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
  using List = std::vector<std::pair<int, L>>;
  template <class L>
  Subscription Add(List<L>& list, L l) {
    list.emplace_back(++lastId_, std::move(l));
    return Subscription(this, lastId_);
  }
  // Ids are unique across the four lists.
  void Remove(int id) {
    auto drop = [id](auto& list) { std::erase_if(list, [id](const auto& e) { return e.first == id; }); };
    drop(found_);
    drop(lost_);
    drop(started_);
    drop(paused_);
  }
  // Listeners may change the lists; a report walks the list as it was.
  template <class L>
  static List<L> Snapshot(const List<L>& list) {
    return list;
  }

  List<Listener> found_;
  List<Listener> lost_;
  List<Listener> started_;
  List<PausedListener> paused_;
  int lastId_ = 0;
  FocusMode focusMode_ = FocusMode::Normal;
  CameraMode cameraMode_ = CameraMode::Default;
  bool targetVisible_ = false;
  bool serviceStarted_ = false;
};

}  // namespace engine
