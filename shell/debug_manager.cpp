#include "shell/debug_manager.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/ui_text.h"

namespace woolisaurs {

void DebugManager::Start() { text = gameObject()->GetComponent<engine::UiText>(); }

void DebugManager::OnDestroy() {
  // The static must not outlive the label it points at.
  if (text && text->gameObject() == gameObject()) text = nullptr;
}

void DebugManager::SetTextValue(std::string_view message) {
  if (text) text->SetText(std::string(message));
}

}  // namespace woolisaurs
