#pragma once
// PlaceholderActivity: stands in for an activity that is not built yet, so the session can
// open it, start its game from its panel and go back to the menu. It says so: the guide
// tells the player on opening, and pressing the start button relabels it "coming soon"
// and has the guide say it too (the activity's game still "starts", so the session's
// lifecycle runs as it will for the real activity).

#include <string>

#include "shell/dialogue.h"
#include "shell/manager.h"

namespace engine {
class UiText;
}

namespace woolisaurs {

class PlaceholderActivity : public Manager {
 public:
  // What the guide says when the activity opens; its line replaces the menu's.
  Dialogue dialogueOnOpen;
  // What the guide says when the start button is pressed.
  Dialogue dialogueComingSoon;
  // The start button's label (none for an activity without one) and its two texts.
  engine::UiText* startLabel = nullptr;
  std::string startText;
  std::string comingSoonText;

  void OpenGame() override;
  void StartGame() override;
};

}  // namespace woolisaurs
