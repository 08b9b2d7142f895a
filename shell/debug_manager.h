#pragma once
// DebugManager: an on-screen label any part of the game can write a line into, for
// development. Without one in the scene, writing does nothing.

#include <string_view>

#include "engine/core/component.h"
#include "shell/process_state.h"

namespace engine {
class UiText;
}

namespace woolisaurs {

class DebugManager : public engine::Component {
 public:
  // The label in use: the UiText on the started DebugManager's object, or null.
  static inline engine::UiText*& text = processState.debugText;

  void Start() override;
  void OnDestroy() override;
  // Shows `message` in the label, if there is one.
  static void SetTextValue(std::string_view message);
};

}  // namespace woolisaurs
