/*
 * Turns an animator's current state and the time in it into local transforms on the joints named
 * by clip tracks. Two paths start a clip: the state listener, which may blend, and a comparison of
 * entry counts, which snaps to a state entered unheard. Both record the entry followed, then
 * choose the clip and pose it; each update samples again. Joint lookup is deferred until after
 * waking and redone once the clip set changes.
 */
#include "engine/anim/clip_player.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

namespace {

// Depth-first, parent before children, so among objects sharing a name the first one met is used.
GameObject* FindByName(GameObject* root, std::string_view name) {
  if (root->name() == name) return root;
  for (const auto& child : root->children()) {
    if (GameObject* found = FindByName(child.get(), name)) return found;
  }
  return nullptr;
}

JointPose Blend(const JointPose& from, const JointPose& to, float k) {
  return JointPose{
      .offset = from.offset + (to.offset - from.offset) * k,
      .rotation = glm::slerp(from.rotation, to.rotation, k),
      .scale = from.scale + (to.scale - from.scale) * k,
  };
}

}  // namespace

void ClipPlayer::AddClip(AnimationClip clip) {
  for (AnimationClip& c : clips_) {
    if (c.name() == clip.name()) {
      // The track table still describes the old clip, so it is marked stale; with no clip playing,
      // the joints hold until a state entry starts one.
      c = std::move(clip);
      resolved_ = false;
      playing_ = -1;
      return;
    }
  }
  clips_.push_back(std::move(clip));
  resolved_ = false;
}

const AnimationClip* ClipPlayer::FindClip(std::string_view name) const {
  for (const AnimationClip& c : clips_) {
    if (c.name() == name) return &c;
  }
  return nullptr;
}

void ClipPlayer::SetBlendSeconds(float seconds) {
  assert(seconds >= 0.0f && "a blend lasts zero seconds or more");
  // Where asserts are compiled out, a negative value still becomes 0, meaning no blend.
  blendSeconds_ = std::max(seconds, 0.0f);
}

JointPose ClipPlayer::PoseOf(std::string_view joint) const {
  const int i = JointIndex(joint);
  return i >= 0 && static_cast<std::size_t>(i) < pose_.size() ? pose_[static_cast<std::size_t>(i)] : JointPose{};
}

void ClipPlayer::Awake() {
  animator_ = gameObject()->GetComponent<Animator>();
  if (!animator_) {
    Log::Warn("ClipPlayer on '" + gameObject()->Path() +
              "' found no Animator on its object and plays nothing; add the Animator to the same object");
  }
  // Must precede the call below, which returns at once while this is false.
  awake_ = true;
  ResolveJoints();
}

void ClipPlayer::OnEnable() {
  if (!animator_) return;
  listenerKey_ = animator_->AddStateListener([this](std::string_view state) { OnStateEntered(state); });
  CatchUp();
}

void ClipPlayer::OnDisable() {
  if (animator_ && listenerKey_ != 0) animator_->RemoveStateListener(listenerKey_);
  listenerKey_ = 0;
}

void ClipPlayer::Update() {
  if (!animator_) return;
  CatchUp();
  Pose();
}

int ClipPlayer::JointIndex(std::string_view name) const {
  for (std::size_t i = 0; i < joints_.size(); ++i) {
    const GameObject* o = joints_[i].object.Get();
    if (o && o->name() == name) return static_cast<int>(i);
  }
  return -1;
}

// Rebuilds the track table but only appends to joints_, so existing indices and rest poses
// survive. A joint first found now takes its present local pose as rest.
void ClipPlayer::ResolveJoints() {
  if (!awake_) return;
  trackJoints_.assign(clips_.size(), {});
  for (std::size_t c = 0; c < clips_.size(); ++c) {
    for (const ClipTrack& track : clips_[c].tracks()) {
      int index = JointIndex(track.joint);
      if (index < 0) {
        if (GameObject* o = FindByName(gameObject(), track.joint)) {
          const Transform* t = o->transform();
          joints_.push_back(Joint{.object = o,
                                  .restPosition = t->localPosition(),
                                  .restRotation = t->localRotation(),
                                  .restScale = t->localScale()});
          index = static_cast<int>(joints_.size()) - 1;
        } else {
          Log::Warn("ClipPlayer on '" + gameObject()->Path() + "': clip '" + clips_[c].name() + "' moves joint '" +
                    track.joint + "', which is not below the player's object; that track is skipped");
        }
      }
      // Pushed even when -1, to keep this list parallel to the clip's tracks.
      trackJoints_[c].push_back(index);
    }
  }
  pose_.resize(joints_.size());
  from_.resize(joints_.size());
  resolved_ = true;
}

void ClipPlayer::CatchUp() {
  if (!animator_ || !animator_->isActiveAndEnabled() || animator_->currentState().empty()) return;
  // Equal counts mean this entry is already followed, so a resumed state or a running blend is not
  // snapped.
  if (animator_->stateEntries() == following_) return;
  following_ = animator_->stateEntries();
  Begin(animator_->currentState(), true);
}

void ClipPlayer::OnStateEntered(std::string_view state) {
  following_ = animator_->stateEntries();
  // Snapping at zero blend time also keeps Pose from dividing by it.
  Begin(state, animator_->enteredOnEnable() || blendSeconds_ <= 0.0f);
}

void ClipPlayer::Begin(std::string_view state, bool snap) {
  if (!resolved_) ResolveJoints();
  playing_ = -1;
  for (std::size_t c = 0; c < clips_.size(); ++c) {
    if (clips_[c].name() == state) playing_ = static_cast<int>(c);
  }
  blending_ = playing_ >= 0 && !snap;
  // pose_ holds the last blended result, so a switch in mid-blend starts from that mixture.
  if (blending_) std::copy(pose_.begin(), pose_.end(), from_.begin());
  Pose();
}

void ClipPlayer::Pose() {
  if (!resolved_) ResolveJoints();
  if (playing_ < 0) return;
  const AnimationClip& clip = clips_[static_cast<std::size_t>(playing_)];
  const std::vector<int>& joints = trackJoints_[static_cast<std::size_t>(playing_)];
  const double t = animator_->stateTime();
  std::fill(pose_.begin(), pose_.end(), JointPose{});
  for (std::size_t i = 0; i < clip.tracks().size(); ++i) {
    if (joints[i] >= 0) pose_[static_cast<std::size_t>(joints[i])] = clip.Sample(clip.tracks()[i], t);
  }
  if (blending_) {
    const float k = static_cast<float>(std::clamp(t / static_cast<double>(blendSeconds_), 0.0, 1.0));
    // Smoothstep: with a 0.2 s blend at t = 0.05, k is 0.25 and eased is 0.15625.
    const float eased = k * k * (3.0f - 2.0f * k);
    for (std::size_t j = 0; j < pose_.size(); ++j) pose_[j] = Blend(from_[j], pose_[j], eased);
    if (k >= 1.0f) blending_ = false;
  }
  for (std::size_t j = 0; j < joints_.size(); ++j) {
    GameObject* o = joints_[j].object.Get();
    // A joint whose object is gone keeps its slot, since the track table refers to joints by
    // index.
    if (!o) continue;
    Transform* tr = o->transform();
    tr->SetLocalPosition(joints_[j].restPosition + pose_[j].offset);
    // Rest on the left makes the clip's rotation act in the joint's own rest axes.
    tr->SetLocalRotation(joints_[j].restRotation * pose_[j].rotation);
    tr->SetLocalScale(joints_[j].restScale * pose_[j].scale);
  }
}

}  // namespace engine
