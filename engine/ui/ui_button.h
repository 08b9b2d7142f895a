#pragma once
// UiButton: a tappable element whose onClick bindings run when the player taps it
// (UiInputSystem hit-tests every touch against the object's UiRect) or code presses it.

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/ui_handler_list.h"

namespace engine {

class UiButton : public Component {
 public:
  // False greys the button out: taps and Click do nothing.
  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }

  // The handlers a press runs, in binding order.
  UiHandlerList<>& onClick() { return onClick_; }
  const UiHandlerList<>& onClick() const { return onClick_; }

  // Presses the button: runs every onClick binding in order, if the button is interactable,
  // enabled and active in the hierarchy. Returns whether it ran. Handlers may hide the
  // button or its panel; the remaining bindings of this press still run.
  bool Click();

  // Every enabled button on an active object bound to `handler` (and `argument`, if given),
  // interactable or not, in scene tree order; for the script runner ("tap the button that
  // calls MenuManager.SelectGame(2)").
  static std::vector<UiButton*> FindBoundTo(const Scene& scene, std::string_view handler,
                                            std::optional<int> argument = std::nullopt);

 private:
  bool interactable_ = true;
  UiHandlerList<> onClick_;
};

}  // namespace engine
