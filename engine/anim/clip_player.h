#pragma once
// ClipPlayer: plays AnimationClips on a jointed model, following an Animator's states.
// On the object that holds the Animator (and, below it, the model's joints), it plays the
// clip named as the state the animator is in:
//
//   auto* anim = exhibit->AddComponent<Animator>();
//   auto* clips = exhibit->AddComponent<ClipPlayer>();      // after the Animator
//   for (AnimationClip& c : MakeClips()) {
//     anim->AddState(c.name(), c.length());                  // normalized time 1 = one cycle
//     clips->AddClip(std::move(c));
//   }
//
// Rules:
// - Joints are objects below the player's object (or the object itself), found by name
//   when the player wakes (and again after clips are added); each joint's local pose when
//   first found is its rest pose. A track whose joint is missing is skipped, with a warning.
// - The pose is a function of the animator's time in its state (stateTime()): speed, game
//   time and pause apply, nothing drifts, and a loop plays on for as long as the state
//   lasts. A once clip holds its last pose; an exit transition at normalized time 1 leaves
//   the state when the clip ends, if the state's length is the clip's.
// - Every joint of every clip is posed each frame: joints the playing clip does not move
//   are at rest, so nothing stays bent from an earlier clip.
// - A switch to another state blends from the pose on screen into the new clip over
//   blendSeconds() of that state's time (0, the default: at once). The state entered as the
//   object is activated is taken at once: nothing was on screen to blend from. An animator
//   that keeps its state over a deactivation resumes the clip where it was.
// - A state with no clip leaves the joints where they are; a blend under way stops there.
// - While enabled it owns its joints' local poses; other code moving them is overwritten.
// - Add it after the Animator (Updates run in the order components were added), so the
//   time it reads is this frame's. A steady frame allocates nothing.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/core/component.h"
#include "engine/core/weak_ref.h"

namespace engine {

class Animator;
class GameObject;

class ClipPlayer : public Component {
 public:
  // Plays `clip` in the animator's state of the same name; replaces a clip of that name.
  void AddClip(AnimationClip clip);
  bool HasClip(std::string_view name) const { return FindClip(name) != nullptr; }
  const AnimationClip* FindClip(std::string_view name) const;
  const std::vector<AnimationClip>& clips() const { return clips_; }

  // Seconds of state time over which a switch blends into the new clip; >= 0.
  void SetBlendSeconds(float seconds);
  float blendSeconds() const { return blendSeconds_; }

  // The clip playing now (that of the animator's current state), or null.
  const AnimationClip* playing() const { return playing_ >= 0 ? &clips_[static_cast<std::size_t>(playing_)] : nullptr; }
  // The pose last applied to the joint named `joint`, relative to its rest; rest if the
  // joint is unknown.
  JointPose PoseOf(std::string_view joint) const;

  // Finds the Animator of its object and the joints.
  void Awake() override;
  // Starts following the animator; takes its current state at once if it is live and has
  // entered a state since this last followed it.
  void OnEnable() override;
  // Stops following the animator; the joints stay as they are.
  void OnDisable() override;
  // Poses the joints for the animator's time in its state.
  void Update() override;

 private:
  struct Joint {
    WeakRef<GameObject> object;
    Vec3 restPosition{0.0f};
    Quat restRotation = QuatIdentity();
    Vec3 restScale{1.0f};
  };

  // Finds the joints of every clip's tracks; keeps the rest poses of joints found before.
  void ResolveJoints();
  int JointIndex(std::string_view name) const;
  void OnStateEntered(std::string_view state);
  void CatchUp();
  // Starts playing the clip of `state` (none: the pose stays); blends unless `snap`.
  void Begin(std::string_view state, bool snap);
  // Samples the playing clip at the animator's time and applies it.
  void Pose();

  std::vector<AnimationClip> clips_;
  // For each clip, for each of its tracks, the index into joints_ (-1: not found).
  std::vector<std::vector<int>> trackJoints_;
  std::vector<Joint> joints_;
  std::vector<JointPose> pose_;  // last applied, per joint
  std::vector<JointPose> from_;  // the pose on screen when the blend began, per joint
  bool resolved_ = false;
  bool awake_ = false;
  Animator* animator_ = nullptr;  // on the same object, so it lives as long as this
  int listenerKey_ = 0;           // 0: not listening
  std::uint64_t following_ = 0;   // the animator's entry the pose follows; 0: none yet
  int playing_ = -1;              // index into clips_
  bool blending_ = false;
  float blendSeconds_ = 0.0f;
};

}  // namespace engine
