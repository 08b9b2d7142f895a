#include "falling_rocks/woolisaur.h"

#include "engine/core/game_object.h"
#include "engine/physics/collision.h"
#include "falling_rocks/falling_rocks_manager.h"
#include "shell/dialogue_manager.h"

namespace woolisaurs {

void Woolisaur::OnCollisionEnter(const engine::Collision& collision) {
  // Rocks that land on the figure are the rocks' business.
  if (fallingRocksManager && fallingRocksManager->IsPlaying() && collision.gameObject->CompareTag("Projectile")) {
    DialogueManager::SetDialogueText(onAmigurumiHitDialogue);
  }
}

}  // namespace woolisaurs
