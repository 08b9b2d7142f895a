#include "shell/tutorial_multiple.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_text.h"
#include "shell/tutorial_manager.h"

namespace woolisaurs {

// On the panel's first activation, not at its first frame's start: the frame in which the
// panel is shown is drawn too, and must not show every page at once.
void TutorialMultiple::Awake() {
  for (engine::GameObject* page : descriptions) {
    if (page) page->SetActive(false);
  }
  showDescription();
}

void TutorialMultiple::showDescription() {
  for (std::size_t i = 0; i < descriptions.size(); ++i) {
    if (descriptions[i]) descriptions[i]->SetActive(static_cast<int>(i) == descriptionIndex);
  }
  if (buttonText) {
    const bool more = descriptionIndex < static_cast<int>(descriptions.size()) - 1;
    buttonText->SetText(more ? "Siguiente" : "Continuar");
  }
}

void TutorialMultiple::OnButtonClick() {
  if (descriptionIndex + 1 >= static_cast<int>(descriptions.size())) {
    if (manager) manager->OnContinueButtonPressed();
    return;
  }
  ++descriptionIndex;
  showDescription();
}

}  // namespace woolisaurs
