#pragma once
// The game's process-wide state: what the session, the warning, the tutorials, the dialogue
// box and the debug label share across the whole program rather than per scene. It is all
// in this one struct so that putting it back to its program-start values (a new run of the
// game, a test) is one assignment, and a field added here cannot be left out of it. The
// classes keep their own names for it as static references into `processState`.

#include "shell/game_index.h"

namespace engine {
class TextLabel3D;
class UiText;
}  // namespace engine

namespace woolisaurs {

class DialogueManager;

struct ProcessState {
  // GameManager: the game is paused (time scale 0); the open activity (None in the menu
  // and while an activity opens).
  bool isPaused = false;
  GameIndex activeGameIndex = GameIndex::None;
  // WarningMessage: the player has accepted the start-up warning.
  bool isMessageAccepted = false;
  // TutorialManager: a tutorial panel is showing.
  bool isTutorialActive = false;
  // PlayerInput: the first touch that went down in this frame is the 3D scene's (not on a
  // screen control or a blocking pop-up, and the game not paused).
  bool touchReachesScene = false;
  // DialogueManager: the label in use, the live instance, and whether the box is shown.
  engine::TextLabel3D* dialogueText = nullptr;
  DialogueManager* dialogueInstance = nullptr;
  bool isDialogueShowing = false;
  // DebugManager: the label in use.
  engine::UiText* debugText = nullptr;

  bool operator==(const ProcessState&) const = default;
};

// Put back to its program-start values by ResetProcessState (game/game_world.h).
inline ProcessState processState;

}  // namespace woolisaurs
