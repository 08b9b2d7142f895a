/*
 * Turns game events into timed movements of the racers and the T-Rex. Listeners start sequences
 * that blend world positions between markers and yield once per frame; the two walks out of the
 * menu, the return between races and the endless reset finish by raising a ready event that hands
 * control on. The menu presentation is the one sequence whose handle is kept, so that a walk can
 * stop it before placing the same racers, while the way back to the menu stops everything at once.
 * The animation triggers depend on the controllers that Start looks up.
 */
#include "velocy_run/velocyraptor_positions.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "shell/game_events.h"

namespace woolisaurs {

namespace {
using engine::GameObject;
using engine::Vec3;

// An index past the end gives null just as an empty slot does, and Place and Face ignore a null
// figure, so a short array leaves that figure alone.
GameObject* At(const std::vector<GameObject*>& objects, std::size_t i) {
  return i < objects.size() ? objects[i] : nullptr;
}
// A null marker reads as the world origin, not as "stay where you are": a figure sent to it is
// placed at or towards (0, 0, 0).
Vec3 PositionOf(const GameObject* marker) { return marker ? marker->transform()->position() : Vec3(0.0f); }
void Place(GameObject* figure, Vec3 position) {
  if (figure) figure->transform()->SetPosition(position);
}
// A + (B - A) * clamp(t, 0, 1).
Vec3 Between(Vec3 a, Vec3 b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
// Turns the visible model alone; the racer object that carries it keeps its own rotation.
void Face(GameObject* model, Vec3 target) {
  if (model) model->transform()->LookAt(target);
}
}  // namespace

void VelocyraptorPositions::Start() {
  for (std::size_t i = 0; i < animators.size(); ++i) {
    GameObject* racer = At(velocyraptors, i);
    // The racer's own controller, or the first below it (the run animation lives on the
    // turned model); the racers may be hidden under the ground at this moment.
    animators[i] = racer ? racer->GetComponentInChildren<engine::Animator>(true) : nullptr;
  }
}

void VelocyraptorPositions::OnEnable() {
  Listen(events::RaceManager::OnRaceGameStartedEvent, &VelocyraptorPositions::OnRaceGameStartedListener);
  Listen(events::RaceManager::OnRaceEndEvent, &VelocyraptorPositions::OnRaceEndListener);
  Listen(events::VelocyRunManager::OnNextRacePressedEvent, &VelocyraptorPositions::OnNextRacePressedListener);
  Listen(events::VelocyRunEndlessManager::OnEndlessGameStarted, &VelocyraptorPositions::OnEndlessGameStartedListener);
  Listen(events::VelocyRunEndlessManager::OnEndlessGameReseted, &VelocyraptorPositions::OnEndlessGameResetedListener);
  Listen(events::VelocyRunManager::OnBackToMenuPressedEvent, &VelocyraptorPositions::OnBackToMenuPressedListener);
  presentationHandle = StartSequence(ShowMenuVelocyraptors());
  HideTRex();
}

void VelocyraptorPositions::OnRaceGameStartedListener() {
  EndMenuPresentation();
  StartSequence(MoveVelocyraptorsToInitialRacePosition());
}

void VelocyraptorPositions::OnRaceEndListener(bool /*playerWin*/, bool wasFinalRace,
                                              const std::vector<int>& positions) {
  if (wasFinalRace) StartSequence(MoveVelociraptorsToPodium(positions));
}

void VelocyraptorPositions::OnNextRacePressedListener() { StartSequence(ResetVelocyraptorsToInitialPosition()); }

void VelocyraptorPositions::OnEndlessGameStartedListener() {
  EndMenuPresentation();
  StartSequence(MoveVelocyraptorToInitialEndlessPosition());
}

void VelocyraptorPositions::EndMenuPresentation() {
  // Once the presentation has run to its end the racers are already shown, so there is nothing to
  // undo.
  if (!IsSequenceRunning(presentationHandle)) return;
  StopSequence(presentationHandle);
  presentationHandle = {};
  // Stopped in its wait the racers are still hidden: the walk starts from the menu spots
  // with every racer shown, racers that would miss the race's set-up otherwise.
  for (GameObject* racer : velocyraptors) {
    if (racer) racer->SetActive(true);
  }
}

Vec3 VelocyraptorPositions::Under(const GameObject* figure, Vec3 at) const {
  const engine::Transform* frame = figure ? figure->transform()->parent() : nullptr;
  if (!frame) return at - hideDelta;
  // Subtracting the transformed origin cancels the parent's translation and leaves hideDelta
  // rotated and scaled. With hideDelta (0, 0.5, 0) and an unrotated parent of scale 2 the offset
  // is (0, 1, 0), so a figure at height 3 hides at height 2; with no parent it would hide at 2.5.
  return at - (frame->TransformPoint(hideDelta) - frame->TransformPoint(Vec3(0.0f)));
}

// A restart has no walk: both figures are set on their start markers and reported ready within the
// same call.
void VelocyraptorPositions::OnEndlessGameResetedListener() {
  Place(At(velocyraptors, 0), PositionOf(endLessStartPosition));
  Place(tRex, PositionOf(tRexEndLessStartPosition));
  events::VelocyraptorPositions::OnVelocyraptorTrexReadyEvent.Raise();
}

void VelocyraptorPositions::OnBackToMenuPressedListener() {
  // A staging still under way would report its figures ready at its end and so set a race
  // or an endless run going in the start menu; a pending podium would place racers there.
  StopAllSequences();
  presentationHandle = StartSequence(ShowMenuVelocyraptors());
  // Comes after the stop, so that an endless staging cut short cannot show or raise the T-Rex
  // again.
  HideTRex();
}

void VelocyraptorPositions::HideTRex() {
  if (!tRex) return;
  tRex->SetActive(false);
  Place(tRex, Under(tRex, PositionOf(tRexEndLessStartPosition)));
}

void VelocyraptorPositions::TriggerAll(const char* trigger) {
  for (engine::Animator* animator : animators) {
    if (animator) animator->SetTrigger(trigger);
  }
}

engine::Sequence VelocyraptorPositions::ShowMenuVelocyraptors() {
  const std::size_t count = velocyraptors.size();
  // Racers are hidden and lowered before the wait, so when they are activated they are still under
  // their menu markers and the rise begins from there.
  for (std::size_t i = 0; i < count; ++i) {
    if (velocyraptors[i]) velocyraptors[i]->SetActive(false);
    Place(velocyraptors[i], Under(velocyraptors[i], PositionOf(At(menuPositions, i))));
  }
  co_await engine::WaitSeconds{MENU_SHOW_DELAY};
  for (GameObject* racer : velocyraptors) {
    if (racer) racer->SetActive(true);
  }
  // The rise counts plain seconds: it lasts 1 s whatever moveTime is.
  for (float t = 0.0f; t <= 1.0f;) {
    for (std::size_t i = 0; i < count; ++i) {
      const Vec3 menu = PositionOf(At(menuPositions, i));
      Place(velocyraptors[i], Between(Under(velocyraptors[i], menu), menu, t));
    }
    t += time().deltaTime;
    co_await engine::NextFrame{};
  }
}

engine::Sequence VelocyraptorPositions::MoveVelocyraptorsToInitialRacePosition() {
  const std::size_t count = velocyraptors.size();
  for (std::size_t i = 0; i < count; ++i) {
    Face(At(velocyraptorsMeshes, i), PositionOf(At(racePositions, i)));
    if (i < animators.size() && animators[i]) animators[i]->SetTrigger("Run");
  }
  for (float t = 0.0f; t <= 1.0f;) {
    for (std::size_t i = 0; i < count; ++i) {
      Place(velocyraptors[i], Between(PositionOf(At(menuPositions, i)), PositionOf(At(racePositions, i)), t));
    }
    // t is the fraction of the walk done: with moveTime 2 and frames of 0.1 s each frame adds
    // 0.05. moveTime must therefore be greater than 0.
    t += time().deltaTime / moveTime;
    co_await engine::NextFrame{};
  }
  // Fired before the ready event, so that an animation trigger set by a listener of that event
  // comes after "Stop" and not before it.
  TriggerAll("Stop");
  events::VelocyraptorPositions::OnVelocyraptorsReadyEvent.Raise();
}

engine::Sequence VelocyraptorPositions::ResetVelocyraptorsToInitialPosition() {
  const std::size_t count = velocyraptors.size();
  std::vector<Vec3> current(count, Vec3(0.0f));
  // The racers' positions are captured once, because the loop below overwrites them; blending from
  // the live position would shorten every step and bend the timing.
  for (std::size_t i = 0; i < count; ++i) current[i] = PositionOf(velocyraptors[i]);
  Face(At(velocyraptorsMeshes, 0), PositionOf(At(racePositions, 0)));
  if (animators[0]) animators[0]->SetTrigger("Run");
  for (float t = 0.0f; t <= 1.0f;) {
    // Starts at 1 because the others sink on the spot where they stand, while racer 0 runs to its
    // race marker in the same loop.
    for (std::size_t i = 1; i < count; ++i) {
      Place(velocyraptors[i], Between(current[i], Under(velocyraptors[i], current[i]), t));
    }
    if (count > 0) Place(velocyraptors[0], Between(current[0], PositionOf(At(racePositions, 0)), t));
    t += time().deltaTime / moveTime;
    co_await engine::NextFrame{};
  }
  // Raised between the two phases, when the others have sunk but have not yet been moved beneath
  // their start markers.
  events::VelocyraptorPositions::OnVelocyraptorsHideenEvent.Raise();
  if (animators[0]) animators[0]->SetTrigger("Stop");
  for (std::size_t i = 1; i < count; ++i) {
    // The jump from the sinking place to the start happens below ground, so the racers are not
    // seen crossing the track.
    Place(velocyraptors[i], Under(velocyraptors[i], PositionOf(At(racePositions, i))));
  }
  for (float t = 0.0f; t <= 1.0f;) {
    for (std::size_t i = 1; i < count; ++i) {
      const Vec3 start = PositionOf(At(racePositions, i));
      Place(velocyraptors[i], Between(Under(velocyraptors[i], start), start, t));
    }
    t += time().deltaTime / moveTime;
    co_await engine::NextFrame{};
  }
  events::VelocyraptorPositions::OnVelocyraptorsReadyEvent.Raise();
}

// Runs in two phases of about moveTime each, the player's walk and then the T-Rex's rise, so with
// moveTime 1 the ready event comes after roughly 2 s. The other racers are deactivated here and
// not shown again by this sequence; the next menu presentation does that.
engine::Sequence VelocyraptorPositions::MoveVelocyraptorToInitialEndlessPosition() {
  for (std::size_t i = 1; i < velocyraptors.size(); ++i) {
    if (velocyraptors[i]) velocyraptors[i]->SetActive(false);
  }
  GameObject* player = At(velocyraptors, 0);
  Face(At(velocyraptorsMeshes, 0), PositionOf(endLessStartPosition));
  if (animators[0]) animators[0]->SetTrigger("Run");
  for (float t = 0.0f; t <= 1.0f;) {
    Place(player, Between(PositionOf(At(menuPositions, 0)), PositionOf(endLessStartPosition), t));
    t += time().deltaTime / moveTime;
    co_await engine::NextFrame{};
  }
  if (animators[0]) animators[0]->SetTrigger("Stop");
  if (tRex) tRex->SetActive(true);
  // HideTRex left the figure here earlier, but the marker is read again in case it has moved
  // since, before the first frame of the rise.
  Place(tRex, Under(tRex, PositionOf(tRexEndLessStartPosition)));
  for (float t = 0.0f; t <= 1.0f;) {
    const Vec3 start = PositionOf(tRexEndLessStartPosition);
    Place(tRex, Between(Under(tRex, start), start, t));
    t += time().deltaTime / moveTime;
    co_await engine::NextFrame{};
  }
  events::VelocyraptorPositions::OnVelocyraptorTrexReadyEvent.Raise();
}

// Takes the order by value: the sequence reads it only after the delay, when the list the listener
// received by reference may be gone.
engine::Sequence VelocyraptorPositions::MoveVelociraptorsToPodium(std::vector<int> positions) {
  co_await engine::WaitSeconds{PODIUM_DELAY};
  // Entry p of the order is the racer index that came in at place p + 1. With {2, 0, 3, 1}, racer
  // 2 takes the first podium marker and plays "Win", racers 0 and 3 take the next two, and racer 1
  // is not moved.
  for (std::size_t p = 0; p < 3 && p < positions.size() && p < podiumPositions.size(); ++p) {
    const int r = positions[p];
    // A negative entry names no racer: its podium marker stays empty and the later places keep
    // their own markers.
    if (r < 0) continue;
    const auto racer = static_cast<std::size_t>(r);
    if (GameObject* model = At(velocyraptorsMeshes, racer))
      model->transform()->SetEulerAngles(Vec3(0.0f, 180.0f, 0.0f));
    Place(At(velocyraptors, racer), PositionOf(podiumPositions[p]));
    if (p == 0 && racer < animators.size() && animators[racer]) animators[racer]->SetTrigger("Win");
  }
}

}  // namespace woolisaurs
