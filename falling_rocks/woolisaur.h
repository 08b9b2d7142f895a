#pragma once
// Woolisaur: the knitted dinosaur figure the rocks fall on (its object carries the tag
// "Amigurumi"). A projectile that hits it during a game makes it complain.

#include "engine/core/component.h"
#include "shell/dialogue.h"

namespace woolisaurs {

class FallingRocksManager;

class Woolisaur : public engine::Component {
 public:
  // --- scene-configured ---
  FallingRocksManager* fallingRocksManager = nullptr;
  Dialogue onAmigurumiHitDialogue;

  void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace woolisaurs
