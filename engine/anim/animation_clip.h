#pragma once
// AnimationClip: a named motion over time for a jointed model made in code. Each track
// moves one joint (an object found by name below the ClipPlayer's object) through
// keyframes of rotation, position offset and scale, all relative to the joint's rest pose:
//
//   AnimationClip walk("Walk", 1.2f);                       // loops by default
//   walk.Rotate("LegL", {{0.0f, {25, 0, 0}}, {0.6f, {-25, 0, 0}}});
//   walk.Rotate("LegR", {{0.0f, {-25, 0, 0}}, {0.6f, {25, 0, 0}}});
//   walk.Move("Body", {{0.0f, {0, 0.002f, 0}}, {0.3f, {0, 0, 0}}, {0.6f, {0, 0.002f, 0}}, {0.9f, {0, 0, 0}}});
//
// Rules:
// - Keys are (seconds from the clip's start, value); a track's keys are kept sorted by time.
// - Between keys the value follows a smooth curve through every key (a Catmull-Rom spline
//   that respects uneven key spacing), so a motion flows through its keys without corners.
// - A looping clip wraps: after its last key the curve runs on to its first key again, at
//   the first key's time plus the clip's length, so a loop needs no closing key and has no
//   seam. A once clip eases out of its first key and into its last, holds its first key's
//   value before it and its last key's value after it, for as long as its state lasts.
// - A channel with no keys leaves that part of the joint at rest; a joint the clip has no
//   track for is at rest while the clip plays.
// - Rotation keys are Euler degrees (Z, X, Y order, as a Transform's), turned after the
//   rest rotation and interpolated as angles, so keys may go past 180.

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class ClipChannel { Rotation, Position, Scale };

enum class ClipWrap {
  Loop,  // repeats for as long as its state lasts
  Once,  // plays once, then holds its last pose
};

struct ClipKey {
  float time = 0.0f;  // seconds from the clip's start, 0..length
  Vec3 value{0.0f};
};

// A joint's pose relative to its rest pose.
struct JointPose {
  Vec3 offset{0.0f};               // metres added to the rest position, in the parent's axes
  Quat rotation = QuatIdentity();  // turned after the rest rotation
  Vec3 scale{1.0f};                // multiplies the rest scale, per axis
};

struct ClipTrack {
  std::string joint;              // the name of the joint's object
  std::vector<ClipKey> rotation;  // Euler degrees
  std::vector<ClipKey> position;  // metres
  std::vector<ClipKey> scale;     // factors; no keys: 1
};

class AnimationClip {
 public:
  // `name` is the animator state the clip plays in; `lengthSeconds` > 0 is one cycle of a
  // loop, or the whole of a once clip.
  AnimationClip(std::string name, float lengthSeconds, ClipWrap wrap = ClipWrap::Loop);

  // Adds keys to the joint's rotation (Euler degrees), position offset (metres) or scale
  // channel; keys beyond the clip's length are a programmer's mistake. Returns the clip,
  // for chaining.
  AnimationClip& Rotate(std::string_view joint, std::initializer_list<ClipKey> keys);
  AnimationClip& Move(std::string_view joint, std::initializer_list<ClipKey> keys);
  AnimationClip& Scale(std::string_view joint, std::initializer_list<ClipKey> keys);
  // Adds keys made in code (a wave, a shifted copy) to one channel of the joint.
  AnimationClip& AddKeys(ClipChannel channel, std::string_view joint, std::span<const ClipKey> keys);

  const std::string& name() const { return name_; }
  float length() const { return length_; }
  ClipWrap wrap() const { return wrap_; }
  const std::vector<ClipTrack>& tracks() const { return tracks_; }

  // The time within the clip `seconds` after it started: wrapped into [0, length) for a
  // loop, clamped to [0, length] for a once clip.
  float LocalTime(double seconds) const;
  // The track's pose at `seconds` after the clip started (wrapped or clamped here).
  JointPose Sample(const ClipTrack& track, double seconds) const;
  // One channel's value at clip time `t` (already wrapped or clamped); `rest` with no keys.
  Vec3 SampleChannel(const std::vector<ClipKey>& keys, float t, Vec3 rest) const;

 private:
  ClipTrack& Track(std::string_view joint);
  void Insert(std::vector<ClipKey>& channel, std::span<const ClipKey> keys);

  std::string name_;
  float length_;
  ClipWrap wrap_;
  std::vector<ClipTrack> tracks_;  // at most one per joint
};

}  // namespace engine
