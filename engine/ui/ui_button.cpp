/*
 * Runs a button's bindings behind one gate, and searches a scene's object trees for active buttons
 * by what they are bound to.
 */
#include "engine/ui/ui_button.h"

#include "engine/core/scene.h"

namespace engine {

bool UiButton::Click() {
  if (!interactable_ || !isActiveAndEnabled()) return false;
  onClick_.Invoke();
  // True even with no bindings: the press was accepted.
  return true;
}

std::vector<UiButton*> UiButton::FindBoundTo(const Scene& scene, std::string_view handler,
                                             std::optional<int> argument) {
  std::vector<UiButton*> out;
  for (const auto& root : scene.roots()) {
    for (UiButton* button : root->GetComponentsInChildren<UiButton>()) {
      if (button->isActiveAndEnabled() && button->onClick_.IsBoundTo(handler, argument)) {
        out.push_back(button);
      }
    }
  }
  return out;
}

}  // namespace engine
