#include "falling_rocks/big_rock.h"

#include "engine/core/game_object.h"
#include "engine/physics/collision.h"

namespace woolisaurs {

void BigRock::Start() { currentLife = life; }

void BigRock::OnCollisionEnter(const engine::Collision& collision) {
  const std::string& tag = collision.gameObject->tag();
  if ((isActive && tag == "Ground") || tag == "Amigurumi") {
    isActive = false;
    StartDestruction(false);
  } else if (tag == "Projectile" && isActive) {
    isActive = false;
    StartSequence(ReactivationDelay());
    currentLife -= 1;
    if (currentLife <= 0) StartDestruction(true);
  }
}

engine::Sequence BigRock::ReactivationDelay() {
  co_await engine::WaitSeconds{reactivationDelay};
  // Also after the last hit; a broken rock has reported already, so nothing more counts.
  isActive = true;
}

void BigRock::ResetState() {
  currentLife = life;
  Rock::ResetState();
}

}  // namespace woolisaurs
