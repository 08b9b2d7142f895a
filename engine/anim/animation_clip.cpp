#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

namespace engine {

namespace {

// A key of a channel seen as repeating every `length` seconds: key j is key j mod n,
// shifted by whole lengths, so the curve of a loop runs on through its seam.
ClipKey Periodic(const std::vector<ClipKey>& keys, int j, float length) {
  const int n = static_cast<int>(keys.size());
  const int wraps = j >= 0 ? j / n : -((-j + n - 1) / n);
  const ClipKey& k = keys[static_cast<std::size_t>(j - wraps * n)];
  return ClipKey{k.time + static_cast<float>(wraps) * length, k.value};
}

// The tangent at p1 over the segment p1..p2 of length dt, from its neighbours p0 and p2:
// the Catmull-Rom slope for uneven key spacing.
Vec3 Tangent(const ClipKey& before, const ClipKey& after, float dt) {
  const float span = std::max(after.time - before.time, 1e-6f);
  return (after.value - before.value) * (dt / span);
}

// The cubic Hermite curve from p1 to p2 with tangents m1, m2 (per segment), at s in [0, 1].
Vec3 Hermite(Vec3 p1, Vec3 m1, Vec3 p2, Vec3 m2, float s) {
  const float s2 = s * s, s3 = s2 * s;
  return p1 * (2 * s3 - 3 * s2 + 1) + m1 * (s3 - 2 * s2 + s) + p2 * (-2 * s3 + 3 * s2) + m2 * (s3 - s2);
}

}  // namespace

AnimationClip::AnimationClip(std::string name, float lengthSeconds, ClipWrap wrap)
    : name_(std::move(name)), length_(lengthSeconds), wrap_(wrap) {
  assert(!name_.empty() && "a clip needs the name of the state it plays in");
  assert(lengthSeconds > 0.0f && "a clip needs a positive length");
}

AnimationClip& AnimationClip::Rotate(std::string_view joint, std::initializer_list<ClipKey> keys) {
  return AddKeys(ClipChannel::Rotation, joint, std::span<const ClipKey>(keys.begin(), keys.size()));
}

AnimationClip& AnimationClip::Move(std::string_view joint, std::initializer_list<ClipKey> keys) {
  return AddKeys(ClipChannel::Position, joint, std::span<const ClipKey>(keys.begin(), keys.size()));
}

AnimationClip& AnimationClip::Scale(std::string_view joint, std::initializer_list<ClipKey> keys) {
  return AddKeys(ClipChannel::Scale, joint, std::span<const ClipKey>(keys.begin(), keys.size()));
}

AnimationClip& AnimationClip::AddKeys(ClipChannel channel, std::string_view joint, std::span<const ClipKey> keys) {
  ClipTrack& t = Track(joint);
  Insert(channel == ClipChannel::Rotation ? t.rotation : channel == ClipChannel::Position ? t.position : t.scale, keys);
  return *this;
}

ClipTrack& AnimationClip::Track(std::string_view joint) {
  assert(!joint.empty() && "a track moves a named joint");
  for (ClipTrack& t : tracks_) {
    if (t.joint == joint) return t;
  }
  ClipTrack& track = tracks_.emplace_back();
  track.joint = std::string(joint);
  return track;
}

void AnimationClip::Insert(std::vector<ClipKey>& channel, std::span<const ClipKey> keys) {
  for (const ClipKey& k : keys) {
    assert(k.time >= 0.0f && k.time <= length_ && "a key lies within the clip");
    // A loop's key at its length would sit on top of its first key, one lap on.
    assert((wrap_ == ClipWrap::Once || k.time < length_) &&
           "a loop's keys lie in [0, length): it runs back to its first key by itself");
    channel.push_back(k);
  }
  std::stable_sort(channel.begin(), channel.end(), [](const ClipKey& a, const ClipKey& b) { return a.time < b.time; });
}

float AnimationClip::LocalTime(double seconds) const {
  if (wrap_ == ClipWrap::Once) return static_cast<float>(std::clamp(seconds, 0.0, static_cast<double>(length_)));
  // In double, so a loop played for hours still lands on the right frame.
  const double wrapped = std::fmod(std::max(seconds, 0.0), static_cast<double>(length_));
  return std::min(static_cast<float>(wrapped), std::nextafter(length_, 0.0f));
}

JointPose AnimationClip::Sample(const ClipTrack& track, double seconds) const {
  const float t = LocalTime(seconds);
  return JointPose{
      .offset = SampleChannel(track.position, t, Vec3(0.0f)),
      .rotation = track.rotation.empty() ? QuatIdentity() : EulerToQuat(SampleChannel(track.rotation, t, Vec3(0.0f))),
      .scale = SampleChannel(track.scale, t, Vec3(1.0f)),
  };
}

Vec3 AnimationClip::SampleChannel(const std::vector<ClipKey>& keys, float t, Vec3 rest) const {
  const int n = static_cast<int>(keys.size());
  if (n == 0) return rest;
  if (n == 1) return keys.front().value;
  if (wrap_ == ClipWrap::Loop) {
    // The segment that holds t: before the first key, the one across the seam (j = -1).
    int j = -1;
    while (j + 1 < n && keys[static_cast<std::size_t>(j + 1)].time <= t) ++j;
    const ClipKey p0 = Periodic(keys, j - 1, length_), p1 = Periodic(keys, j, length_),
                  p2 = Periodic(keys, j + 1, length_), p3 = Periodic(keys, j + 2, length_);
    const float dt = std::max(p2.time - p1.time, 1e-6f);
    const float s = std::clamp((t - p1.time) / dt, 0.0f, 1.0f);
    return Hermite(p1.value, Tangent(p0, p2, dt), p2.value, Tangent(p1, p3, dt), s);
  }
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  int j = 0;
  while (keys[static_cast<std::size_t>(j + 1)].time <= t) ++j;
  const ClipKey& p1 = keys[static_cast<std::size_t>(j)];
  const ClipKey& p2 = keys[static_cast<std::size_t>(j + 1)];
  const float dt = std::max(p2.time - p1.time, 1e-6f);
  const float s = (t - p1.time) / dt;
  // The ends ease: the pose slows into the held last key and out of the first.
  const Vec3 m1 = j == 0 ? Vec3(0.0f) : Tangent(keys[static_cast<std::size_t>(j - 1)], p2, dt);
  const Vec3 m2 = j + 2 >= n ? Vec3(0.0f) : Tangent(p1, keys[static_cast<std::size_t>(j + 2)], dt);
  return Hermite(p1.value, m1, p2.value, m2, s);
}

}  // namespace engine
