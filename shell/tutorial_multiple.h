#pragma once
// TutorialMultiple: a tutorial panel with several pages and one page button that reads
// "Siguiente" until the last page and "Continuar" there. The panel keeps its page between
// showings; it starts on the first page only the first time it is shown in a run.

#include <vector>

#include "engine/core/component.h"

namespace engine {
class UiText;
}

namespace woolisaurs {

class TutorialManager;

class TutorialMultiple : public engine::Component {
 public:
  // --- scene-configured ---
  TutorialManager* manager = nullptr;
  std::vector<engine::GameObject*> descriptions;  // the pages, in order
  engine::UiText* buttonText = nullptr;

  int descriptionIndex = 0;

  // The first time its panel becomes active: every page hidden but the current one.
  void Awake() override;
  // Bound to the page button.
  void OnButtonClick();

 private:
  void showDescription();
};

}  // namespace woolisaurs
