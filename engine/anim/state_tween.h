#pragma once
// StateTween: the picture behind an Animator's states, made in code. On the object that
// holds the Animator, it moves, scales and turns the object (or chosen targets) towards a
// pose each time the animator enters a state that has one:
//
//   auto* anim = box->AddComponent<Animator>();      // "Hidden", "Show", "Out"...
//   auto* tween = box->AddComponent<StateTween>();   // after the Animator (see below)
//   tween->SetState("Hidden", {.scale = Vec3(0.0f)});
//   tween->SetState("Show", {}, Easing::EaseOutBack);   // back to the rest pose
//   tween->SetState("Out", {.scale = Vec3(0.0f)}, Easing::EaseIn);
//
// Rules:
// - Poses are relative to the rest pose: each target's local pose when the tween woke
//   (Awake), or when SetTargets named it later.
// - A tween starts from the pose on screen when the state is entered, so a trigger fired
//   mid-tween turns it round without a jump, and lasts the state's length: its progress is
//   the animator's normalizedTime(), so it follows the animator's speed and game time
//   (nothing moves while paused). The target pose stays after the end.
// - The state the animator enters as the object is activated is taken at once, with no
//   tween: there was nothing on screen to move from. This is also what brings an object
//   deactivated mid-tween back whole, when its animator starts afresh.
// - An animator that keeps its state over a deactivation (SetKeepStateOnDisable) brings
//   the object back in the pose it was hidden in, and a tween under way goes on from there.
// - A state with no pose leaves the pose where it is; a tween under way stops there.
// - While the tween is enabled it owns its targets' local pose: other code that moves
//   them is overwritten on the next frame of a tween.
// - Add it after the Animator: Updates run in the order components were added, and read
//   after the animator's, the time is this frame's. Added before, it trails by a frame.
// - What a pose moves is the object's Transform; a derived tween may move something else
//   (UiRectTween moves a screen rect) by overriding CaptureRestPose and ApplyPose.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/weak_ref.h"

namespace engine {

class Animator;

// How a tween's progress maps to its blend from start (0) to target (1).
enum class Easing {
  Linear,
  EaseOutBack,  // fast, 10% past the target at 58% of the way, then back: things that pop in
  EaseIn,       // slow start, fast end (quadratic): things that leave
};

// The blend at progress `t`, clamped to [0, 1]: 0 at 0, 1 at 1.
float Ease(Easing easing, float t);

// A pose relative to a target's rest pose.
struct TweenPose {
  Vec3 offset{0.0f};       // metres, added to the rest position, in the parent's axes
  Vec3 scale{1.0f};        // multiplies the rest scale, per axis
  Vec3 eulerAngles{0.0f};  // degrees (Z, X, Y order), turned after the rest rotation;
                           // blended as angles, so 360 on Y spins once round
};

class StateTween : public Component {
 public:
  // Tweens to `pose` with `easing` whenever `state` is entered; replaces an earlier pose
  // of the same state.
  void SetState(std::string state, TweenPose pose, Easing easing = Easing::Linear);
  bool HasState(std::string_view state) const;

  // Moves these objects instead of its own, each about its own rest pose (a group of
  // props that should each grow where it stands). Empty: its own object again. Targets
  // destroyed later are skipped.
  void SetTargets(const std::vector<GameObject*>& targets);

  // The pose last applied, relative to the rest pose.
  const TweenPose& pose() const { return current_; }
  // True while a tween is under way (entered, not at its end yet).
  bool tweening() const { return running_; }

  // Finds the Animator of its object and takes the rest pose.
  void Awake() override;
  // Starts following the animator; takes its current state at once if it is live and has
  // entered a state since this last followed it.
  void OnEnable() override;
  // Stops following the animator; the pose, and the tween under way, stay as they are.
  void OnDisable() override;
  // Advances the tween by the animator's normalized time.
  void Update() override;

 protected:
  // Takes the rest pose of what the tween moves; called once awake, and again when
  // SetTargets names new targets.
  virtual void CaptureRestPose();
  // Puts what the tween moves in `pose`, relative to its rest pose.
  virtual void ApplyPose(const TweenPose& pose);

 private:
  struct StatePose {
    std::string state;
    TweenPose pose;
    Easing easing;
  };
  struct Target {
    WeakRef<GameObject> object;
    Vec3 restPosition{0.0f};
    Quat restRotation = QuatIdentity();
    Vec3 restScale{1.0f};
  };

  const StatePose* Find(std::string_view state) const;
  void OnStateEntered(std::string_view state);
  // Jumps to the state's pose (no tween).
  void Snap(std::string_view state);
  // Snaps to the animator's state if it entered one that this did not hear.
  void CatchUp();
  // Records `pose` as the current one and applies it.
  void Apply(const TweenPose& pose);

  std::vector<StatePose> states_;
  // The named targets, or its own object when none were named; their rest poses are
  // valid once awake.
  std::vector<Target> targets_;
  bool awake_ = false;
  Animator* animator_ = nullptr;  // on the same object, so it lives as long as this
  int listenerKey_ = 0;           // 0: not listening
  // The animator's entry (stateEntries()) that the pose follows; 0: none yet.
  std::uint64_t following_ = 0;
  TweenPose from_;
  TweenPose to_;
  Easing easing_ = Easing::Linear;
  bool running_ = false;
  TweenPose current_;
};

}  // namespace engine
