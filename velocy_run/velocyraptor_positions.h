#pragma once
// VelocyraptorPositions: moves the four raptors and the T-Rex between their places
// outside the races: raises the raptors out of the ground in the start menu, walks them
// to the start line, brings them back between races (the player's raptor runs back while
// the others sink and rise again at their starts), stages the player's raptor and the
// T-Rex for endless mode, and puts the first three on the podium after the final race.
// It reports the end of each staging on its channels, which start races and runs.
//
// Every walk is a straight line between two markers read afresh each frame, placed once
// per frame. Sequences are never stopped by one another, with one exception: a walk to
// the start (race or endless) ends the menu presentation, which would otherwise go on
// placing the racers at their menu spots, or show them only after the race was set.
// Overlapping walks may both place a racer in one frame, the later placement showing.
//
// hideDelta is in the units of the figures' parent (the track): a figure hidden at P
// stands at P minus hideDelta taken through its parent's frame, so the rise out of the
// ground is as deep as the track is drawn, whatever the track's scale.
//
// The arrays are by racer index (velocyraptorID - 1): element 0 is the player's raptor.
// The scene gives exactly four racers, a model, a menu marker and a race marker for
// each, and at least three podium markers.

#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/sequence.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace woolisaurs {

class VelocyraptorPositions : public engine::Component {
 public:
  // Seconds the racers stay hidden when the start menu is presented.
  static constexpr float MENU_SHOW_DELAY = 2.0f;
  // Seconds from the final race's end to the racers standing on the podium.
  static constexpr float PODIUM_DELAY = 3.5f;

  // --- scene-configured ---
  std::vector<engine::GameObject*> velocyraptors;
  std::vector<engine::GameObject*> velocyraptorsMeshes;
  // Placement markers: only their world positions are read.
  std::vector<engine::GameObject*> menuPositions;
  std::vector<engine::GameObject*> racePositions;
  std::vector<engine::GameObject*> podiumPositions;  // first, second, third place
  engine::GameObject* endLessStartPosition = nullptr;
  engine::GameObject* tRexEndLessStartPosition = nullptr;
  engine::GameObject* tRex = nullptr;
  // Seconds of each phase of a walk (the menu rise always takes 1 s).
  float moveTime = 1.0f;
  // The animation controller of each racer's object; filled at Start.
  std::array<engine::Animator*, 4> animators{};
  // Subtracted from a position to put a figure under the ground there; in the figures'
  // parent's units.
  engine::Vec3 hideDelta{0.0f, 0.5f, 0.0f};

  void Start() override;
  // Subscribes; presents the start menu; hides the T-Rex under its endless start.
  void OnEnable() override;

  void OnRaceGameStartedListener();
  void OnRaceEndListener(bool playerWin, bool wasFinalRace, const std::vector<int>& positions);
  void OnNextRacePressedListener();
  void OnEndlessGameStartedListener();
  void OnEndlessGameResetedListener();
  void OnBackToMenuPressedListener();

 private:
  engine::Sequence ShowMenuVelocyraptors();
  engine::Sequence MoveVelocyraptorsToInitialRacePosition();
  engine::Sequence ResetVelocyraptorsToInitialPosition();
  engine::Sequence MoveVelocyraptorToInitialEndlessPosition();
  engine::Sequence MoveVelociraptorsToPodium(std::vector<int> positions);
  void HideTRex();
  void TriggerAll(const char* trigger);
  // Ends the menu presentation, leaving the racers shown.
  void EndMenuPresentation();
  // World position of `figure` hidden under the ground at world position `at`.
  engine::Vec3 Under(const engine::GameObject* figure, engine::Vec3 at) const;

  engine::SequenceHandle presentationHandle;
};

}  // namespace woolisaurs
