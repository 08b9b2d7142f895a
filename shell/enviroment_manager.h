#pragma once
// EnviromentManager: the diorama's scenery props. Exactly one set is enabled at a time once
// the target has been found: the menu's in the menu, the open activity's in an activity.

#include <array>

#include "engine/core/component.h"
#include "shell/game_index.h"

namespace engine {
class Animator;
}

namespace woolisaurs {

class EnviromentManager : public engine::Component {
 public:
  // --- scene-configured; each controller has the triggers "Enable" and "Disable" ---
  engine::Animator* propsMenu = nullptr;
  // Falling Rocks, Ancient Painter, VelocyRun, Museum: at GameIndex value minus 1.
  std::array<engine::Animator*, 4> propsGames{};

  // Subscribes for the whole run.
  void Start() override;

  // Shows the menu's props (the first detection of the target).
  void Initialize();
  void OnGameStartListener(GameIndex gameIndex);
  void OnBackToMenuListener();
  void OnCameraModeMuseumStateChangedListener(bool state);

  engine::Animator* activePropsForTests() const { return activeProps; }

 private:
  void Switch(engine::Animator* next);
  engine::Animator* activeProps = nullptr;  // the props enabled last
};

}  // namespace woolisaurs
