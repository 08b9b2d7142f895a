/*
 * Tracks a racer's progress along its route and aims it. Each accepted trigger entry advances the
 * next index, re-aims the heading marker and restarts the model's turn, while a second sequence
 * keeps the marker on target between entries. A race set-up event rewinds all of this to the first
 * point.
 */
#include "velocy_run/velocyraptor_follow.h"

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "shell/game_events.h"
#include "velocy_run/path_point.h"

namespace woolisaurs {

namespace {

// Normalised linear interpolation along the shorter arc.
engine::Quat Nlerp(engine::Quat from, engine::Quat to, float t) {
  // q and -q are the same rotation; a negative dot means the blend would take the long way round,
  // so one end is flipped.
  if (glm::dot(from, to) < 0.0f) to = -to;
  // The weighted sum is shorter than a unit quaternion: halfway between rotations 90 degrees apart
  // its length is about 0.92.
  return glm::normalize(from * (1.0f - t) + to * t);
}

}  // namespace

engine::GameObject* VelocyraptorFollow::NextPathPoint() const {
  if (nextPathPointIndex < 0 || nextPathPointIndex >= static_cast<int>(pathPoints.size())) return nullptr;
  return pathPoints[static_cast<std::size_t>(nextPathPointIndex)];
}

void VelocyraptorFollow::OnEnable() {
  Listen(events::RaceManager::OnRaceSettedEvent, &VelocyraptorFollow::OnRaceSettedListener);
}

void VelocyraptorFollow::OnRaceSettedListener(int /*raceNumber*/) { SetStartingPosition(); }

// With four points, reaching index 3 makes the next index 4, which wraps to 0. An ignored volume
// leaves `*wrapped` untouched, so callers set it beforehand.
bool VelocyraptorFollow::ReachPathPoint(engine::Collider& other, bool* wrapped) {
  const PathPoint* point = other.gameObject()->GetComponent<PathPoint>();
  if (!point || point->route != route || point->index != nextPathPointIndex) return false;
  const int count = static_cast<int>(pathPoints.size());
  nextPathPointIndex = point->index + 1;
  *wrapped = nextPathPointIndex >= count;
  if (*wrapped) nextPathPointIndex = 0;
  numPathPointsReached += 1;
  // Counts points, not wraps: starting at index 2 of 4, the route is complete after 2, 3, 0, 1.
  if (numPathPointsReached == count) hasReachAllPathPoints = true;
  LookToPoint();
  return true;
}

void VelocyraptorFollow::OnTriggerEnter(engine::Collider& other) {
  bool wrapped = false;
  ReachPathPoint(other, &wrapped);
}

void VelocyraptorFollow::LookToPoint() {
  if (forward) {
    if (const engine::GameObject* next = NextPathPoint()) {
      forward->transform()->LookAt(next->transform()->position(), engine::kUp);
    }
  }
  // Two turns running together would both write the model's rotation each frame.
  StopSequence(turnHandle);
  turnHandle = StartSequence(TurnMeshToPoint());
}

engine::Sequence VelocyraptorFollow::TurnMeshToPoint() {
  if (!mesh || !forward) co_return;
  // Taken once, because the loop overwrites the model's rotation and needs a fixed end to blend
  // from.
  const engine::Quat start = mesh->transform()->rotation();
  float t = 0.0f;
  // The marker may still turn while the model does: each step blends toward where it
  // points now. The last placement is the one for the last t <= 1.
  while (t <= 1.0f) {
    mesh->transform()->SetRotation(Nlerp(start, forward->transform()->rotation(), t));
    t += time().deltaTime * rotationSpeed;
    co_await engine::EndOfFrame{};
  }
}

engine::Sequence VelocyraptorFollow::LookNextPathPoint() {
  // Runs until restarted or deactivated; while paused it still re-aims every frame.
  while (true) {
    if (forward) {
      if (const engine::GameObject* next = NextPathPoint()) {
        forward->transform()->LookAt(next->transform()->position(), engine::kUp);
      }
    }
    co_await engine::EndOfFrame{};
  }
}

void VelocyraptorFollow::SetStartingPosition() {
  // Copying the local position puts the figure on the start point when both share a parent, as
  // they do under the track.
  if (startPoint) transform()->SetLocalPosition(startPoint->transform()->localPosition());
  // Set before the aiming sequence restarts, which reads it through NextPathPoint.
  nextPathPointIndex = firstPathPointIndex;
  StopSequence(lookHandle);
  lookHandle = StartSequence(LookNextPathPoint());
  if (mesh && forward) mesh->transform()->SetRotation(forward->transform()->rotation());
  numPathPointsReached = 0;
  hasReachAllPathPoints = false;
}

}  // namespace woolisaurs
